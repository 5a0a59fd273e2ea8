/*
 * Takes an EventManager through registering, sending, unregistering and shutdown, and records what
 * the handlers see. Each test gets a fresh manager, initialised in SetUp, while the recorders
 * report through the shared calls and freed, which SetUp resets. A registered handler comes from
 * new and belongs to its event from then on: Unregister, Shutdown and an AddEvent over the same
 * name free it. A send walks the handlers in order and hands them the parameters last set for that
 * event.
 */
#include "core/EventManager.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> calls;
int freed = 0;

/// A handler that logs its calls and counts its own destruction.
class Recorder : public EventHandler
{
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    ~Recorder() override { ++freed; }
    void Call(const std::string& eventName, EventParams& params) override
    {
        // An ID that was never set reads as 0, which is where entries such as "A:TEST:0" come
        // from. The call is logged before onCall runs, so a callback already finds its own entry
        // in calls.
        calls.push_back(tag + ":" + eventName + ":" + std::to_string(params["ID"].intValue));
        if (onCall)
            onCall();
    }
    std::string tag;
    // Empty unless a test sets it. It runs inside Call, so it can change the handler list in the
    // middle of a send.
    std::function<void()> onCall;
};

// Not an EventHandler itself: EventHandlerType wraps the object and its member function so that an
// event can call it.
struct Listener
{
    int got = 0;
    void OnEvent(const std::string&, EventParams& params) { got += params["threadNum"].intValue; }
};

class EventManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both are globals and would otherwise carry over what the previous test left.
        calls.clear();
        freed = 0;
        SetMessageBoxHook([this](const std::string& caption, const std::string& text) { boxes.push_back(caption + "|" + text); });
        events.Init();
    }
    // The hook captures this, so it is taken out before the fixture it points to is destroyed.
    void TearDown() override { SetMessageBoxHook(nullptr); }

    EventManager events;
    std::vector<std::string> boxes;
};
}

TEST_F(EventManagerTest, InitCreatesTheFixedEventsInOrder)
{
    EXPECT_EQ(EventManager::Get(), &events);
    EXPECT_EQ(events.EventCount(), 18u);
    const char* names[] = {"TEST", "WardroveActivate", "ThreadFinishLoading0", "ThreadFinishLoading4", "PlayerDied",
                           "PlayerLevelTransition", "WindActivate", "ShowLoadingScreen", "LoadingFinished"};
    for (const char* name : names)
        EXPECT_TRUE(events.HasEvent(name)) << name;
    EXPECT_FALSE(events.HasEvent("playerdied"));
    EXPECT_STREQ(EventManager::FixedEvents[0], "TEST");
    // The list holds 18 names, so index 17 is the last one.
    EXPECT_STREQ(EventManager::FixedEvents[17], "WindActivate");
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderWithTheLastParameters)
{
    events.Register("WardroveActivate", new Recorder("A"));
    events.Register("WardroveActivate", new Recorder("B"));
    EventParams params;
    params["ID"].intValue = 7;
    events.SetParams("WardroveActivate", params);
    events.Send("WardroveActivate");
    events.Send("WardroveActivate"); // no new SetParams: the previous parameters again
    EXPECT_EQ(calls, (std::vector<std::string>{"A:WardroveActivate:7", "B:WardroveActivate:7", "A:WardroveActivate:7",
                                               "B:WardroveActivate:7"}));
    events.GetEvent("WardroveActivate").ClearHandlers();
}

TEST_F(EventManagerTest, AHandlerListedTwiceIsCalledTwiceAndFreedOnce)
{
    auto* handler = new Recorder("A");
    events.Register("TEST", handler);
    events.Register("TEST", handler);
    events.Send("TEST");
    EXPECT_EQ(calls.size(), 2u);
    // A single Unregister takes out both entries, and the handler must be freed once, not once per
    // entry.
    events.GetEvent("TEST").Unregister(handler);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(events.GetEvent("TEST").HandlerCount(), 0);
}

TEST_F(EventManagerTest, UnregisteringAnUnlistedHandlerFreesNothing)
{
    // This handler lives on the stack, so the event must not delete it. The count is checked while
    // it is still alive, before its own destructor raises freed.
    Recorder outsider("X");
    events.GetEvent("TEST").Unregister(&outsider);
    EXPECT_EQ(freed, 0);
}

TEST_F(EventManagerTest, UnknownNamesChangeNothing)
{
    EventParams params;
    params["ID"].intValue = 3;
    events.SetParams("NoSuchEvent", params);
    events.Send("NoSuchEvent");
    EXPECT_FALSE(events.HasEvent("NoSuchEvent"));
    events.GetEvent("NoSuchEvent"); // but a lookup makes one
    EXPECT_TRUE(events.HasEvent("NoSuchEvent"));
}

TEST_F(EventManagerTest, AHandlerAddedDuringASendRunsInThatSend)
{
    auto* first = new Recorder("A");
    first->onCall = [this] {
        // The size is 1 only right after A's first entry, so just one late handler is added. It
        // joins the end of the list being walked, and the same send still reaches it.
        if (calls.size() == 1)
            events.Register("TEST", new Recorder("late"));
    };
    events.Register("TEST", first);
    events.Send("TEST");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:TEST:0", "late:TEST:0"}));
    events.GetEvent("TEST").ClearHandlers();
}

TEST_F(EventManagerTest, AHandlerMayUnsubscribeItselfOrAnotherDuringASend)
{
    auto* first = new Recorder("A");
    auto* second = new Recorder("B");
    auto* third = new Recorder("C");
    first->onCall = [&] {
        // The handler unsubscribes while its own onCall is still running, so deleting it at once
        // would destroy the function being executed. The deletions therefore wait for the end of
        // the send, yet B, unsubscribed before its turn, is no longer called.
        events.GetEvent("TEST").Unregister(first);
        events.GetEvent("TEST").Unregister(second);
    };
    events.Register("TEST", first);
    events.Register("TEST", second);
    events.Register("TEST", third);
    events.Send("TEST");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:TEST:0", "C:TEST:0"}));
    EXPECT_EQ(freed, 2) << "both freed once the send is over";
    events.Send("TEST");
    EXPECT_EQ(calls.back(), "C:TEST:0");
    EXPECT_EQ(events.GetEvent("TEST").HandlerCount(), 1);
    events.GetEvent("TEST").ClearHandlers();
}

TEST_F(EventManagerTest, MemberFunctionHandlersReachTheirObject)
{
    Listener listener;
    events.Register("ThreadFinishLoading2", new EventHandlerType<Listener>(&listener, &Listener::OnEvent));
    EventParams params;
    params["threadNum"] = EventParam{EventParam::Int, 3, 0.0f, "", {0, 0, 0}};
    events.SetParams("ThreadFinishLoading2", params);
    events.Send("ThreadFinishLoading2");
    EXPECT_EQ(listener.got, 3);
    // The adapter points at the local listener, while the manager belongs to the fixture and lives
    // longer, so the handler is dropped before the listener goes.
    events.GetEvent("ThreadFinishLoading2").ClearHandlers();
}

TEST_F(EventManagerTest, ShutdownReportsOncePerEventAndFreesEveryHandler)
{
    events.Register("PlayerDied", new Recorder("A"));
    events.Register("PlayerDied", new Recorder("B"));
    events.Shutdown();
    // Two handlers were left on PlayerDied, yet one box appears: the report goes by event, not by
    // handler.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unregistering forgotten!|Events are not being unregistered");
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(events.EventCount(), 0u);
}

TEST_F(EventManagerTest, AddEventReplacesAnEventOfTheSameName)
{
    events.Register("TEST", new Recorder("A"));
    // The old event goes together with its handlers: A is freed and the new TEST starts with none.
    events.AddEvent("TEST");
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(events.GetEvent("TEST").HandlerCount(), 0);
}
