#pragma once
#include <optional>
#include <string_view>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/physics/CastHit.h"

namespace engine {
class Collider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Enemy;

// The gun's projectile. The physics engine does not move it: every frame it moves itself in
// a straight line, probes a small circle just ahead and reacts to the one collider found
// there by its tag. Hard surfaces reflect it, a limited number of times; it passes through
// figures and kills them; it sets off bombs, cuts ropes, damages glass and trips switches.
// It stops where it is once its reflections are spent (gone 1 s later) or once its picture
// leaves the view (gone 3 s later).
//
// A frame's move (1.25 units at 75 units per second) is longer than many walls are thick, so
// what turns or stops it is met by sweeping the probe along the move: the bullet goes only as
// far as the first such surface and bounces off it there. Figures, ropes and the rest are
// still found by the one probe at the end of the move, so a figure is pushed once a frame.
// A frame reacts to one collider at most.
class Bullet : public engine::Component {
public:
    static constexpr float kArmingSeconds = 0.1f;      // until then the shooter is left alone
    static constexpr float kProbeAhead = 0.1f;         // times movingDir, in front of the bullet
    static constexpr float kCastBack = 0.25f;          // times movingDir, behind the bounce point
    static constexpr float kCastDistance = 1.f;        // units
    static constexpr float kSpentLifetime = 1.f;       // seconds a stopped bullet rests
    static constexpr float kOutOfViewLifetime = 3.f;
    static constexpr int kWallShakeOneIn = 5;          // a wall hit shakes the camera 1 time in 5

    engine::Ref<engine::SpriteRenderer> bullet;             // out of every view: the bullet stops
    engine::ObjectHandle characterTrans{};                   // the part that moves
    engine::Ref<engine::SpriteRenderer> characterSpRender;  // half its sprite's width: probe radius
    engine::Vec2 movingDir{0.f, 1.f};  // direction of flight times power
    float speed = 50.f;                // distance per second per unit of movingDir
    float power = 1.5f;                // length of movingDir after a bounce; scales every push
    int NumberOfLive = 3;              // reflecting hits left
    bool active = false;               // true 0.1 s after start

    // movingDir = value * power. The weapon calls it right after creating the bullet.
    void setMovingDir(engine::Vec2 value);
    // The bounce at playerPos (the position after this frame's move): one reflection spent;
    // with some left, movingDir turns off the surface found by a short circle cast. The
    // bullet's own flight bounces off the surface its sweep met instead (bounceOff).
    void Reflect(engine::Vec2 playerPos);
    // A push of strength k: the force (P + movingDir * k), P the bullet object's own world
    // position, at the moving part's position. The collider form pushes the rigid body on
    // the collider's own object, and nothing when it has none.
    void AddForce(engine::RigidBody2D* body, float strength);
    void AddForce(engine::Collider2D* collider, float strength);

    float probeRadius() const { return radius_; }
    bool stopped() const { return stopped_; }

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<Bullet>& t);

private:
    engine::Routine arm();
    // True for what turns or stops the bullet (walls, terrain, switches, wood with a picture,
    // bombs, protecting accessories once armed): the colliders the sweep looks for.
    bool isHardSurface(const engine::Collider2D& collider) const;
    // The first hard surface the probe meets moving by `step` from where it is now.
    std::optional<engine::CastHit> sweep(engine::Vec2 from, engine::Vec2 step) const;
    void freeLiftPart(engine::GameObject& hitObject);
    // `surfaceNormal` is the normal the sweep found; (0, 0) for what the end probe found.
    void react(engine::Collider2D& hit, engine::Vec2 p, engine::Vec2 surfaceNormal);
    void hitHead(engine::Collider2D& hit, engine::Vec2 p, bool pushHeadObject);
    void hitFigurePart(engine::Collider2D& hit, engine::Vec2 p);
    // One reflection spent; with some left, movingDir turns off the surface of normal n
    // (unchanged in direction, length power, when n is (0, 0)).
    void bounceOff(engine::Vec2 n);
    // The first surface a short circle cast from just behind p meets along movingDir: its
    // normal, or (0, 0) when it meets nothing.
    engine::Vec2 castNormal(engine::Vec2 p) const;
    void bounceOffWearer(engine::Vec2 p, engine::Vec2 accessoryNormal);
    void turnPicture();
    // Freezes the bullet for good and asks for its end `lifetime` seconds from now.
    void stop(float lifetime);
    void playSound(std::string_view name) const;
    float readProbeRadius() const;

    float radius_ = 0.f;
    bool stopped_ = false;
};

}  // namespace game
