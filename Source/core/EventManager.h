#pragma once

#include "core/Event.h"

#include <map>
#include <string>

class EventHandler;

/// Placeholder: the process-wide table of named events, as far as input subscribes and tests send.
class EventManager
{
public:
    EventManager();
    ~EventManager();

    /// Creates the events the system uses.
    void Init();
    void AddEvent(const std::string& name);
    Event* GetEvent(const std::string& name);
    void Register(const std::string& name, EventHandler* handler);
    void Send(const std::string& name);

private:
    std::map<std::string, Event> events;
};

extern EventManager* gEventManager;
