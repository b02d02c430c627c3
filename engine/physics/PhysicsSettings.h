#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine::physics {

// The fixed step, in scaled seconds: physics advances only in whole steps of this length.
inline constexpr float kFixedStep = 0.02f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
inline constexpr Vec2 kDefaultGravity{0.f, -9.81f};  // units/s², times each body's gravity scale

// A long frame runs at most this many steps; the rest of its time is dropped (with a log
// line) so a hitch cannot snowball into ever longer frames. 1/3 s (the frame cap) is 17.
inline constexpr int kMaxStepsPerAdvance = 20;

inline constexpr float kDefaultMass = 1.f;           // kg; the shapes never decide a body's mass
inline constexpr float kDefaultLinearDrag = 0.f;     // 1/s
inline constexpr float kDefaultAngularDrag = 0.05f;  // 1/s
inline constexpr float kDefaultFriction = 0.4f;
inline constexpr float kDefaultRestitution = 0.f;

// Layers are 0..31. Queries skip the "ignore queries" layer unless a mask names it.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreQueriesLayer = 2;
inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultQueryMask = kAllLayers & ~(1u << kIgnoreQueriesLayer);

// Shape limits checked before anything reaches Box2D (whose assertions abort the process).
inline constexpr int kMaxPolygonVertices = 8;    // Box2D's b2_maxPolygonVertices
inline constexpr float kMinPolygonArea = 1e-4f;  // units²; smaller pieces are slivers
inline constexpr float kMinRadius = 0.005f;      // units; Box2D's linear slop
inline constexpr float kMinEdgeLength = 0.005f;  // units; shorter segments are dropped

}  // namespace engine::physics
