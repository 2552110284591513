/*
 * Exercises Callback, a list of handlers raised in the order they were added, together with the
 * Delegate values it stores and the Subscription objects that take a handler out again. Handlers
 * leave by comparison through -=, or through their Subscription when it is reset, destroyed or
 * replaced. Several tests change the list while it is being raised or destroy it before the
 * subscription.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Subscription.h"

namespace tessera {
namespace {

// OnOther stores the negated value, so one list shows which handler ran and in what order.
struct Listener {
    std::vector<int> got;
    void OnValue(int value) { got.push_back(value); }
    void OnOther(int value) { got.push_back(-value); }
};

TEST(CallbackTest, MemberHandlersCompareByOwnerAndMethod) {
    Listener a;
    Listener b;
    using D = Delegate<void(int)>;
    EXPECT_EQ((D::Bind<&Listener::OnValue>(&a)), (D::Bind<&Listener::OnValue>(&a)));
    EXPECT_FALSE((D::Bind<&Listener::OnValue>(&a)) == (D::Bind<&Listener::OnOther>(&a)));
    EXPECT_FALSE((D::Bind<&Listener::OnValue>(&a)) == (D::Bind<&Listener::OnValue>(&b)));
    D lambda = [](int) {};
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Two lambdas written alike are still different handlers; a copy of a delegate equals its
    // source.
    EXPECT_FALSE(lambda == D([](int) {}));
}

TEST(CallbackTest, RaisesInOrderAndRemovesOneRegistration) {
    Listener a;
    Callback<int> callback;
    auto handler = Delegate<void(int)>::Bind<&Listener::OnValue>(&a);
    callback += handler;
    callback += Delegate<void(int)>::Bind<&Listener::OnOther>(&a);
    callback += handler;
    callback(1);
    callback -= handler;
    callback(2);
    // The first raise gives 1, -1, 1. The removal takes the later of the two equal registrations:
    // had it taken the earlier one, the second raise would give -2 before 2.
    EXPECT_EQ(a.got, (std::vector<int>{1, -1, 1, 2, -2}));
}

TEST(CallbackTest, HandlersAddedWhileRaisingWaitForTheNextRaise) {
    Callback<> callback;
    int calls = 0;
    callback += [&] {
        ++calls;
        callback += [&] { ++calls; };
    };
    callback();
    EXPECT_EQ(calls, 1);
}

// Raising with 1 leaves 1 if OnValue is still registered, -1 if OnOther is, and nothing if the
// list is empty.
struct SubscriptionCase {
    const char* name;
    // What happens to the held subscription (and a second holder) before the list is raised.
    std::function<void(Callback<int>&, Listener&, std::optional<Subscription>& held,
                       std::optional<Subscription>& other)>
        act;
    std::vector<int> heard;
};

TEST(CallbackTest, SubscriptionRemovesItsHandlerWhenItGoes) {
    using D = Delegate<void(int)>;
    const std::vector<SubscriptionCase> cases = {
        {"kept", [](auto&, auto&, auto&, auto&) {}, {1}},
        {"destroyed", [](auto&, auto&, auto& held, auto&) { held.reset(); }, {}},
        {"reset", [](auto&, auto&, auto& held, auto&) { held->Reset(); }, {}},
        {"moved, new holder kept",
         [](auto&, auto&, auto& held, auto& other) {
             other = std::move(*held);
             // Destroying the moved-from holder must not remove the handler, which now belongs to
             // the other one.
             held.reset();
         },
         {1}},
        {"moved, new holder destroyed",
         [](auto&, auto&, auto& held, auto& other) {
             other = std::move(*held);
             other.reset();
         },
         {}},
        {"replaced by another subscription",
         [](auto& callback, auto& listener, auto& held, auto&) {
             // The new handler is registered first, then the assignment drops the old subscription
             // and OnValue with it.
             held = callback.Subscribe(D::Bind<&Listener::OnOther>(&listener));
         },
         {-1}},
    };
    for (const SubscriptionCase& test : cases) {
        SCOPED_TRACE(test.name);
        Listener listener;
        Callback<int> callback;
        std::optional<Subscription> held =
            callback.Subscribe(D::Bind<&Listener::OnValue>(&listener));
        std::optional<Subscription> other;
        test.act(callback, listener, held, other);
        callback(1);
        EXPECT_EQ(listener.got, test.heard);
    }
}

TEST(CallbackTest, SubscriptionOutlivingItsListOrItsEntryRemovesNothing) {
    Listener listener;
    // Starts without a handler and outlives the list in the block below.
    Subscription held;
    {
        Callback<int> callback;
        held = callback.Subscribe(Delegate<void(int)>::Bind<&Listener::OnValue>(&listener));
        EXPECT_TRUE(held.Active());
    }
    EXPECT_FALSE(held.Active());
    // Reset tells whether it removed something; here the list is already gone.
    EXPECT_FALSE(held.Reset());

    Callback<int> cleared;
    held = cleared.Subscribe(Delegate<void(int)>::Bind<&Listener::OnValue>(&listener));
    // The list lives on, but the entry that the subscription stands for does not.
    cleared.Clear();
    EXPECT_FALSE(held.Reset());

    Callback<int> kept;
    held = kept.Subscribe(Delegate<void(int)>::Bind<&Listener::OnValue>(&listener));
    EXPECT_TRUE(held.Reset());
    EXPECT_FALSE(held.Reset());
    EXPECT_TRUE(kept.Empty());
}

TEST(CallbackTest, SubscriptionsEndedOrMovedWhileRaisingTakeEffectFromTheNextRaise) {
    Callback<> callback;
    std::vector<std::string> heard;
    Subscription once;
    Subscription moving;
    once = callback.Subscribe([&] {
        heard.push_back("once");
        // Ends the subscription whose own handler is running at this moment.
        once.Reset();
        // Moving the other subscription out and back must not cost its handler the turn still due
        // in this raise.
        Subscription moved = std::move(moving);
        moving = std::move(moved);
    });
    moving = callback.Subscribe([&] { heard.push_back("moving"); });
    callback();
    callback();
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "moving", "moving"}));
    EXPECT_EQ(callback.Count(), 1u);
}

}  // namespace
}  // namespace tessera
