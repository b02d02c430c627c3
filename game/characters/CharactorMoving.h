#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

// Tells whether a figure moved during the last frame; the level waits for still bodies
// before it declares a win.
class CharactorMoving : public engine::Component {
public:
    engine::Vec3 lastPos{0, 0, 0};
    bool isMoving = false;

    ~CharactorMoving() override;

    bool IsMoving() const { return isMoving; }
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Every enabled tracker on an active object of `runtime`. The level asks on every frame
    // while bodies settle; a list kept by the trackers spares it a walk of the scene tree.
    static std::vector<CharactorMoving*> tracked(const engine::Runtime& runtime);

    static void describe(engine::TypeBuilder<CharactorMoving>&) {}

private:
    uint64_t seenStamp_ = 0;  // engine::Transform::lastStamp() when the position was last read
    static inline std::vector<CharactorMoving*> live_;
};

}  // namespace game
