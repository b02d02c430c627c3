#pragma once
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

// A plain holder of line nodes for level tooling; it has no behaviour.
class Polyline : public engine::Component {
public:
    std::vector<engine::Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};

    static void describe(engine::TypeBuilder<Polyline>& t) { t.field("nodes", &Polyline::nodes); }
};

}  // namespace game
