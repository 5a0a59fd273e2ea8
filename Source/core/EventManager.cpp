/*
 * Maps names to events and forwards registration, parameters and sends to them. The mutex guards
 * only the table: it is released before an event is used, so handlers can call back into the
 * manager during a send. Registering creates a missing event, whereas setting parameters or
 * sending to an unknown name does nothing.
 */
#include "core/EventManager.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "platform/MessageBox.h"

namespace
{
EventManager* instance = nullptr;
}

EventManager* EventManager::Get() { return instance; }

const char* const EventManager::FixedEvents[] = {
    "TEST", "WardroveActivate", "TriggerActivate", "BridgeFallActivate", "LampMove", "SpecialColumnActivate",
    "ThreadFinishLoading0", "ThreadFinishLoading1", "ThreadFinishLoading2", "ThreadFinishLoading3",
    "ThreadFinishLoading4", "ShowLoadingScreen", "LoadingFinished", "RestartPlayerPosition", "PlayerDied",
    "PlayerDiedFast", "PlayerLevelTransition", "WindActivate",
};
const int EventManager::FixedEventCount = sizeof(FixedEvents) / sizeof(FixedEvents[0]);

EventManager::EventManager()
{
    instance = this;
}

EventManager::~EventManager()
{
    if (instance == this)
        instance = nullptr;
}

void EventManager::Init()
{
    for (const char* name : FixedEvents)
        AddEvent(name);
}

// The table is swapped out under the lock and emptied outside it, so neither the message box nor a
// handler's destructor runs with the mutex held.
void EventManager::Shutdown()
{
    std::map<std::string, std::unique_ptr<Event>> table;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        table.swap(events);
    }
    for (auto& [name, event] : table)
    {
        if (event->HandlerCount() > 0)
            ShowMessageBox("Unregistering forgotten!", "Events are not being unregistered", MessageBoxIcon::Error);
        event->ClearHandlers();
    }
}

// An event already stored under this name is replaced, and its destructor frees its handlers.
void EventManager::AddEvent(const std::string& name)
{
    std::lock_guard<std::mutex> lock(tableMutex);
    events[name] = std::make_unique<Event>(name);
}

// The reference outlives the lock because the map holds pointers; it stays valid until the event
// is replaced or Shutdown empties the table.
Event& EventManager::GetEvent(const std::string& name)
{
    std::lock_guard<std::mutex> lock(tableMutex);
    std::unique_ptr<Event>& slot = events[name];
    if (!slot)
        slot = std::make_unique<Event>(name);
    return *slot;
}

void EventManager::Register(const std::string& name, EventHandler* handler)
{
    GetEvent(name).Register(handler);
}

void EventManager::SetParams(const std::string& name, const EventParams& params)
{
    Event* event = FindEvent(name);
    if (event && &event->params != &params)
        event->params = params;
}

void EventManager::Send(const std::string& name)
{
    if (Event* event = FindEvent(name))
        event->Send();
}

// The given values replace the event's whole parameter set and stay there for later sends. A key
// listed twice keeps its last value.
void EventManager::SendInts(const std::string& name, std::initializer_list<std::pair<const char*, int>> values)
{
    EventParams params;
    for (const auto& [key, value] : values)
    {
        params[key].kind = EventParam::Int;
        params[key].intValue = value;
    }
    SetParams(name, params);
    Send(name);
}

bool EventManager::HasEvent(const std::string& name) const
{
    return FindEvent(name) != nullptr;
}

std::size_t EventManager::EventCount() const
{
    std::lock_guard<std::mutex> lock(tableMutex);
    return events.size();
}

Event* EventManager::FindEvent(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(tableMutex);
    auto found = events.find(name);
    return found == events.end() ? nullptr : found->second.get();
}
