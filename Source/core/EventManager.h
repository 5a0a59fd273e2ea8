#pragma once

#include "core/EventParam.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class Event;
class EventHandler;

/// The table of named events through which behaviours of different subsystems signal each other.
/// Handlers run at once, in subscription order, on the sender's thread.
class EventManager
{
public:
    /// The one instance, or null.
    static EventManager* Get();
    EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager();

    /// Creates the fixed set of events, in order.
    void Init();
    /// Reports events that still have subscribers, frees those handlers and empties the table.
    void Shutdown();

    /// Stores a fresh event under the name, replacing any event of that name.
    void AddEvent(const std::string& name);
    /// The event under the name; a fresh one is stored when there is none.
    Event& GetEvent(const std::string& name);
    /// Appends the handler to the named event (created if needed); the event owns it from now on.
    void Register(const std::string& name, EventHandler* handler);
    /// Replaces the named event's parameters by a copy of params; an unknown name changes nothing.
    void SetParams(const std::string& name, const EventParams& params);
    /// Calls every handler of the named event; an unknown name does nothing.
    void Send(const std::string& name);
    /// Sets the named event's parameters to the integers given by name, then sends it.
    void SendInts(const std::string& name, std::initializer_list<std::pair<const char*, int>> values);

    /// True when the table holds an event of that name.
    bool HasEvent(const std::string& name) const;
    /// The number of events in the table.
    std::size_t EventCount() const;

    /// The names EventManager::Init creates, in order.
    static const char* const FixedEvents[];
    static const int FixedEventCount;

private:
    Event* FindEvent(const std::string& name) const;

    std::map<std::string, std::unique_ptr<Event>> events;
    // Guards the table's shape only (never held while handlers run), so the two frame loops may look events up at once.
    mutable std::mutex tableMutex;
};

