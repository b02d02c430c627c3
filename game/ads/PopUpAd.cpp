/*
 * Keeps one interstitial advert on the ad network and passes its notices to whichever listener
 * Show last stored. onStart waits and then calls RequestInterstitial, which replaces the held
 * advert and loads the new one; the closed notice calls it again, so the cycle goes on without a
 * caller.
 */
#include "game/ads/PopUpAd.h"

#include "engine/core/Ref.h"
#include "game/ads/AdManager.h"

namespace game {

void PopUpAd::onStart() { startRoutine(requestLater()); }

engine::Routine PopUpAd::requestLater() {
    co_await engine::WaitSeconds{kFirstRequestDelay};
    RequestInterstitial();
}

void PopUpAd::RequestInterstitial() {
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    if (!network) return;
    if (interstitial) network->destroy(*interstitial);  // the one seen, or one that failed
    // Lets a notice that comes after this component is gone find null instead of a dead pointer.
    engine::Ref<PopUpAd> self(this);
    // Each notice asks the listener of the moment; none set, nobody is told.
    auto tell = [self](void (PopupListener::*what)()) {
        PopUpAd* ad = self.get();
        if (ad && ad->readyListener) {
            // A local copy keeps the listener alive through the call, even if it calls Show and
            // replaces readyListener.
            std::shared_ptr<PopupListener> listener = ad->readyListener;
            ((*listener).*what)();
        }
    };
    engine::AdNotices notices;
    notices.loaded = [tell] { tell(&PopupListener::OnAdLoaded); };
    notices.failedToLoad = [tell](const std::string&) { tell(&PopupListener::OnAdFailedToLoad); };
    notices.opening = [tell] { tell(&PopupListener::OnAdOpening); };
    notices.leavingApplication = [tell] { tell(&PopupListener::OnAdLeavingApplication); };
    notices.closed = [tell, self] {
        // Told first, while interstitial still holds the closed advert; the new request destroys
        // that one.
        tell(&PopupListener::OnAdClosed);
        if (PopUpAd* ad = self.get()) ad->RequestInterstitial();
    };
    interstitial = network->create(engine::AdFormat::Interstitial, AdManager::unitFor(engine::AdFormat::Interstitial),
                                   std::move(notices));
    network->load(*interstitial);
}

void PopUpAd::Show(std::shared_ptr<PopupListener> rl) {
    if (!isLoaded()) return;
    // Set before show() so that the opening notice reaches the new listener.
    readyListener = std::move(rl);
    engine::LocalAdNetwork::current()->show(*interstitial);
}

bool PopUpAd::isLoaded() const {
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    return network && interstitial && network->isLoaded(*interstitial);
}

void PopUpAd::onDestroy() {
    if (engine::LocalAdNetwork* network = engine::LocalAdNetwork::current(); network && interstitial)
        network->destroy(*interstitial);
    interstitial.reset();
}

}  // namespace game
