/*
 * Holds a laser emitter off until the matching "WardroveActivate" event has arrived and Delay has
 * passed, then turns it on and leaves it alone. The event handler only sets started; Update does
 * the holding, the counting and the switch.
 */
#include "puzzles/WardroveLaserBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/WardroveColumnBehavior.h"

void WardroveLaserBehavior::Init()
{
    Behavior::Init();
    timer = 0.0f;
    started = done = false;
    emitter = owner ? owner->Get<LaserEmitterStaticBehavior>() : nullptr;
    if (!emitter)
        ColumnLog::Once("a wardrobe laser needs a LaserEmitterStaticBehavior on its own object");
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<WardroveLaserBehavior>(this, &WardroveLaserBehavior::OnWardroveActivate);
        events->Register(WardroveColumnBehavior::EventName, handler);
    }
}

void WardroveLaserBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent(WardroveColumnBehavior::EventName).Unregister(handler);
    handler = nullptr;
}

void WardroveLaserBehavior::Terminate()
{
    Behavior::Terminate();
    Unsubscribe();
}

void WardroveLaserBehavior::OnWardroveActivate(const std::string&, EventParams& params)
{
    // Unlike a count of activations, this waits for one particular column; a repeat of its event
    // does not restart the timer.
    if (params["ID"].intValue == ID)
        started = true;
}

void WardroveLaserBehavior::Update(float dt)
{
    if (done)
        return;
    // Placed before the started test so that the emitter also stays dark during the delay. On the
    // last frame it is set off here and on again by SwitchOn.
    if (emitter)
        emitter->on = false;
    if (!started)
        return;
    timer += dt;
    if (timer < Delay)
        return;
    SwitchOn();
    done = true;
}

void WardroveLaserBehavior::SwitchOn()
{
    if (emitter)
        emitter->on = true;
}
