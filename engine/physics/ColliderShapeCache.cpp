/*
 * Looks up a collider's finished shapes by its geometry and builds them on a miss. shapesFor
 * copies the geometry into a Key, which KeyHash and KeyEqual both read as raw float bits, so equal
 * keys hash alike. A miss goes through the builder, then the mass computation, then into the map.
 */
#include "engine/physics/ColliderShapeCache.h"

#include <bit>
#include <cstdint>

namespace engine {

namespace {

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(uint32_t v) { h = (h ^ v) * 1099511628211ull; }
    void add(float f) { add(bits(f)); }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
};

// Bits rather than ==: 0.f and -0.f make different keys, while a NaN matches an identical NaN and
// can be found again.
bool same(float a, float b) { return bits(a) == bits(b); }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

}  // namespace

size_t ColliderShapeCache::KeyHash::operator()(const Key& k) const {
    Fnv f;
    f.add(static_cast<uint32_t>(k.shape) | static_cast<uint32_t>(k.direction) << 8 | uint32_t{k.loop} << 16);
    f.add(k.offset);
    f.add(k.size);
    f.add(k.boxAngle);
    f.add(k.radius);
    f.add(k.pose.position);
    f.add(k.pose.angle);
    f.add(k.pose.scale);
    for (Vec2 p : k.points) f.add(p);
    return static_cast<size_t>(f.h);
}

bool ColliderShapeCache::KeyEqual::operator()(const Key& a, const Key& b) const {
    if (a.shape != b.shape || a.direction != b.direction || a.loop != b.loop || !same(a.offset, b.offset) ||
        !same(a.size, b.size) || !same(a.boxAngle, b.boxAngle) || !same(a.radius, b.radius) ||
        !same(a.pose.position, b.pose.position) || !same(a.pose.angle, b.pose.angle) ||
        !same(a.pose.scale, b.pose.scale) || a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!same(a.points[i], b.points[i])) return false;
    return true;
}

const ColliderShapeCache::Entry* ColliderShapeCache::shapesFor(const ColliderDef& def, std::string* error) {
    Key key{def.shape, def.direction, def.loop, def.offset, def.size, def.boxAngle, def.radius, def.pose, def.points};
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    Entry entry;
    if (!ColliderShapeBuilder::build(def, entry.shapes, error, &entry.notes)) return nullptr;
    entry.solidMass = ShapeMass::of(entry.shapes);
    // Clearing comes before the insert so the new entry survives it. It destroys every older
    // entry, so a pointer from an earlier call may dangle after a miss; growth alone leaves
    // entries where they are.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    return &entries_.emplace(std::move(key), std::move(entry)).first->second;
}

}  // namespace engine
