/*
 * Converts between world units and frame pixels for an orthographic view, and keeps a shared list
 * of the enabled cameras. The point conversions, the view rectangle and the matrix all start from
 * pixelsPerUnit and viewCenter, so they agree with each other and all follow a shake. onEnable
 * adds a camera to the list; onDisable and the destructor take it out through unlist.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
constexpr float kMinOrthographicSize = 1e-3f;
}  // namespace

Camera::~Camera() { unlist(); }

void Camera::onEnable() {
    if (!listed_) {
        cameras().push_back(this);
        listed_ = true;
    }
}

void Camera::onDisable() {
    unlist();
    shakeOffset_ = {};
}

void Camera::unlist() {
    // The destructor can run this after onDisable already has, so an unlisted camera returns at
    // once.
    if (!listed_) return;
    auto& v = cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listed_ = false;
}

// This is the list itself, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::live() { return cameras(); }

Camera* Camera::main() {
    const auto& v = cameras();
    if (v.size() == 1) return v.front();
    for (Camera* c : v)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return v.empty() ? nullptr : v.front();
}

void Camera::setPixelSize(int width, int height) {
    // A bad size keeps the previous one, so aspect() never divides by a zero height.
    if (width <= 0 || height <= 0) {
        Log::line("camera frame size ignored: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
}

// With the default 1280 pixel height and orthographicSize 80/9 this is 1280 / 17.78 = 72. The
// floor on h keeps the result finite for a zero, negative or NaN size.
float Camera::pixelsPerUnit() const {
    float h = viewHeight();
    if (!(h > 2.f * kMinOrthographicSize)) h = 2.f * kMinOrthographicSize;  // also NaN
    return float(pixelHeight_) / h;
}

Vec2 Camera::viewCenter() const { return transform().position().xy() + shakeOffset_; }

WorldRect Camera::viewRect() const {
    float ppu = pixelsPerUnit();
    return WorldRect::centered(viewCenter(), {pixelWidth_ / ppu, pixelHeight_ / ppu});
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    Vec2 c = viewCenter();
    float x = c.x + (screen.x - pixelWidth_ * 0.5f) / ppu;
    // Screen y grows downwards and world y upwards, hence the minus; worldToScreenPoint flips it
    // back.
    float y = c.y - (screen.y - pixelHeight_ * 0.5f) / ppu;
    return {x, y, transform().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec2 c = viewCenter();
    float x = (world.x - c.x) * ppu + pixelWidth_ * 0.5f;
    float y = (c.y - world.y) * ppu + pixelHeight_ * 0.5f;
    return {x, y, world.z - transform().position().z};
}

// Must give the same x and y as worldToScreenPoint. At 72 pixels per unit, a 720x1280 frame and a
// view centred on the origin, (1, 2) lands on (432, 496).
Affine2 Camera::worldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    Vec2 c = viewCenter();
    Affine2 m;
    m.a = ppu;
    m.b = 0.f;
    m.c = 0.f;
    m.d = -ppu;
    m.tx = -c.x * ppu + pixelWidth_ * 0.5f;
    m.ty = c.y * ppu + pixelHeight_ * 0.5f;
    return m;
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("minAspect", &Camera::minAspect)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
