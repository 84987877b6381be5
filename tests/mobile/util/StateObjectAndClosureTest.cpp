/*
 * Exercises a state holder limited to a fixed list of states and a helper that binds trailing
 * arguments to a callable. The state tests count "change" events, which tells an accepted new
 * state from a repeated or refused one. The closure tests compare results for calls made with and
 * without arguments from the caller.
 */
#include <gtest/gtest.h>

#include "mobile/util/StateObject.h"
#include "mobile/util/closure.h"

using mobile::util::closure;
using mobile::util::StateObject;

namespace {

TEST(StateObjectTest, AnnouncesChangesOnlyForNewAllowedStates) {
    StateObject s({"idle", "loading", "done"});
    int changes = 0;
    s.addEventListener("change", [&](platform::Event&) { ++changes; });
    EXPECT_FALSE(s.state().has_value());
    s.setState("loading");
    s.setState("loading");
    EXPECT_EQ(changes, 1);
    s.setState(std::nullopt);  // none is always accepted
    EXPECT_EQ(changes, 2);
    try {
        s.setState("broken");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid state: broken");
    }
    EXPECT_FALSE(s.state().has_value());
    EXPECT_EQ(changes, 2);
}

TEST(StateObjectTest, InitialStateIsValidatedAndAnnouncedOnTheProxy) {
    platform::EventDispatcher proxy;
    int onProxy = 0;
    proxy.addEventListener("change", [&](platform::Event&) { ++onProxy; });
    // The "change" for the initial state fires inside the constructor, so only a listener already
    // on the proxy can count it.
    StateObject s({"a", "b"}, "a", &proxy);
    int onSelf = 0;
    s.addEventListener("change", [&](platform::Event&) { ++onSelf; });
    EXPECT_EQ(onProxy, 1);
    s.setState("b");
    EXPECT_EQ(onProxy, 2);
    // With a proxy given, events go there instead of to the object's own listeners.
    EXPECT_EQ(onSelf, 0);
    EXPECT_THROW(StateObject({"a"}, "z"), std::invalid_argument);
}

TEST(ClosureTest, BindsValuesWithOrWithoutTheCallersArguments) {
    auto join = [](std::string a, std::string b, std::string c) { return a + b + c; };
    auto withArgs = closure<true>(join, std::string("b"), std::string("c"));
    EXPECT_EQ(withArgs(std::string("a")), "abc");  // result first, then the bound values
    auto only = closure([](int x, int y) { return x * y; }, 6, 7);
    EXPECT_EQ(only(), 42);
    // Without <true> the caller's arguments are dropped, so their number and types need not fit
    // the lambda.
    EXPECT_EQ(only("ignored", 3.5), 42);
    int calls = 0;
    auto noResult = closure([&](int add) { calls += add; }, 2);
    noResult(nullptr);
    EXPECT_EQ(calls, 2);
}

}  // namespace
