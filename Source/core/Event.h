#pragma once

#include "core/EventParam.h"

#include <string>
#include <vector>

class EventHandler;

/// Placeholder: a named event with its parameters and subscribers.
class Event
{
public:
    /// Removes every entry of handler from event's list and frees it once; an unlisted handler is left alone.
    void Unregister(EventHandler* handler, Event* event);

    std::string name;
    EventParams params;
    std::vector<EventHandler*> handlers;
};
