/*
 * Runs an event bus as a component of a headless scene and follows events from registration
 * through the payload check to delivery. Handlers write into one list shared by the fixture, so an
 * expected list fixes who was called and in what order, while a log capture shows what was
 * refused. Events sent before the first frame wait for it, and later ones are delivered within the
 * send, so tests of direct delivery run a frame first. The last tests cover handlers and
 * subscriptions that come and go, even in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Subscription.h"
#include "support/LogCapture.h"

namespace tessera {
namespace {

using testing::LogCapture;

struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};

class TestBus : public EventManager<TestBus> {
protected:
    // Gives the payload of each event as types in order; an empty list means the event carries no
    // data.
    EventDataTypes GetEventDataTypes() const override {
        return {
            {"Ping", {}},
            {"Score", {typeid(int)}},
            {"Drawn", {typeid(Shape*), typeid(bool)}},
        };
    }
};

// A handler with an identity: the same listener and method make equal handlers.
struct Listener {
    std::string name;
    // Points to the fixture's list and does not own it, so several listeners record into one
    // common order.
    std::vector<std::string>* heard;

    void OnEvent(const std::string& eventId, const EventData&) {
        heard->push_back(name + ":" + eventId);
    }
    // Each call makes a new handler, so unregistering relies on equality and not on passing the
    // same object back. The handler holds this listener's address, so the listener must outlive
    // its registrations and stay where it is.
    EventHandler Handler() { return EventHandler::Bind<&Listener::OnEvent>(this); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Members are initialised in the order written: the bus needs the platform's scene, and the
    // listeners take the address of the list above them.
    HeadlessPlatform platform{{}};
    TestBus* bus = platform.GetScene().CreateObject("events")->AddComponent<TestBus>();
    LogCapture log;
    std::vector<std::string> heard;
    Listener a{"a", &heard};
    Listener b{"b", &heard};
    Listener c{"c", &heard};
};

struct PayloadCase {
    std::string eventId;
    EventData data;
    std::string error;
};

TEST_F(EventManagerTest, PayloadMustMatchTheDeclarationExactly) {
    Shape shape;
    Circle circle;
    const std::string prefix = "[EventManager] ";
    const std::string count =
        prefix +
        "Number of data items does not match number of types the event is expecting, "
        "eventId: ";
    const std::string mismatch = prefix + "Mismatched data type for event, eventId: ";
    // A std::any keeps the exact type it was given, so 7L is a long and &circle a Circle*, and
    // neither passes for int or Shape* although both would convert. Casting the circle to Shape*
    // first makes it match. An empty std::any reports the type void and so counts as a mismatch,
    // not as a missing item.
    const std::vector<PayloadCase> cases = {
        {"Ping", {}, ""},
        {"Ping", {1}, count + "Ping"},
        {"Score", {7}, ""},
        {"Score", {7L}, mismatch + "Score"},
        {"Score", {}, count + "Score"},
        {"Score", {std::any()}, mismatch + "Score"},
        {"Drawn", {&shape, true}, ""},
        {"Drawn", {static_cast<Shape*>(&circle), false}, ""},
        {"Drawn", {&circle, true}, mismatch + "Drawn"},
        {"Drawn", {true, &shape}, mismatch + "Drawn"},
        {"Drawn", {&shape}, count + "Drawn"},
        {"Undeclared",
         {},
         prefix + "Event Id does not exists in the data types dictionary, eventId: "
                  "Undeclared"},
    };
    // The undeclared event gets a handler too, because an event nobody listens to is dropped
    // before its payload is checked.
    for (const char* eventId : {"Ping", "Score", "Drawn", "Undeclared"}) {
        bus->RegisterEventHandler(eventId, a.Handler());
    }
    platform.RunFrame();

    for (const PayloadCase& payload : cases) {
        SCOPED_TRACE(payload.error.empty() ? payload.eventId + " delivered" : payload.error);
        // The list and the log start empty for each case, so an error or a call left from the one
        // before cannot pass for this one's.
        heard.clear();
        log.Clear();
        bus->SendEvent(payload.eventId, payload.data);
        if (payload.error.empty()) {
            EXPECT_EQ(heard, std::vector<std::string>{"a:" + payload.eventId});
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{payload.error});
        }
    }
}

TEST_F(EventManagerTest, HandlerReceivesTheSameIdAndData) {
    Shape shape;
    std::vector<std::any> received;
    bus->RegisterEventHandler("Drawn", [&](const std::string& eventId, const EventData& data) {
        EXPECT_EQ(eventId, "Drawn");
        // Copies the data so that it can be examined after the handler has returned.
        received = data;
    });
    platform.RunFrame();
    bus->SendEvent("Drawn", {&shape, true});
    // The lines below index the list, so a wrong size has to end the test.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(std::any_cast<Shape*>(received[0]), &shape);
    EXPECT_TRUE(std::any_cast<bool>(received[1]));
}

TEST_F(EventManagerTest, EventWithoutHandlersIsDroppedWithoutACheck) {
    platform.RunFrame();
    // The text is stored as a const char*, which would be refused for an event expecting an int if
    // anyone were listening.
    bus->SendEvent("Score", {"not a number"});
    bus->SendEvent("Undeclared", {});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventManagerTest, EventsSentBeforeTheFirstFrameWaitForIt) {
    bus->RegisterEventHandler("Score", c.Handler());
    bus->RegisterEventHandler("Ping", a.Handler());
    bus->SendEvent("Score", {1});
    bus->SendEvent("Ping", {});
    // Nobody listens to this event yet, so it is dropped at once and the handler registered for it
    // two lines below hears nothing. The cast is needed because a bare nullptr would be stored
    // under its own type and not as Shape*.
    bus->SendEvent("Drawn", {static_cast<Shape*>(nullptr), true});
    bus->RegisterEventHandler("Ping", b.Handler());
    bus->RegisterEventHandler("Drawn", a.Handler());
    EXPECT_TRUE(heard.empty());

    platform.RunFrame();
    // Events come out in the order they were sent, and each reaches its handlers in the order of
    // registration. The second Ping listener joined after the send but before the delivery, so it
    // hears the waiting event as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"c:Score", "a:Ping", "b:Ping"}));

    // A second frame must not deliver the waiting events again; the two new entries come from the
    // send that follows.
    platform.RunFrame();
    bus->SendEvent("Ping", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"c:Score", "a:Ping", "b:Ping", "a:Ping", "b:Ping"}));
}

TEST_F(EventManagerTest, QueuedEventWithABadPayloadIsRefusedWhenSent) {
    bus->RegisterEventHandler("Score", a.Handler());
    // A bool does not pass for an int, and the error appears before any frame has run. The count
    // stays at one after the frame, so the refused event was not kept and checked again.
    bus->SendEvent("Score", {true});
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    platform.RunFrame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(EventManagerTest, HandlerRegisteredTwiceRunsTwiceAndUnregisteringRemovesTheFirst) {
    bus->RegisterEventHandler("Ping", a.Handler());
    bus->RegisterEventHandler("Ping", b.Handler());
    bus->RegisterEventHandler("Ping", a.Handler());
    platform.RunFrame();

    auto sendAndTake = [&] {
        heard.clear();
        bus->SendEvent("Ping", {});
        return heard;
    };
    EXPECT_EQ(sendAndTake(), (std::vector<std::string>{"a:Ping", "b:Ping", "a:Ping"}));
    bus->UnRegisterEventHandler("Ping", a.Handler());
    // The order tells which of the two equal handlers went: removing the first leaves b before a,
    // removing the last would leave a before b.
    EXPECT_EQ(sendAndTake(), (std::vector<std::string>{"b:Ping", "a:Ping"}));
    bus->UnRegisterEventHandler("Ping", a.Handler());
    // Neither this handler nor any handler for Score was registered, so both calls must leave the
    // list as it is.
    bus->UnRegisterEventHandler("Ping", c.Handler());
    bus->UnRegisterEventHandler("Score", a.Handler());
    EXPECT_EQ(sendAndTake(), std::vector<std::string>{"b:Ping"});
}

TEST_F(EventManagerTest, HandlerAddedDuringDeliveryHearsTheSameEvent) {
    bus->RegisterEventHandler("Ping", [&](const std::string&, const EventData&) {
        heard.push_back("first");
        // Enough registrations to move the handler list while it is being walked.
        for (int i = 0; i < 16; ++i) {
            bus->RegisterEventHandler("Ping", b.Handler());
        }
        // This handler is still waiting for its turn in the current delivery, and removing it now
        // must keep the event from it.
        bus->UnRegisterEventHandler("Ping", a.Handler());
    });
    bus->RegisterEventHandler("Ping", a.Handler());
    platform.RunFrame();
    // Sent only once, since each further event would register sixteen more handlers.
    bus->SendEvent("Ping", {});
    EXPECT_EQ(heard.front(), "first");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "b:Ping"), 16);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "a:Ping"), 0);
}

TEST_F(EventManagerTest, SubscriptionUnregistersTheFirstEqualHandlerWhenItGoes) {
    bus->RegisterEventHandler("Ping", a.Handler());
    // The optional lets the test end the subscription at a chosen moment. Its handler equals the
    // one registered just before, so the list now holds that handler twice.
    std::optional<Subscription> held = bus->Subscribe("Ping", a.Handler());
    std::vector<Subscription> several =
        bus->Subscribe({{"Ping", b.Handler()}, {"Score", c.Handler()}});
    platform.RunFrame();
    auto sendAndTake = [&] {
        heard.clear();
        bus->SendEvent("Ping", {});
        bus->SendEvent("Score", {1});
        return heard;
    };
    EXPECT_EQ(sendAndTake(), (std::vector<std::string>{"a:Ping", "a:Ping", "b:Ping", "c:Score"}));
    // Destroying the subscriptions unregisters their handlers, which silences Score as well as b.
    several.clear();
    EXPECT_EQ(sendAndTake(), (std::vector<std::string>{"a:Ping", "a:Ping"}));
    // As the screens' hand-written pairs did: the registration made first goes, the later stays.
    bus->UnRegisterEventHandler("Ping", a.Handler());
    // One of the two equal registrations is left after the explicit removal, and ending the
    // subscription takes that one, so the list ends up empty.
    held.reset();
    EXPECT_EQ(sendAndTake(), std::vector<std::string>{});
}

TEST_F(EventManagerTest, SubscriptionOutlivingTheBusLeavesItAlone) {
    Subscription held = bus->Subscribe("Ping", a.Handler());
    bus->GetGameObject()->Destroy();
    platform.RunFrame();
    // The bus is gone by now and its pointer must not be used. The subscription notices this by
    // itself: it reports that it is inactive, and Reset returns false because there is nothing
    // left to unregister.
    EXPECT_FALSE(held.Active());
    EXPECT_FALSE(held.Reset());
}

TEST_F(EventManagerTest, HandlerEndingSubscriptionsWhileDeliveringSkipsNoOther) {
    // Both are declared before the handlers so that the lambdas can refer to them, and are filled
    // in afterwards. They must outlive the sends below, because the handlers reach them by
    // reference.
    Subscription once;
    Subscription later;
    once = bus->Subscribe("Ping", [&](const std::string&, const EventData&) {
        heard.push_back("once");
        // Removes the handler that is running. The next one moves into its place in the list, and
        // the delivery must still reach it.
        once.Reset();
    });
    bus->RegisterEventHandler("Ping", a.Handler());
    later = bus->Subscribe("Ping",
                           [&](const std::string&, const EventData&) { heard.push_back("later"); });
    bus->RegisterEventHandler("Ping", [&](const std::string&, const EventData&) {
        heard.push_back("ender");
        // This subscription stands earlier in the list and has already had its turn, so removing
        // it shifts the handlers still to come; the last one must not be skipped. On the second
        // event it has already ended, and resetting it again changes nothing.
        later.Reset();
    });
    bus->RegisterEventHandler("Ping", c.Handler());
    platform.RunFrame();
    bus->SendEvent("Ping", {});
    bus->SendEvent("Ping", {});
    // The first event reaches all five handlers, and the second only the three whose registrations
    // remain.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "a:Ping", "later", "ender", "c:Ping",
                                               "a:Ping", "ender", "c:Ping"}));
}

}  // namespace
}  // namespace tessera
