#pragma once

#include "core/EventManager.h"
#include "objects/PooledBehavior.h"

#include <initializer_list>
#include <map>
#include <string>

class ColumnBehavior;
class EventHandler;
class GameObject;

/// A room of numbered columns that rise and sink by themselves in timed waves. Mode 0 at the start; the
/// wardrobe column 294 switches to mode 1, a trigger of EventType 7 then to mode 2.
class AxeColumnRoomBehavior : public PooledBehavior<AxeColumnRoomBehavior>
{
public:
    static constexpr const char* TypeName = "AxeColumnRoomBehavior";

    /// Nothing is read or written but the element itself.
    static void DeclareFields(FieldTable&) {}

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    void OnEvent(const std::string& name, EventParams& params);
    void EnterMode1();
    void EnterMode2();
    /// The development jump to mode 2 from any mode (key C).
    void EnterMode2Debug();

    struct Entry
    {
        GameObject* object = nullptr;
        ColumnBehavior* column = nullptr;
    };
    std::map<int, Entry> columns;
    float timer = 11.0f;
    int phase = 1;
    int mode = 0;
    float period = 11.5f;
    float gap = 2.5f;
    int raiseCounter = 0;

private:
    void TakeChildren();
    void Unsubscribe();
    void FirstRaise();
    void StepMode0();
    void StepMode1();
    void StepMode2();
    void GrowWave();
    void LowerFloorAndPillars();
    void ShrinkAxes(float delay1, float delay2, float delay3, float delay4);

    /// A missing number is skipped: the room plays with the columns it has.
    ColumnBehavior* ColumnAt(int number) const;
    void Grow(int number, float delay) const;
    void Shrink(int number, float delay) const;
    void GrowRange(int first, int last, float delay) const;
    void ShrinkRange(int first, int last, float delay) const;
    void GrowEach(std::initializer_list<int> numbers, float delay) const;
    void ShrinkEach(std::initializer_list<int> numbers, float delay) const;
    void ShrinkWaveA() const;
    void GrowWaveA() const;

    EventHandler* triggerHandler = nullptr;
    EventHandler* wardrobeHandler = nullptr;
};
