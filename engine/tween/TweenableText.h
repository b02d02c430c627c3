#pragma once
#include <string>

namespace engine {

// A text that text tweens (counting, revealing) write: implemented by the UI layer's text
// components. Rich-text tags are passed through as written.
class TweenableText {
public:
    virtual ~TweenableText() = default;

    virtual std::string tweenText() const = 0;
    virtual void setTweenText(const std::string& text) = 0;
};

}  // namespace engine
