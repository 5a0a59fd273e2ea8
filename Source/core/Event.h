#pragma once

#include "core/EventParam.h"

#include <string>
#include <vector>

class EventHandler;

/// A named event: the parameters of the last SetParams and the subscribers in subscription order.
class Event
{
public:
    explicit Event(const std::string& name = "") : name(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    /// Frees every handler still subscribed.
    ~Event();

    /// Removes every entry equal to the handler and frees it once; an unlisted handler is left alone.
    /// Safe during a send of this event: the entry stops being called at once and is freed when the send ends.
    void Unregister(EventHandler* handler);
    /// Appends a handler; one added during a send is called in that same send.
    void Register(EventHandler* handler);
    /// Calls every live handler in list order with the event's name and parameters.
    void Send();
    /// Frees every handler and empties the list; returns how many there were.
    int ClearHandlers();

    /// The number of live subscriptions.
    int HandlerCount() const;

    std::string name;
    EventParams params;

private:
    void FinishSend();

    std::vector<EventHandler*> handlers;
    std::vector<EventHandler*> toFree; // handlers unregistered during a send, freed once it ends
    int sendDepth = 0;
};
