/*
 * Keeps one event's subscriber list, calls the subscribers and frees them. The list owns its
 * handlers, and a handler may register or unregister others, or itself, while a send is walking
 * it. For that reason removal during a send only blanks entries, and the outermost send compacts
 * the list and deletes what was removed.
 */
#include "core/Event.h"

#include "core/EventHandler.h"

#include <algorithm>

Event::~Event()
{
    ClearHandlers();
}

void Event::Register(EventHandler* handler)
{
    if (handler)
        handlers.push_back(handler);
}

void Event::Unregister(EventHandler* handler)
{
    if (!handler || std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        return;
    if (sendDepth > 0)
    {
        // The walk in progress must keep its indices; blank the entries and free after the send.
        std::replace(handlers.begin(), handlers.end(), handler, static_cast<EventHandler*>(nullptr));
        // Blanking removed every match, so a second Unregister finds nothing and the handler is
        // not queued twice.
        toFree.push_back(handler);
        return;
    }
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    delete handler;
}

void Event::Send()
{
    // A depth rather than a flag, because a handler may send this same event again; only the
    // outermost send cleans up.
    ++sendDepth;
    // By index, so handlers appended during the send are reached too.
    for (std::size_t i = 0; i < handlers.size(); ++i)
    {
        if (EventHandler* handler = handlers[i])
            handler->Call(name, params);
    }
    --sendDepth;
    if (sendDepth == 0)
        FinishSend();
}

void Event::FinishSend()
{
    handlers.erase(std::remove(handlers.begin(), handlers.end(), nullptr), handlers.end());
    for (EventHandler* handler : toFree)
        delete handler;
    toFree.clear();
}

// A handler registered twice is deleted once but counted twice: A, A, B returns 3 after two
// deletes.
int Event::ClearHandlers()
{
    int count = 0;
    std::vector<EventHandler*> freed;
    for (EventHandler* handler : handlers)
    {
        if (handler && std::find(freed.begin(), freed.end(), handler) == freed.end())
        {
            freed.push_back(handler);
            delete handler;
        }
        if (handler)
            ++count;
    }
    handlers.clear();
    for (EventHandler* handler : toFree)
        delete handler;
    toFree.clear();
    return count;
}

int Event::HandlerCount() const
{
    return static_cast<int>(std::count_if(handlers.begin(), handlers.end(), [](EventHandler* h) { return h != nullptr; }));
}
