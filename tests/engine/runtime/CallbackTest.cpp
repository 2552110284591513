#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Callback.h"

namespace tessera {
namespace {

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

}  // namespace
}  // namespace tessera
