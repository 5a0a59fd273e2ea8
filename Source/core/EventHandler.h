#pragma once

#include "core/EventParam.h"

#include <string>

/// One subscription to a named event; the event owns it and frees it through this base.
class EventHandler
{
public:
    virtual ~EventHandler() = default;
    /// Delivers one send of the event.
    virtual void Call(const std::string& eventName, EventParams& params) = 0;
};

/// A subscription that calls a member function of one subscriber object.
template <typename T>
class EventHandlerType : public EventHandler
{
public:
    using Method = void (T::*)(const std::string& eventName, EventParams& params);

    EventHandlerType(T* subscriber, Method method) : subscriber(subscriber), method(method) {}

    void Call(const std::string& eventName, EventParams& params) override { (subscriber->*method)(eventName, params); }

private:
    T* subscriber = nullptr;
    Method method = nullptr;
};
