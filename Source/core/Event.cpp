#include "core/Event.h"

#include "core/EventHandler.h"

#include <algorithm>

void Event::Unregister(EventHandler* handler, Event* event)
{
    auto& list = event->handlers;
    const auto first = std::remove(list.begin(), list.end(), handler);
    if (first == list.end())
        return;
    list.erase(first, list.end());
    delete handler;
}
