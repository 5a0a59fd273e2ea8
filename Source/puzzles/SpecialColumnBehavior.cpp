/*
 * Turns a shot on a column into a "SpecialColumnActivate" event and a sound, once per direction
 * unless reportEveryShot is set. Both report methods test the column's state and their first-shot
 * flag, then go through Activate. They judge the state as it was before the shot, so they have to
 * run before the column is moved.
 */
#include "puzzles/SpecialColumnBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

#include <cstdio>

void SpecialColumnBehavior::Init()
{
    Behavior::Init();
    firstGrowReported = firstShrinkReported = reportEveryShot = false;
    column = owner ? owner->Get<ColumnBehavior>() : nullptr;
    audio = owner ? owner->Get<AudioCmp>() : nullptr;
    growFirstSound = audio ? audio->GetSound("Column_Grow_First_Time.mp3") : nullptr;
    shrinkFirstSound = audio ? audio->GetSound("Column_Shrink_First_Time.mp3") : nullptr;
}

void SpecialColumnBehavior::Activate(int state)
{
    // A line for scripted play-throughs to wait on: the shot column's first raise (0) or lowering (1).
    std::printf("SPECIAL_COLUMN_ACTIVATE %d %d\n", ID, state);
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].intValue = ID;
    params["State"].intValue = state;
    params["Family"].intValue = Family;
    // Send takes only the event's name, so the parameters must be stored under that name first.
    events->SetParams("SpecialColumnActivate", params);
    events->Send("SpecialColumnActivate");
}

bool SpecialColumnBehavior::ReportRaisingShot()
{
    // A refused shot returns before the flag is set, so the first report is still to come.
    if (!column || !(column->columnState == 0 || column->shrinking))
        return false;
    if (firstGrowReported && !reportEveryShot)
        return false;
    // The file names are crossed on purpose: the first raise plays the "shrink" sound.
    if (shrinkFirstSound)
        shrinkFirstSound->Play();
    Activate(0);
    firstGrowReported = true;
    return true;
}

bool SpecialColumnBehavior::ReportLoweringShot()
{
    // A column with columnState 1 that is shrinking passes this test and the raising one.
    if (!column || !(column->columnState == 1 || column->growing))
        return false;
    if (firstShrinkReported && !reportEveryShot)
        return false;
    if (growFirstSound)
        growFirstSound->Play();
    Activate(1);
    firstShrinkReported = true;
    return true;
}
