#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace uitest {

// A runtime wired as the app wires it (input, UI, then rendering), with a main camera at
// z = -10 and a root "UICanvas". With a frame size it draws offscreen.
class UiScene {
public:
    explicit UiScene(int width = 0, int height = 0) {
        engine::Log::setEcho(false);
        engine::Log::clear();
        input = &rt.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        ui = &engine::UiSystem::install(rt);
        if (width > 0) {
            render = &rt.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                         engine::OffscreenDevice::create(width, height));
            render->setDrawEveryFrame(false);
        }
        engine::GameObject& cam = rt.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        camera = &cam.addComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::black();
        if (width > 0) camera->setPixelSize(width, height);
        canvasObject = &rt.createObject("UICanvas");
        canvas = &canvasObject->addComponent<engine::Canvas>();
    }
    ~UiScene() { engine::Log::setEcho(true); }

    // A UI object with a rect: pinned at the canvas centre (or the given anchors).
    engine::GameObject& element(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f},
                                engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& o = rt.createObject(name, parent ? parent : canvasObject);
        auto& r = o.addComponent<engine::UiRect>();
        r.anchorMin = r.anchorMax = anchor;
        r.pivot = pivot;
        r.sizeDelta = size;
        r.setAnchoredPosition(position);
        return o;
    }
    engine::UiImage& image(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color = engine::Color::white()) {
        auto& img = element(name, parent, position, size).addComponent<engine::UiImage>();
        img.color = color;
        return img;
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
    }
    // Draws the scene as it stands (after a frame's layout) and reads it back.
    engine::PixelBuffer draw() {
        engine::PixelBuffer out;
        engine::UiSystem::layoutNow(rt);
        render->drawFrame(rt);
        render->device()->readPixels(out);
        return out;
    }
    // World point to frame pixels, through the scene's camera.
    engine::Vec2 toScreen(engine::Vec2 world) const { return camera->worldToScreen(world); }

    // Plays a click (press on one frame, release on the next) at a world point, starting
    // on the next frame.
    void clickAt(engine::Vec2 world) {
        long long f = rt.time().frameCount + 1;
        std::string s = std::to_string(f) + " down " + std::to_string(world.x) + " " + std::to_string(world.y) +
                        "\n" + std::to_string(f + 1) + " up " + std::to_string(world.x) + " " +
                        std::to_string(world.y) + "\n";
        script(s);
        frames(3);
    }
    void script(const std::string& text) {
        input->setScript(engine::ScriptedInput::parse(text),
                         [this](engine::Vec2 w) { return camera->worldToScreen(w); });
    }

    engine::Runtime rt;
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
