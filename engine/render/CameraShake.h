#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ShakePreset.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Shakes the view of the camera on the same object by an ordered list of presets. The
// offset is worked out in the late phase of every frame (the render system calls
// advance) and handed to the camera as its shake offset: the camera object itself never
// moves, so it is back at rest the moment the shake ends. Shakes that overlap add up,
// never beyond the strongest of them.
//
// The path of a shake comes from a generator of its own, seeded the same way on every
// run: shaking never draws from the game's random numbers.
class CameraShake : public Component {
public:
    std::vector<ShakePreset> presets;

    ~CameraShake() override;
    void onEnable() override;
    void onDisable() override;

    // Plays presets[index]; an index outside the list plays entry 0 (one log line), an
    // empty list plays nothing.
    void play(int index);
    // The first preset of that name; an unknown name logs and plays nothing.
    void play(std::string_view name);
    void shake(const ShakePreset& preset);
    void stop();
    bool isShaking() const { return !active_.empty(); }

    // Moves the shakes on by dt scaled seconds and sets the camera's offset.
    void advance(float dt);
    Vec2 offset() const { return offset_; }

    // Four entries for the usual uses: a hit, a gun shot, a small and a large explosion.
    static std::vector<ShakePreset> defaultPresets();
    static const std::vector<CameraShake*>& live();
    static void describe(TypeBuilder<CameraShake>& t);

private:
    struct Active {
        ShakePreset preset;
        float elapsed = 0.f;
        Vec2 from{}, to{};     // directions of the current step, unit length
        float stepLeft = 0.f;  // seconds until the next change of direction
    };
    Vec2 randomDirection();
    void unlist();
    Camera* camera();

    std::vector<Active> active_;
    Vec2 offset_{};
    Ref<Camera> camera_;
    uint64_t rngState_ = 0x9E3779B97F4A7C15ull;
    bool listed_ = false;
};

}  // namespace engine
