#pragma once
#include <memory>
#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/ads/PopupListener.h"

namespace game {

// The full-screen interstitial, kept loaded and ready: asked for 10 s of game time after
// the component starts, and again at once after each one is closed.
class PopUpAd : public engine::Component {
public:
    static constexpr float kFirstRequestDelay = 10.f;

    std::optional<engine::LocalAdNetwork::AdId> interstitial;
    std::shared_ptr<PopupListener> readyListener;

    void RequestInterstitial();
    // Shows a loaded interstitial, remembering rl; before one has loaded nothing happens
    // and rl is not kept.
    void Show(std::shared_ptr<PopupListener> rl);
    bool isLoaded() const;

    void onStart() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<PopUpAd>&) {}

private:
    engine::Routine requestLater();
};

}  // namespace game
