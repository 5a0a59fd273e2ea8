/*
 * Waits for a matching "TriggerActivate", adds up frame times from then on and raises the column
 * on the same object once. The event handler only sets a flag; Update does the counting and the
 * raising. Init clears both flags and the timer, so running it again makes the object ready for
 * another trigger.
 */
#include "puzzles/AutomaticColumnBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

void AutomaticColumnBehavior::Init()
{
    Behavior::Init();
    timer = 0.0f;
    done = triggered = false;
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<AutomaticColumnBehavior>(this, &AutomaticColumnBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", handler);
    }
}

void AutomaticColumnBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent("TriggerActivate").Unregister(handler);
    handler = nullptr;
}

void AutomaticColumnBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void AutomaticColumnBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue == 0 && params["ID"].intValue == ID)
        triggered = true;
}

void AutomaticColumnBehavior::Update(float dt)
{
    if (done || !triggered)
        return;
    timer += dt;
    if (timer < Delay)
        return;
    // Set before the column is looked up, so an object without a ColumnBehavior gives up after one
    // try.
    done = true;
    if (auto* column = owner ? owner->Get<ColumnBehavior>() : nullptr)
        column->Grow(0.0f);
}
