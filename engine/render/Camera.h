#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/render/WorldRect.h"

namespace engine {

template <typename T>
class TypeBuilder;

// An orthographic camera looking along +z at the plane z = 0 from its own position
// (normally z = -10). The view is centred on the camera, 2 * orthographicSize world units
// high and as wide as the frame's aspect makes it: about 10 units on a 9:16 portrait
// screen. Depth never hides anything; the camera does not rotate.
//
// Screen positions are in frame pixels with the origin at the top-left corner and y going
// down, as SDL reports the pointer. A shake offsets the view for a while without moving
// the camera object.
class Camera : public Component {
public:
    static constexpr int kDefaultPixelWidth = 720;
    static constexpr int kDefaultPixelHeight = 1280;

    float orthographicSize = 80.f / 9.f;  // half the view height in world units
    // When above 0, a frame narrower than this aspect (width over height) sees more
    // height instead of less width: a taller phone shows the whole width of a level.
    float minAspect = 0.f;
    Color backgroundColor{0.16f, 0.18f, 0.22f, 1.f};

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    // The camera tagged "MainCamera", else the first camera enabled; null when none is.
    static Camera* main();
    static const std::vector<Camera*>& live();

    // The frame the camera draws into; the render system sets it from its device.
    void setPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return float(pixelWidth_) / float(pixelHeight_); }
    float viewHeight() const {
        const float a = aspect();
        return minAspect > 0.f && a > 0.f && a < minAspect ? 2.f * orthographicSize * minAspect / a
                                                           : 2.f * orthographicSize;
    }
    float viewWidth() const { return viewHeight() * aspect(); }
    // Frame pixels per world unit, the same on both axes.
    float pixelsPerUnit() const;

    Vec2 viewCenter() const;
    WorldRect viewRect() const;
    bool sees(const WorldRect& bounds) const { return viewRect().intersects(bounds); }

    // A screen point (z: distance in front of the camera) to a world point; z = 0 gives a
    // point in the camera's own depth plane.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // A world point to frame pixels; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec2 screenToWorld(Vec2 screen) const { return screenToWorldPoint(Vec3(screen, 0.f)).xy(); }
    Vec2 worldToScreen(Vec2 world) const { return worldToScreenPoint(Vec3(world, 0.f)).xy(); }
    // The same mapping as an affine matrix, for renderers.
    Affine2 worldToScreenMatrix() const;

    // Set by the camera shake during the late phase of each frame; zero at rest.
    void setShakeOffset(Vec2 offset) { shakeOffset_ = offset; }
    Vec2 shakeOffset() const { return shakeOffset_; }

    static void describe(TypeBuilder<Camera>& t);

private:
    void unlist();

    int pixelWidth_ = kDefaultPixelWidth;
    int pixelHeight_ = kDefaultPixelHeight;
    Vec2 shakeOffset_{};
    bool listed_ = false;
};

}  // namespace engine
