#pragma once

namespace engine {

template <typename R>
class RecordBuilder;

// Space kept free inside a layout's rect, in canvas units. In files:
// {"left": 10, "right": 10, "top": 20, "bottom": 0}; missing sides are 0.
struct UiPadding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;

    static void describe(RecordBuilder<UiPadding>& r);
};

}  // namespace engine
