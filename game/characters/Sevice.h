#pragma once

namespace engine {
struct Collision;
}

namespace game {

// Small shared services. ImpactForce measures how hard a contact hit: the knock thresholds
// of figures (their heath), accessories (3), bombs (6) and glass (20) compare with it.
class Sevice {
public:
    // The sum of the normal impulses (kg·units/s) of every contact point of the collision,
    // over the step in which it was reported; 0 with no contacts (triggers) and for a
    // value that is not finite.
    static float ImpactForce(const engine::Collision& collision);

    // --- Rating ---------------------------------------------------------------------
    // A rating dialog is open: from its first frame until one of its closing paths. The
    // quit question is not offered meanwhile.
    static inline bool isDialogRateShow = false;
};

}  // namespace game
