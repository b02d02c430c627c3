#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenableColor.h"
#include "engine/tween/TweenableRect.h"
#include "engine/tween/TweenableText.h"

namespace tweentest {

// Stand-ins for the render and UI components that will implement the tween interfaces.
struct Tint : engine::Component, engine::TweenableColor {
    engine::Color color{1.f, 1.f, 1.f, 1.f};
    int writes = 0;
    engine::Color tweenColor() const override { return color; }
    void setTweenColor(engine::Color c) override {
        color = c;
        ++writes;
    }
};

struct Rect : engine::Component, engine::TweenableRect {
    engine::Vec2 size{100.f, 50.f};
    engine::Vec2 position{0.f, 0.f};
    engine::Vec2 tweenSize() const override { return size; }
    void setTweenSize(engine::Vec2 s) override { size = s; }
    engine::Vec2 tweenAnchoredPosition() const override { return position; }
    void setTweenAnchoredPosition(engine::Vec2 p) override { position = p; }
};

struct Label : engine::Component, engine::TweenableText {
    std::string text;
    std::vector<std::string> shown;
    std::string tweenText() const override { return text; }
    void setTweenText(const std::string& t) override {
        text = t;
        shown.push_back(t);
    }
};

// A runtime whose frames run the tween phase, with log lines kept for inspection.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEcho(true); }

    // Frames of 0.25 s: exact in binary, so positions are exact too.
    void frames(double seconds, float dt = 0.25f) {
        for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) runtime.frame(dt);
    }
    engine::ObjectTweens on(engine::GameObject& o) { return engine::ObjectTweens(tweens, o); }

    engine::Runtime runtime;
    engine::TweenManager& tweens = engine::TweenManager::of(runtime);
};

}  // namespace tweentest
