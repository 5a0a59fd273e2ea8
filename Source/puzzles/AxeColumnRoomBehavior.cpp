/*
 * Drives a room of columns from one map keyed by column number, filled once from the owner's
 * children. Update advances a single timer and hands it to the step of the current mode. In each
 * mode phase 0 runs until the timer passes period and phase 1 until it passes period + gap, after
 * which the timer is wound back by that sum. Steps and mode changes only issue Grow and Shrink
 * with delays, and the different delays make the waves. Events move the mode from 0 to 1 to 2,
 * while two keys can jump.
 */
#include "puzzles/AxeColumnRoomBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

namespace
{
constexpr int FirstRaiseUpdate = 60;
constexpr int WardrobeColumnID = 294;
constexpr int AxeTriggerEventType = 7;

}

void AxeColumnRoomBehavior::Init()
{
    Behavior::Init();
    // With phase 1 and period + gap = 14, starting at 11 makes the first GrowWave come about 3
    // seconds after Init instead of after a whole cycle.
    timer = 11.0f;
    phase = 1;
    mode = 0;
    period = 11.5f;
    gap = 2.5f;
    raiseCounter = 0;
    columns.clear();
    TakeChildren();
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        // Both events call the same method, yet each needs a handler of its own, because each
        // event deletes the one it gets back.
        triggerHandler = new EventHandlerType<AxeColumnRoomBehavior>(this, &AxeColumnRoomBehavior::OnEvent);
        events->Register("TriggerActivate", triggerHandler);
        wardrobeHandler = new EventHandlerType<AxeColumnRoomBehavior>(this, &AxeColumnRoomBehavior::OnEvent);
        events->Register("WardroveActivate", wardrobeHandler);
    }
}

void AxeColumnRoomBehavior::TakeChildren()
{
    if (!owner)
        return;
    for (GameObject* child : owner->Children)
    {
        auto* column = child ? child->Get<ColumnBehavior>() : nullptr;
        if (!column || column->ColumnNum == -1)
            continue;
        // If two children share a number, the later one replaces the earlier in the map and is the
        // one the waves move.
        columns[column->ColumnNum] = Entry{child, column};
        if (!inEditor)
            child->Parent = nullptr;
    }
    // Emptied only after the loop, since changing the list inside it would invalidate the
    // iteration. In the editor the hierarchy stays as it is.
    if (!inEditor)
        owner->Children.clear();
}

void AxeColumnRoomBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (EventManager* events = EventManager::Get())
    {
        if (triggerHandler)
            events->GetEvent("TriggerActivate").Unregister(triggerHandler);
        if (wardrobeHandler)
            events->GetEvent("WardroveActivate").Unregister(wardrobeHandler);
    }
    triggerHandler = wardrobeHandler = nullptr;
}

void AxeColumnRoomBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void AxeColumnRoomBehavior::OnEvent(const std::string& name, EventParams& params)
{
    // The mode tests keep the order: a trigger of the right type does nothing until the wardrobe
    // event has brought mode 1, and a repeat of either event is ignored.
    if (name == "TriggerActivate" && params["EventType"].intValue == AxeTriggerEventType && mode == 1)
        EnterMode2();
    else if (name == "WardroveActivate" && params["ID"].intValue == WardrobeColumnID && mode == 0)
        EnterMode1();
}

void AxeColumnRoomBehavior::Update(float dt)
{
    if (InputManager* input = InputManager::Get(); input && input->InputEnabled())
    {
        if (input->KeyIsTriggered(DIK_V))
            EnterMode1();
        if (input->KeyIsTriggered(DIK_C))
            EnterMode2Debug();
    }
    // Counts updates, not seconds. The equality test makes the raise happen once, on the 60th
    // update after Init.
    if (++raiseCounter == FirstRaiseUpdate)
        FirstRaise();
    // The player never moves these columns.
    for (auto& [number, entry] : columns)
        if (entry.column)
            entry.column->Blocked = true;
    timer += dt;
    if (mode == 0)
        StepMode0();
    else if (mode == 1)
        StepMode1();
    else if (mode == 2)
        StepMode2();
}

void AxeColumnRoomBehavior::FirstRaise()
{
    GrowEach({20, 21, 22, 30, 31, 32}, 0.0f);
    GrowRange(160, 163, 0.0f);
    GrowRange(260, 263, 0.0f);
    GrowRange(164, 167, 0.0f);
    GrowRange(264, 267, 0.0f);
    GrowRange(168, 171, 0.0f);
    GrowRange(268, 271, 0.0f);
    GrowEach({172, 173, 272, 273}, 0.0f);
}

void AxeColumnRoomBehavior::StepMode0()
{
    if (phase == 0)
    {
        if (timer > period)
        {
            phase = 1;
            ShrinkWaveA();
        }
        // Repeated every frame; the columns refuse it while they sink or are down.
        if (timer > 8.5f)
            for (int i = 0; i <= 6; ++i)
                Shrink(6 + i, 0.5f * i);
    }
    else if (timer > period + gap)
    {
        phase = 0;
        GrowWave();
        // Subtracting instead of zeroing keeps the overshoot: a timer of 14.02 goes on from 0.02,
        // so the cycle does not drift with the frame rate.
        timer -= period + gap;
    }
}

// Delays count from the start of a cycle. The longest is 7.5, so every column here has been told
// to rise before 6 to 12 begin to sink at 8.5 and the rest at 11.5.
void AxeColumnRoomBehavior::GrowWave()
{
    // Even offsets run 0.5, 1.0, 1.5 and so on; each odd one follows its even neighbour by 1.5, so
    // 200 rises at 0.5 and 201 at 2.0.
    const float upper[] = {0.5f, 2.0f, 1.0f, 2.5f, 1.5f, 3.0f, 2.0f, 3.5f, 2.5f, 4.0f, 3.0f, 4.5f};
    for (int i = 0; i < 12; ++i)
        Grow(200 + i, upper[i]);
    // The reverse pairing: here the odd offsets lead by 1.5, so 101 rises at 0.75 and 100 at 2.25.
    const float lower[] = {2.25f, 0.75f, 2.75f, 1.25f, 3.25f, 1.75f, 3.75f, 2.25f, 4.25f, 2.75f, 4.75f, 3.25f};
    for (int i = 0; i < 12; ++i)
        Grow(100 + i, lower[i]);
    Grow(218, 2.25f);
    Grow(219, 3.75f);
    Grow(118, 4.0f);
    Grow(119, 2.5f);
    GrowRange(212, 214, 5.0f);
    GrowRange(215, 217, 7.5f);
    GrowRange(112, 114, 6.75f);
    GrowRange(115, 117, 6.25f);
    for (int i = 0; i <= 6; ++i)
        Grow(6 + i, 3.0f + 0.5f * i);
}

void AxeColumnRoomBehavior::StepMode1()
{
    if (phase == 0)
    {
        if (timer > period)
        {
            phase = 1;
            // Runs opposite to mode 0: column 12 sinks first and column 6 last, 3 seconds later.
            for (int i = 0; i <= 6; ++i)
                Shrink(12 - i, 0.5f * i);
        }
    }
    else if (timer > period + gap)
    {
        phase = 0;
        timer -= period + gap;
    }
}

void AxeColumnRoomBehavior::StepMode2()
{
    if (phase == 0)
    {
        if (timer > period)
        {
            phase = 1;
            LowerFloorAndPillars();
        }
    }
    else if (timer > period + gap)
    {
        phase = 0;
        GrowRange(121, 134, 0.0f);
        GrowRange(221, 234, 0.0f);
        // These two ranges follow 3 seconds after 121 to 134 and 221 to 234, though
        // LowerFloorAndPillars sinks all four together.
        GrowRange(240, 253, 3.0f);
        GrowRange(140, 153, 3.0f);
        Grow(30, 0.0f);
        Grow(31, 2.0f);
        Grow(32, 4.0f);
        Grow(20, 0.0f);
        Grow(21, 2.0f);
        Grow(22, 4.0f);
        timer -= period + gap;
    }
}

void AxeColumnRoomBehavior::LowerFloorAndPillars()
{
    ShrinkRange(121, 134, 2.0f);
    ShrinkRange(221, 234, 2.0f);
    ShrinkRange(240, 253, 2.0f);
    ShrinkRange(140, 153, 2.0f);
    ShrinkEach({30, 31, 32, 20, 21, 22}, 0.0f);
}

// The phase carries over from the mode before. Entered in phase 0, the first StepMode1 wave comes
// after 5.5 seconds; entered in phase 1, the timer must first pass 11, so it comes after about
// 16.5.
void AxeColumnRoomBehavior::EnterMode1()
{
    // The mode 0 wave may be down at this moment. It is raised here because StepMode1 does not
    // touch these columns.
    GrowWaveA();
    GrowRange(197, 199, 0.0f);
    GrowRange(297, 299, 0.0f);
    ShrinkRange(6, 12, 0.0f);
    period = 5.5f;
    gap = 5.5f;
    mode = 1;
    timer = 0.0f;
}

// Sinks what FirstRaise put up, except 20 to 22 and 30 to 32, in four groups with one delay each.
void AxeColumnRoomBehavior::ShrinkAxes(float delay1, float delay2, float delay3, float delay4)
{
    ShrinkRange(160, 163, delay1);
    ShrinkRange(260, 263, delay1);
    ShrinkRange(164, 167, delay2);
    ShrinkRange(264, 267, delay2);
    ShrinkRange(168, 171, delay3);
    ShrinkRange(268, 271, delay3);
    ShrinkEach({172, 173, 272, 273}, delay4);
}

void AxeColumnRoomBehavior::EnterMode2()
{
    ShrinkAxes(0.75f, 1.5f, 2.25f, 3.0f);
    GrowRange(300, 311, 0.0f);
    mode = 2;
    for (int number : {30, 20})
    {
        Shrink(number, 0.0f);
        Shrink(number + 1, 2.0f);
        Shrink(number + 2, 4.0f);
    }
    period = 7.0f;
    gap = 6.0f;
    // With period + gap = 13, the next raise comes about 3 seconds from now in either phase. In
    // phase 0 the timer is already past 7, so the next step lowers the floor first.
    timer = 10.0f;
}

void AxeColumnRoomBehavior::EnterMode2Debug()
{
    ShrinkAxes(0.75f, 1.5f, 2.25f, 3.0f);
    GrowRange(300, 311, 0.0f);
    GrowRange(6, 12, 0.0f);
    mode = 2;
    for (int number : {30, 20})
    {
        Shrink(number, 0.0f);
        Shrink(number + 1, 2.0f);
        Shrink(number + 2, 4.0f);
    }
    // Gap and timer keep the values of the mode that was left: coming from mode 0 the gap is 2.5
    // and a cycle lasts 11 seconds, coming from mode 1 it is 5.5 and lasts 14.
    period = 8.5f;
}

ColumnBehavior* AxeColumnRoomBehavior::ColumnAt(int number) const
{
    // A lookup with find leaves the map unchanged, where operator[] would add an empty entry and
    // could not be used in a const method.
    const auto found = columns.find(number);
    return found == columns.end() ? nullptr : found->second.column;
}

void AxeColumnRoomBehavior::Grow(int number, float delay) const
{
    if (ColumnBehavior* column = ColumnAt(number))
        column->Grow(delay);
}

void AxeColumnRoomBehavior::Shrink(int number, float delay) const
{
    if (ColumnBehavior* column = ColumnAt(number))
        column->Shrink(delay);
}

// Both ends are included: 160 to 163 means four columns.
void AxeColumnRoomBehavior::GrowRange(int first, int last, float delay) const
{
    for (int number = first; number <= last; ++number)
        Grow(number, delay);
}

void AxeColumnRoomBehavior::ShrinkRange(int first, int last, float delay) const
{
    for (int number = first; number <= last; ++number)
        Shrink(number, delay);
}

void AxeColumnRoomBehavior::GrowEach(std::initializer_list<int> numbers, float delay) const
{
    for (int number : numbers)
        Grow(number, delay);
}

void AxeColumnRoomBehavior::ShrinkEach(std::initializer_list<int> numbers, float delay) const
{
    for (int number : numbers)
        Shrink(number, delay);
}

// The columns of GrowWave without 6 to 12, all at once. GrowWaveA must keep the same set, or mode
// 1 would start with some of them down.
void AxeColumnRoomBehavior::ShrinkWaveA() const
{
    ShrinkRange(200, 211, 0.0f);
    ShrinkRange(100, 111, 0.0f);
    ShrinkEach({218, 219, 118, 119}, 0.0f);
    ShrinkRange(212, 217, 0.0f);
    ShrinkRange(112, 117, 0.0f);
}

void AxeColumnRoomBehavior::GrowWaveA() const
{
    GrowRange(200, 211, 0.0f);
    GrowRange(100, 111, 0.0f);
    GrowEach({218, 219, 118, 119}, 0.0f);
    GrowRange(212, 217, 0.0f);
    GrowRange(112, 117, 0.0f);
}
