/*
 * Keeps one banner view alive with the ad network and remembers how far it has got. showBanner()
 * either shows a view that has already loaded or goes through reloadAds() and RequestBanner() to
 * make, show and load one, then attaches notices that move the flags when the network answers.
 * _isLocked means a banner has loaded and is to be reused, while _bannerRequested means a view
 * exists that can be loaded again. destroyBanner() puts all of this back to the start. Calls that
 * need the network do nothing to it when there is none.
 */
#include "game/ads/AdManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ScreenInfo.h"
#include "game/ads/AdSettings.h"
#include "game/core/Const.h"

namespace game {

// A Ref rather than a plain pointer, read through get(), so Instance() can tell when there is no
// manager and make a new one.
engine::Ref<AdManager> AdManager::instance_;

AdManager* AdManager::Instance() {
    if (!engine::Runtime::hasCurrent()) return nullptr;
    if (AdManager* existing = instance_.get()) return existing;
    engine::GameObject& object = engine::Runtime::current().createObject("_Ad Manager");
    object.keepAcrossScenes();
    AdManager& manager = object.addComponent<AdManager>();
    instance_.reset(&manager);
    return &manager;
}

// Settings are loaded first because the test units and AppID passed on below may come from the
// settings file. The test units are handed over whether or not Const::isDebug is set.
void AdManager::init() {
    AdSettings::ensureLoaded();
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    if (!network) {
        engine::Log::line("AdManager: no advertising network in this run");
        return;
    }
    network->setTestUnits({BannerID_Test, PopupID_Test, RewandID_Test});
    network->initialize(AppID);
}

// Returns a reference to the static string itself, so a settings text applied later shows through
// it. The last return covers a value outside the three formats.
const std::string& AdManager::unitFor(engine::AdFormat format) {
    AdSettings::ensureLoaded();
    switch (format) {
        case engine::AdFormat::Banner: return Const::isDebug ? BannerID_Test : BannerID;
        case engine::AdFormat::Interstitial: return Const::isDebug ? PopupID_Test : PopupID;
        case engine::AdFormat::RewardedVideo: return Const::isDebug ? RewandID_Test : RewandID;
    }
    return BannerID;
}

void AdManager::onCreate() {
    // Does not replace a manager that is already registered.
    if (!instance_) instance_.reset(this);
    request = AdRequest{};
}

void AdManager::onDestroy() {
    // A second manager being destroyed must not unregister the one in use.
    if (instance_.get() == this) instance_.reset();
    destroyBanner();
}

void AdManager::showBanner(engine::BannerPosition pos) {
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    if (!network) return;
    // After a successful load, further calls just show the same view; nothing is requested again
    // until destroyBanner() or a failure clears the lock.
    if (_isLocked) {
        if (_bannerView) network->show(*_bannerView);
        engine::Log::line(std::string("_locked : ") + (_isLocked ? "True" : "False"));
        return;
    }
    // Reached with a view that was requested but has not reported a load, such as the one made by
    // the retry: it is loaded again and gets notices this time.
    if (_bannerRequested && _bannerView) {
        network->load(*_bannerView);
    } else {
        reloadAds(pos);
    }
    if (!_bannerView) return;
    // The network keeps the notices and may call them after this manager is gone, so they hold a
    // Ref and check it instead of capturing this.
    engine::Ref<AdManager> self(this);
    engine::AdNotices notices;
    notices.loaded = [self] {
        if (AdManager* m = self.get()) {
            m->_isLocked = true;
            m->_tryReloadAd = false;
        }
    };
    notices.failedToLoad = [self, pos](const std::string&) {
        AdManager* m = self.get();
        if (!m) return;
        m->_bannerRequested = false;
        m->_isLocked = false;
        m->_tryReloadAd = true;
        // The retried banner is a new view without notices: its outcome is not watched.
        m->reloadAds(pos);
    };
    network->setNotices(*_bannerView, std::move(notices));
}

void AdManager::reloadAds(engine::BannerPosition pos) {
    RequestBanner(pos);
    if (engine::LocalAdNetwork* network = engine::LocalAdNetwork::current(); network && _bannerView)
        network->load(*_bannerView);
}

void AdManager::RequestBanner(engine::BannerPosition) {
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    if (!network) return;
    // A view that failed is of no further use; the network forgets it.
    if (_bannerView) network->destroy(*_bannerView);
    // From here _bannerView names the new view, so the old one has to be destroyed before this
    // assignment loses its id.
    _bannerView = network->create(engine::AdFormat::Banner, unitFor(engine::AdFormat::Banner));
    network->show(*_bannerView);  // shown as soon as it has loaded
    _bannerRequested = true;
}

// The view and the lock stay, so the next showBanner() after a successful load shows the same
// banner without a new request.
void AdManager::hideBanner() {
    if (engine::LocalAdNetwork* network = engine::LocalAdNetwork::current(); network && _bannerView)
        network->hide(*_bannerView);
}

void AdManager::destroyBanner() {
    if (engine::LocalAdNetwork* network = engine::LocalAdNetwork::current(); network && _bannerView)
        network->destroy(*_bannerView);
    // The state is cleared even without a network, so the next showBanner() starts with a new
    // view.
    _bannerView.reset();
    _bannerRequested = false;
    _isLocked = false;
    _tryReloadAd = false;
}

// Pixels divided by dots per inch give each side in inches, and Pythagoras gives the diagonal:
// 1080 x 1920 at 480 dpi is 2.25 x 4 inches, about 4.59.
float AdManager::DeviceDiagonalSizeInInches() {
    const float dpi = engine::ScreenInfo::dpi();
    const float w = static_cast<float>(engine::ScreenInfo::width()) / dpi;
    const float h = static_cast<float>(engine::ScreenInfo::height()) / dpi;
    const float inches = std::sqrt(w * w + h * h);
    engine::Log::line("Getting device inches: " + std::to_string(inches));
    return inches;
}

}  // namespace game
