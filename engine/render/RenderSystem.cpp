/*
 * Draws the scene of a runtime once per render phase and keeps cameras and shakes up to date in
 * the late phase. drawFrame() first walks the object tree to record each active object's world
 * matrix and place in the tree, then filters the listed renderers against those records and the
 * camera's view, sorts the rest and draws them. The walk must come first, because the later steps
 * look objects up by the slot of their handle. Presenting, screenshots and window events are left
 * to onPhase().
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowDevice.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}

RenderSystem::~RenderSystem() = default;

// The old device is destroyed by this assignment, after the new one was built, so for a moment
// both exist and count towards RenderDevice::kMaxDevices. Null switches to headless play.
void RenderSystem::setDevice(std::unique_ptr<RenderDevice> device) { device_ = std::move(device); }

bool RenderSystem::quitRequested() const {
    // The cast gives null both without a device and with an offscreen one, and neither can ask to
    // quit.
    auto* w = dynamic_cast<WindowDevice*>(device_.get());
    return w && w->quitRequested();
}

void RenderSystem::advanceShakes(float dt) {
    // A copy: the list is not to change under the loop, whatever a shake touches.
    auto list = CameraShake::live();
    for (CameraShake* s : list) s->advance(dt);
}

void RenderSystem::onPhase(FramePhase phase, Runtime& runtime) {
    if (phase == FramePhase::Late) {
        // Every frame, drawn or not: the UI layout and touch conversions read the frame size.
        if (device_)
            for (Camera* c : Camera::live()) c->setPixelSize(device_->width(), device_->height());
        advanceShakes(runtime.time().deltaTime);
        return;
    }
    if (phase != FramePhase::Render || !device_) return;
    // A requested screenshot forces this one frame to be drawn even when drawing is off.
    if (!drawEveryFrame_ && screenshotPath_.empty()) return;
    drawFrame(runtime);
    if (!screenshotPath_.empty()) {
        if (!device_->saveScreenshot(screenshotPath_)) Log::line("screenshot not written: " + screenshotPath_);
        // Cleared on failure as well, so a path that cannot be written is tried once and not on
        // every frame.
        screenshotPath_.clear();
    }
    device_->present();
    if (auto* w = dynamic_cast<WindowDevice*>(device_.get())) w->pumpEvents(eventSink_);
}

// Visits the tree depth first with a stack of its own. For roots A (with children B and C) and D,
// the order numbers are A 0, B 1, C 2, D 3. Children and roots are pushed in reverse so that the
// first one is popped first.
void RenderSystem::walk(Runtime& runtime) {
    // A new stamp makes all records of earlier walks stale without clearing the arrays. Fresh
    // entries hold 0, while the first walk uses 1.
    ++walkStamp_;
    uint32_t order = 0;
    struct Frame {
        GameObject* object;
        Affine2 world;
    };
    std::vector<Frame> stack;
    const auto& roots = runtime.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* r = runtime.get(*it)) stack.push_back({r, r->transform().localMatrix()});
    while (!stack.empty()) {
        // Taken by value, because the pushes below may reallocate the stack.
        Frame f = stack.back();
        stack.pop_back();
        // The children are not pushed either, so the whole subtree keeps an old stamp and is not
        // drawn.
        if (!f.object->activeInHierarchy()) continue;
        size_t slot = f.object->handle().index;
        if (slot >= seenStamp_.size()) {
            // At least doubles, to keep resizes rare: slot 9 with 4 entries gives 10, slot 16 with
            // 16 entries gives 32.
            size_t n = std::max(slot + 1, seenStamp_.size() * 2);
            seenStamp_.resize(n, 0);
            treeOrder_.resize(n, 0);
            worldOf_.resize(n);
        }
        seenStamp_[slot] = walkStamp_;
        treeOrder_[slot] = order++;
        worldOf_[slot] = f.world;
        const auto& kids = f.object->childHandles();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k)
            if (GameObject* c = runtime.get(*k)) stack.push_back({c, f.world * c->transform().localMatrix()});
    }
}

RenderSystem::Stats RenderSystem::drawFrame(Runtime& runtime) {
    stats_ = {};
    if (!device_ || !device_->renderer()) return stats_;
    // Repeated from the late phase because drawFrame() can be called on its own, and the context
    // below reads the camera's mapping.
    for (Camera* c : Camera::live()) c->setPixelSize(device_->width(), device_->height());
    Camera* camera = Camera::main();
    if (!camera) {
        if (!noCameraReported_) Log::line("no camera in the scene: the frame stays empty");
        // Logs once for each stretch of frames without a camera; finding one arms the message
        // again.
        noCameraReported_ = true;
        device_->clear(Color::black());
        return stats_;
    }
    noCameraReported_ = false;
    device_->clear(camera->backgroundColor);

    walk(runtime);
    RenderContext context(*device_, *camera);
    const WorldRect view = context.view();
    items_.clear();
    for (Renderer* r : Renderer::live()) {
        // The list of live renderers spans all runtimes, and slots of another runtime would index
        // the wrong records here.
        if (&r->runtime() != &runtime || !r->enabled()) continue;
        size_t slot = r->gameObject().handle().index;
        if (slot >= seenStamp_.size() || seenStamp_[slot] != walkStamp_) continue;
        ++stats_.listed;
        const Affine2& world = worldOf_[slot];
        if (!r->boundsFor(world).intersects(view)) {
            ++stats_.culled;
            continue;
        }
        // The pointer into worldOf_ holds until the next walk, the only place that resizes the
        // array.
        items_.push_back({r, treeOrder_[slot], &world});
    }
    // Layer outranks order: layer 0 with order 5 is drawn before, and so beneath, layer 1 with
    // order 0. Components on the same object share a tree order and fall through to serial().
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.treeOrder != b.treeOrder) return a.treeOrder < b.treeOrder;
        return a.renderer->serial() < b.renderer->serial();
    });
    for (const Item& it : items_) {
        it.renderer->draw(context, *it.world);
        ++stats_.drawn;
    }
    stats_.drawCalls = context.drawCalls();
    return stats_;
}

}  // namespace engine
