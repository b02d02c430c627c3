#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class GameObject;
class TweenManager;

// The tweens of one scene object: its transform, and the colour, UI rectangle or text of
// the first component on it that implements TweenableColor, TweenableRect or
// TweenableText. A short-lived helper: make it, start tweens, let it go.
//
//     ObjectTweens(box).localMoveX(-1200.f, 5.f).setEase(Ease::Linear);
//
// Every tween made here is bound to the object's handle (or the component's), so it runs
// whether the object is active or not and stops, untouched, once it is destroyed; the
// getters and setters look the object up on each call and never keep a pointer. Tweens
// of different properties (or axes) of one object run side by side. Where the object has
// no component for a colour, rectangle or text tween, the call is logged and gives a
// tween that is already killed, so chained settings stay harmless.
//
// Rotations are Euler angles in degrees. The world rotation drives the world angle about
// z and the local angles about x and y (the game never turns a parent about x or y).
class ObjectTweens {
public:
    ObjectTweens(TweenManager& tweens, GameObject& object);
    // With the object's runtime's manager.
    explicit ObjectTweens(GameObject& object);

    // --- position ----------------------------------------------------------------------
    ValueTween<Vec3>& move(Vec3 to, float duration);  // world
    ValueTween<float>& moveX(float x, float duration);
    ValueTween<float>& moveY(float y, float duration);
    ValueTween<float>& moveZ(float z, float duration);
    ValueTween<Vec3>& localMove(Vec3 to, float duration);
    ValueTween<float>& localMoveX(float x, float duration);
    ValueTween<float>& localMoveY(float y, float duration);
    ValueTween<float>& localMoveZ(float z, float duration);

    // --- rotation and scale (by the shortest way, per axis) -----------------------------
    ValueTween<Vec3>& rotate(Vec3 euler, float duration);  // world
    ValueTween<Vec3>& localRotate(Vec3 euler, float duration);
    ValueTween<Vec3>& scale(Vec3 to, float duration);  // local scale
    ValueTween<Vec3>& scale(float to, float duration);
    // From `from` to the scale it has now; `from` shows at once (also during a delay).
    ValueTween<Vec3>& scaleFrom(Vec3 from, float duration);

    // --- shakes about the value at the start, ending exactly on it ----------------------
    ShakeTween& shakeScale(float duration, ShakeOptions options = {});
    ShakeTween& shakePosition(float duration, ShakeOptions options = {});  // local position

    // --- colour (TweenableColor) ---------------------------------------------------------
    ValueTween<float>& fade(float alpha, float duration);
    ValueTween<float>& fadeFrom(float alpha, float duration);
    ValueTween<Color>& color(Color to, float duration);

    // --- UI rectangle (TweenableRect) ----------------------------------------------------
    ValueTween<Vec2>& size(Vec2 to, float duration);
    ValueTween<Vec2>& anchorPos(Vec2 to, float duration);
    ValueTween<float>& anchorPosX(float x, float duration);
    ValueTween<float>& anchorPosY(float y, float duration);

    // --- text (TweenableText) ------------------------------------------------------------
    // Reveals endText over the text shown when the delay is over.
    TextTween& text(std::string endText, float duration, TextOptions options = {});
    TextTween& count(long long from, long long to, float duration, TextOptions options = {});

    // --- all of the object's tweens ------------------------------------------------------
    int killAll(bool complete = false);
    int tweenCount() const;

private:
    template <typename T>
    ValueTween<T>& deadValueTween(const char* what);
    TextTween& deadTextTween();

    TweenManager& tweens_;
    GameObject& object_;
};

}  // namespace engine
