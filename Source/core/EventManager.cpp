#include "core/EventManager.h"

namespace
{
EventManager* eventInstance = nullptr;
}

EventManager::EventManager()
{
    eventInstance = this;
}

EventManager::~EventManager()
{
    for (auto& [name, event] : events)
        for (EventHandler* handler : event.handlers)
            delete handler;
    if (eventInstance == this)
        eventInstance = nullptr;
}

EventManager* EventManager::Get()
{
    return eventInstance;
}

void EventManager::Register(const std::string& name, EventHandler* handler)
{
    events[name].handlers.push_back(handler);
}

void EventManager::SetParams(const std::string& name, const EventParams& params)
{
    auto found = events.find(name);
    if (found != events.end())
        found->second.params = params;
}

void EventManager::Send(const std::string& name)
{
    auto found = events.find(name);
    if (found == events.end())
        return;
    for (EventHandler* handler : found->second.handlers)
        handler->Call(name, found->second.params);
}

void EventManager::AddEvent(const std::string& name)
{
    events[name] = Event{};
}
