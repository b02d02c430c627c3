#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;

// Draws what the local services put on screen over the game: the advert banner strip, a
// full-screen advert (a rewarded video with its countdown and close button), and the
// leaderboard list. Each is a UI tree of its own canvas, kept across scene loads, built
// when the service shows something and removed when it stops.
class ServiceOverlay : public FrameSystem {
public:
    static constexpr int kSortingOrder = 1000;  // above every game canvas

    void onPhase(FramePhase phase, Runtime& runtime) override;

    GameObject* advertOverlay(Runtime& runtime) const;
    GameObject* leaderboardOverlay(Runtime& runtime) const;

private:
    void syncBanner(Runtime& runtime);
    void syncAdvert(Runtime& runtime);
    void syncLeaderboard(Runtime& runtime);

    ObjectHandle banner_{};
    ObjectHandle advert_{};
    int advertId_ = 0;
    ObjectHandle board_{};
};

}  // namespace engine
