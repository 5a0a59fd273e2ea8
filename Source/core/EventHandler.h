#pragma once

#include "core/EventParam.h"

#include <string>

/// Placeholder: one subscription to a named event.
class EventHandler
{
public:
    virtual ~EventHandler() = default;
    virtual void Call(const std::string& eventName, EventParams& params) = 0;
};

/// Placeholder: a subscription that calls a member function of T.
template <class T>
class EventHandlerType : public EventHandler
{
public:
    using Method = void (T::*)(const std::string&, EventParams&);
    EventHandlerType(T* object, Method method) : object(object), method(method) {}
    void Call(const std::string& eventName, EventParams& params) override { (object->*method)(eventName, params); }

private:
    T* object;
    Method method;
};
