// Callback lists that callbacks change while they are being invoked.
#include "engine/core/event.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

TEST(EventTest, ChangesDuringInvokeAreSafe) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::Event<int>::Id second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // removed before its turn: not called
        event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    calls.clear();
    event.Invoke(2);  // the late one was added during the first invoke: it runs from now on
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    EXPECT_FALSE(event.Remove(second));
}

TEST(EventTest, ACallbackMayRemoveItself) {
    engine::Event<> event;
    int count = 0;
    engine::Event<>::Id self = 0;
    self = event.Add([&] {
        ++count;
        event.Remove(self);
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace enginetest
