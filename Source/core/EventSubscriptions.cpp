#include "core/EventSubscriptions.h"

#include "core/Event.h"
#include "core/EventManager.h"

void EventSubscriptions::Add(const std::string& eventName, EventHandler* handler)
{
    EventManager* events = EventManager::Get();
    if (!events)
    {
        delete handler;
        return;
    }
    events->Register(eventName, handler);
    entries.emplace_back(eventName, handler);
}

void EventSubscriptions::DropAll()
{
    // Without the manager, or once it has dropped the event, the handlers went with it.
    EventManager* events = EventManager::Get();
    for (const auto& [eventName, handler] : entries)
        if (events && events->HasEvent(eventName))
            events->GetEvent(eventName).Unregister(handler);
    entries.clear();
}
