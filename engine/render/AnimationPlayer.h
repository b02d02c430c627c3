#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/EventList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/AnimationClip.h"

namespace engine {

template <typename T>
class TypeBuilder;
class AnimatedAlpha;
class SpriteRenderer;

// Plays named clips on its object and the objects below it, one clip at a time, in its
// frame update (scaled time, or unscaled with unscaledTime for dialogs shown while the
// game is paused). A clip that is not looping stops on its last frame, then its end
// listeners run: the file-wired onEnd calls, then the code's callback.
//
// Targets are found by path when a clip starts, not while it plays; a target destroyed
// meanwhile is skipped.
class AnimationPlayer : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;     // played when enabled if playAutomatically
    bool playAutomatically = false;
    bool unscaledTime = false;
    EventList onEnd;

    void onEnable() override;
    void update() override;

    void addClip(AnimationClip clip);
    const AnimationClip* clip(std::string_view name) const;
    // False (one log line) for an unknown clip.
    bool play(std::string_view name);
    void playByName(std::string name) { play(name); }
    void stop();
    // Jumps the playing clip to its end (end listeners run).
    void complete();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;
    const std::string& currentClip() const;
    float time() const { return time_; }

    // Called with the clip's name when a clip that is not looping reaches its end.
    void setEndCallback(std::function<void(const std::string&)> callback) { endCallback_ = std::move(callback); }

    // Moves the clip on by dt seconds and writes its values.
    void advance(float dt);

    static void describe(TypeBuilder<AnimationPlayer>& t);

private:
    struct Bound {
        ObjectHandle object;
        uint64_t componentSerial = 0;  // the alpha or sprite target, checked before use
        AnimatedAlpha* alpha = nullptr;
        SpriteRenderer* sprite = nullptr;
    };
    void bind();
    void sample(float t);
    void finish();

    int playing_ = -1;  // index into clips
    float time_ = 0.f;
    std::vector<Bound> bound_;  // one per track of the playing clip
    std::function<void(const std::string&)> endCallback_;
};

}  // namespace engine
