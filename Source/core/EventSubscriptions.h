#pragma once

#include "core/EventHandler.h"

#include <string>
#include <utility>
#include <vector>

/// The event subscriptions of one subscriber, dropped together (at the latest when this goes).
class EventSubscriptions
{
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { DropAll(); }

    /// Subscribes the subscriber's method to the named event; nothing without an EventManager.
    template <class T>
    void Add(const std::string& eventName, T* subscriber, typename EventHandlerType<T>::Method method)
    {
        Add(eventName, new EventHandlerType<T>(subscriber, method));
    }
    /// Unregisters (and so frees) every subscription still held.
    void DropAll();
    bool Empty() const { return entries.empty(); }

private:
    void Add(const std::string& eventName, EventHandler* handler);

    std::vector<std::pair<std::string, EventHandler*>> entries;
};
