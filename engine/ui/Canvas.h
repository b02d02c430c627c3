#pragma once
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/WorldRect.h"
#include "engine/ui/UiRect.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Camera;
class Runtime;

// A root of UI ("UICanvas", "Canvas"): maps the reference resolution onto the main
// camera's view, so every element under it has a world position where it shows on
// screen. The canvas object itself is placed at the view's centre (following a camera
// shake, so the UI stays put on screen) and scaled by worldPerUnit(); its rect is the
// whole view in canvas units: 720 x 1280 on a 9:16 frame, wider or taller on others,
// as matchWidthOrHeight decides (0 keeps the width at 720, 1 the height at 1280, values
// between blend the two on a log scale).
//
// Its graphics draw on sortingLayer (above the level's renderers), then by sortingOrder
// between canvases, then in tree order: later siblings on top. A Canvas belongs on a root
// object; its own anchors and size are not used.
class Canvas : public UiRect {
public:
    static constexpr float kReferenceWidth = 720.f;
    static constexpr float kReferenceHeight = 1280.f;
    static constexpr int kDefaultSortingLayer = 100;

    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0.5f;
    int sortingLayer = kDefaultSortingLayer;
    int sortingOrder = 0;
    bool raycasts = true;  // its elements take pointer presses

    // World units per canvas unit, and the canvas size in canvas units (resolved now).
    float worldPerUnit();
    Vec2 canvasSize();
    // Canvas units (origin at the canvas centre, y up) to world units and back.
    Vec2 canvasToWorld(Vec2 canvasPoint);
    Vec2 worldToCanvas(Vec2 world);
    // World units per canvas unit at the last layout (drawing uses it).
    float resolvedWorldPerUnit() const { return worldPerUnit_; }

    // The camera whose view the canvases of this runtime map onto: the main camera if it
    // belongs to the runtime, else the first of the runtime's cameras; null when none.
    static Camera* viewCamera(Runtime& runtime);

    static const std::vector<Canvas*>& live();
    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;

    static void describe(TypeBuilder<Canvas>& t);

protected:
    void resolveLayout(uint32_t stamp) override;

private:
    void unlistCanvas();
    float worldPerUnit_ = 1.f;
    Vec2 center_{};
    bool listedCanvas_ = false;
    bool nestedReported_ = false;
};

}  // namespace engine
