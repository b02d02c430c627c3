#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
struct Waiter : engine::Component {
    std::weak_ptr<int> seen;
    engine::Routine wait(std::shared_ptr<int> token) {
        co_await engine::WaitUntil{[&token] { return *token == 2; }};
    }
    void onStart() override {
        auto token = std::make_shared<int>(1);
        seen = token;
        startRoutine(wait(token));
    }
};
}  // namespace

// A routine stopped while it waits on a predicate that owns state frees that state once.
TEST(RoutineWaits, StoppingAWaitWhosePredicateOwnsStateFreesItOnce) {
    engine::Runtime runtime;
    auto& obj = runtime.createObject("W");
    auto& w = obj.addComponent<Waiter>();
    runtime.frame(1.f / 60);
    runtime.frame(1.f / 60);
    EXPECT_FALSE(w.seen.expired());
    runtime.destroyNow(obj);
    runtime.frame(1.f / 60);
}
