#include "core/EventManager.h"

#include "core/EventHandler.h"

EventManager* gEventManager = nullptr;

EventManager::EventManager()
{
    gEventManager = this;
}

EventManager::~EventManager()
{
    for (auto& [name, event] : events)
        for (EventHandler* handler : event.handlers)
            delete handler;
    gEventManager = nullptr;
}

void EventManager::Init()
{
    AddEvent("ShowLoadingScreen");
    AddEvent("LoadingFinished");
}

void EventManager::AddEvent(const std::string& name)
{
    events[name] = Event{name, {}, {}};
}

Event* EventManager::GetEvent(const std::string& name)
{
    Event& event = events[name];
    event.name = name;
    return &event;
}

void EventManager::Register(const std::string& name, EventHandler* handler)
{
    GetEvent(name)->handlers.push_back(handler);
}

void EventManager::Send(const std::string& name)
{
    Event* event = GetEvent(name);
    for (std::size_t i = 0; i < event->handlers.size(); ++i)
        event->handlers[i]->Call(name, event->params);
}
