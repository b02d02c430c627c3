#include "engine/net/HttpSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "tests/engine/net/LocalServer.h"

namespace {

using namespace std::chrono_literals;
using engine::FramePhase;
using engine::HttpResponse;
using engine::HttpSystem;

// Writes a marker into the log in the phases it is registered for.
class PhaseMarker : public engine::FrameSystem {
public:
    explicit PhaseMarker(std::vector<std::string>* log) : log_(log) {}
    void onPhase(FramePhase phase, engine::Runtime&) override {
        log_->push_back(phase == FramePhase::Routines ? "routines" : "late");
    }

private:
    std::vector<std::string>* log_;
};

// The internet clock's shape: a routine sends a GET, waits across frames for its answer
// and reads the Date header. The request's handle lives in the routine's frame.
class TimeFetcher : public engine::Component {
public:
    TimeFetcher(std::string url, std::vector<std::string>* log) : url_(std::move(url)), log_(log) {}

    void onStart() override { startRoutine(fetch()); }

    engine::Routine fetch() {
        std::optional<HttpResponse> answer;
        auto request = runtime().system<HttpSystem>()->client().get(
            url_, [&answer, this](HttpResponse r) {
                log_->push_back("callback");
                answer = std::move(r);
            });
        co_await engine::WaitUntil{[&answer] { return answer.has_value(); }};
        log_->push_back("resumed: " + answer->headers.get("date").value_or("none"));
    }

private:
    std::string url_;
    std::vector<std::string>* log_;
};

class HttpSystemTest : public ::testing::Test {
protected:
    HttpSystemTest() : http(runtime.addSystem<HttpSystem>({HttpSystem::kPhase})) {
        engine::Log::setEcho(false);
        runtime.addSystem<PhaseMarker>({FramePhase::Routines, FramePhase::Late}, &log);
    }
    ~HttpSystemTest() override { engine::Log::setEcho(true); }

    // Runs frames until the condition holds (false if the limit passes first).
    bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime.frame(1.f / 60.f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    bool contains(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    nettest::LocalServer server;
    std::vector<std::string> log;
    engine::Runtime runtime;
    HttpSystem& http;
};

TEST_F(HttpSystemTest, AnswersReachARoutineInsideTheFrameAfterTheRoutinesRan) {
    EXPECT_EQ(runtime.system<HttpSystem>(), &http);
    runtime.createObject("Clock").addComponent<TimeFetcher>(server.url("/date"), &log);
    ASSERT_TRUE(framesUntil([&] { return contains("callback"); }));

    // Delivered between the routines and the late phase of one frame: the hand-over
    // point, on this thread, inside Runtime::frame.
    const auto at = std::find(log.begin(), log.end(), "callback");
    ASSERT_NE(at, log.begin());
    ASSERT_NE(at + 1, log.end());
    EXPECT_EQ(*(at - 1), "routines");
    EXPECT_EQ(*(at + 1), "late");

    // The waiting routine reads it on the next frame.
    EXPECT_FALSE(contains(std::string("resumed: ") + nettest::LocalServer::kDate));
    runtime.frame(1.f / 60.f);
    EXPECT_TRUE(contains(std::string("resumed: ") + nettest::LocalServer::kDate));
}

// The owner goes while its request is held at the server: the routine is stopped, its
// frame (and with it the handle) destroyed, and the late answer is dropped.
TEST_F(HttpSystemTest, ARequestDiesWithTheRoutineThatWaitsForIt) {
    engine::GameObject& clock = runtime.createObject("Clock");
    clock.addComponent<TimeFetcher>(server.url("/slow"), &log);
    ASSERT_TRUE(framesUntil([&] { return server.slowArrived() == 1; }));
    EXPECT_EQ(http.client().pendingCount(), 1u);

    runtime.destroy(clock);
    runtime.frame(1.f / 60.f);
    EXPECT_EQ(http.client().pendingCount(), 0u);

    server.release();
    const auto settle = std::chrono::steady_clock::now() + 200ms;
    while (std::chrono::steady_clock::now() < settle) {
        runtime.frame(1.f / 60.f);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(contains("callback"));
}

}  // namespace
