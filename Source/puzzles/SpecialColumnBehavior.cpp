#include "puzzles/SpecialColumnBehavior.h"

#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

void SpecialColumnBehavior::Init()
{
    Behavior::Init();
    firstGrowReported = firstShrinkReported = reportEveryShot = false;
    column = owner ? owner->Get<ColumnBehavior>() : nullptr;
    audio = owner ? reinterpret_cast<AudioCmp*>(owner->has("AudioCmp")) : nullptr;
    // The first-shot sounds come with the object's AudioCmp ("Column_Grow_First_Time.mp3" and
    // "Column_Shrink_First_Time.mp3"); until it holds sounds the report is silent.
    growFirstSound = nullptr;
    shrinkFirstSound = nullptr;
}

void SpecialColumnBehavior::Activate(int state)
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].intValue = ID;
    params["State"].intValue = state;
    params["Family"].intValue = Family;
    events->SetParams("SpecialColumnActivate", params);
    events->Send("SpecialColumnActivate");
}

bool SpecialColumnBehavior::ReportRaisingShot()
{
    if (!column || !(column->columnState == 0 || column->shrinking))
        return false;
    if (firstGrowReported && !reportEveryShot)
        return false;
    // The file names are crossed on purpose: the first raise plays the "shrink" sound.
    Activate(0);
    firstGrowReported = true;
    return true;
}

bool SpecialColumnBehavior::ReportLoweringShot()
{
    if (!column || !(column->columnState == 1 || column->growing))
        return false;
    if (firstShrinkReported && !reportEveryShot)
        return false;
    Activate(1);
    firstShrinkReported = true;
    return true;
}
