#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/ColliderDef.h"
#include "engine/physics/ColliderShapeBuilder.h"
#include "engine/physics/ShapeMass.h"

namespace engine {

// Checked shapes by collider geometry. Every copy of a template builds the same colliders
// in its bodies' spaces (every figure of a level, every retry), and checking and splitting
// them costs more than Box2D's own fixture creation; the shapes are worked out once and
// reused. The geometry is compared bit for bit, so a reused entry is exactly what building
// again would give. Refused shapes are not kept: they are built (and reported) each time.
class ColliderShapeCache {
public:
    struct Entry {
        BuiltShapes shapes;
        std::vector<std::string> notes;  // pieces left out, logged with every build
        ShapeMass solidMass;             // of the shapes at unit density
    };

    // The shapes of def's geometry, or null (with *error set) when they are refused.
    const Entry* shapesFor(const ColliderDef& def, std::string* error);

private:
    // Everything of a definition that shapes depend on.
    struct Key {
        ColliderShape shape;
        CapsuleDirection direction;
        bool loop;
        Vec2 offset, size;
        float boxAngle, radius;
        ColliderPose pose;
        std::vector<Vec2> points;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct KeyEqual {
        bool operator()(const Key& a, const Key& b) const;
    };

    // A few levels' worth; then it starts over.
    static constexpr size_t kMaxEntries = 1024;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
};

}  // namespace engine
