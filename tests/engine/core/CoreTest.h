#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// A fresh runtime per test, a shared hook log and a quiet diagnostic log.
class CoreTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so frame times add up without rounding and a
    // half-second wait ends on a known frame.
    static constexpr float kDt = 0.25f;

    CoreTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }

    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    long long frameNow() const { return rt.time().frameCount; }

    // Position of an entry in the hook log, or -1 when it is not there.
    long at(const std::string& entry) const {
        auto it = std::find(log.begin(), log.end(), entry);
        return it == log.end() ? -1 : static_cast<long>(it - log.begin());
    }
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // True when a probe logged a hook that ran after it was destroyed.
    bool anyHookAfterDestroy() const {
        return std::any_of(log.begin(), log.end(), [](const std::string& e) {
            return e.find(".after-destroy.") != std::string::npos;
        });
    }

    std::vector<std::string> log;  // declared first: the runtime's teardown still writes to it
    engine::Runtime rt;
};
