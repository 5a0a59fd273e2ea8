#pragma once

#include <glm/vec3.hpp>

#include <list>
#include <map>
#include <string>

/// One named value of an event: 0 integer, 1 float, 4 three-vector.
struct EventParam
{
    int kind = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    glm::vec3 vectorValue{0.0f};
};

using EventParams = std::map<std::string, EventParam>;

/// A subscription: called with the event's name and parameters.
class EventHandler
{
public:
    virtual ~EventHandler() = default;
    virtual void Call(const std::string& name, EventParams& params) = 0;
};

/// Placeholder of the named-event table: the parts the resources code and its tests use.
class EventManager
{
public:
    EventManager();
    ~EventManager();

    static EventManager* Get();

    /// Appends a handler to the named event; the table owns it.
    void Register(const std::string& name, EventHandler* handler);
    /// Replaces the named event's parameters; a name with no event changes nothing.
    void SetParams(const std::string& name, const EventParams& params);
    /// Calls every handler of the named event in subscription order.
    void Send(const std::string& name);
    /// Adds an empty event under the name.
    void AddEvent(const std::string& name);

private:
    struct Event
    {
        EventParams params;
        std::list<EventHandler*> handlers;
    };
    std::map<std::string, Event> events;
};
