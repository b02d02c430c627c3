/*
 * Simulates an advertising network in memory, with timers in place of real loading and playback.
 * create gives an id, load starts a countdown, advance finishes it as Loaded or FailedToLoad, and
 * show then opens a full-screen advert until close. Outcomes reach the owner through notices,
 * which may call back into the network, so the code changes state before it notifies and looks
 * adverts up again by id afterwards. destroy only marks an advert; the end of advance frees it.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
LocalAdNetwork*& currentNetwork() {
    static LocalAdNetwork* network = nullptr;
    return network;
}

// Notices are copied before they run: a notice may destroy or reconfigure its advert.
template <typename F, typename... A>
void notify(const F& notice, A&&... args) {
    if (notice) {
        F copy = notice;
        copy(std::forward<A>(args)...);
    }
}
}  // namespace

struct LocalAdNetwork::Ad {
    AdId id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdNotices notices;
    AdState state = AdState::Idle;
    float loadLeft = 0.f;
    float videoLeft = 0.f;
    bool visible = false;
    // Keeps the reward to one per load: advance sets it before notifying, and load clears it.
    bool rewardGiven = false;
};

LocalAdNetwork::LocalAdNetwork() {
    // The first network made becomes the current one and later ones leave it alone. When it is
    // destroyed current() returns null, even if another network still exists.
    if (!currentNetwork()) currentNetwork() = this;
}

LocalAdNetwork::~LocalAdNetwork() {
    if (currentNetwork() == this) currentNetwork() = nullptr;
}

LocalAdNetwork* LocalAdNetwork::current() { return currentNetwork(); }

void LocalAdNetwork::initialize(const std::string& applicationId) {
    applicationId_ = applicationId.empty() ? "local" : applicationId;
}

bool LocalAdNetwork::isTestUnit(const std::string& unitId) const {
    return std::find(testUnits_.begin(), testUnits_.end(), unitId) != testUnits_.end();
}

LocalAdNetwork::AdId LocalAdNetwork::create(AdFormat format, const std::string& unitId, AdNotices notices) {
    auto ad = std::make_unique<Ad>();
    ad->id = nextId_++;
    ad->format = format;
    ad->unitId = unitId;
    ad->notices = std::move(notices);
    AdId id = ad->id;
    // Adverts are held by pointer, so an Ad stays where it is when a notice creates more and the
    // vector grows.
    ads_.push_back(std::move(ad));
    return id;
}

LocalAdNetwork::Ad* LocalAdNetwork::find(AdId id) {
    // A destroyed advert still in the list is reported as absent, so every call made through find
    // treats it like an unknown id.
    for (auto& ad : ads_)
        if (ad->id == id) return ad->state == AdState::Destroyed ? nullptr : ad.get();
    return nullptr;
}

const LocalAdNetwork::Ad* LocalAdNetwork::find(AdId id) const {
    return const_cast<LocalAdNetwork*>(this)->find(id);
}

void LocalAdNetwork::setNotices(AdId id, AdNotices notices) {
    if (Ad* ad = find(id)) ad->notices = std::move(notices);
}

void LocalAdNetwork::load(AdId id) {
    Ad* ad = find(id);
    if (!ad) return;
    if (ad->state == AdState::Showing) return;  // a showing advert keeps its content
    loads_.push_back({ad->unitId, ad->format});
    // Loading again is allowed from any state but Showing and restarts the countdown. No notice is
    // sent from here: even with a load time of zero the result comes in the next advance.
    ad->state = AdState::Loading;
    ad->loadLeft = settings_.loadSeconds;
    ad->rewardGiven = false;
}

bool LocalAdNetwork::show(AdId id) {
    Ad* ad = find(id);
    if (!ad) return false;
    if (ad->format == AdFormat::Banner) {
        // A banner may be shown before it has loaded; the wish is remembered and isVisible turns
        // true once the state is Loaded.
        ad->visible = true;
        return true;
    }
    // A full-screen advert needs a fresh load for each showing, because close leaves it Closed and
    // not Loaded.
    if (ad->state != AdState::Loaded) return false;
    if (showingOverlay()) return false;  // one full-screen advert at a time
    ad->state = AdState::Showing;
    ad->visible = true;
    ad->videoLeft = ad->format == AdFormat::RewardedVideo ? settings_.videoSeconds : 0.f;
    notify(ad->notices.opening);
    return true;
}

void LocalAdNetwork::hide(AdId id) {
    if (Ad* ad = find(id); ad && ad->format == AdFormat::Banner) ad->visible = false;
}

void LocalAdNetwork::destroy(AdId id) {
    if (Ad* ad = find(id)) {
        // The object stays in the list because this may be called from a notice while advance is
        // walking it.
        ad->state = AdState::Destroyed;
        ad->visible = false;
        ad->notices = {};
    }
}

void LocalAdNetwork::close(AdId id) {
    Ad* ad = find(id);
    if (!ad || ad->state != AdState::Showing) return;
    // The state changes first, so a closed notice can load this advert again or show another one
    // at once.
    ad->state = AdState::Closed;
    ad->visible = false;
    notify(ad->notices.closed);
}

LocalAdNetwork::AdState LocalAdNetwork::state(AdId id) const {
    const Ad* ad = find(id);
    // An unknown id and a destroyed advert give the same answer.
    return ad ? ad->state : AdState::Destroyed;
}

bool LocalAdNetwork::isVisible(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->visible && (ad->format != AdFormat::Banner || ad->state == AdState::Loaded);
}

float LocalAdNetwork::videoSecondsLeft(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->state == AdState::Showing ? ad->videoLeft : 0.f;
}

std::optional<LocalAdNetwork::AdId> LocalAdNetwork::showingOverlay() const {
    for (const auto& ad : ads_)
        if (ad->state == AdState::Showing) return ad->id;
    return std::nullopt;
}

std::optional<LocalAdNetwork::AdId> LocalAdNetwork::visibleBanner() const {
    for (const auto& ad : ads_)
        if (ad->format == AdFormat::Banner && isVisible(ad->id)) return ad->id;
    return std::nullopt;
}

std::string LocalAdNetwork::unitOf(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->unitId : std::string();
}

AdFormat LocalAdNetwork::formatOf(AdId id) const {
    const Ad* ad = find(id);
    // Banner is also the answer for an unknown id, so it does not prove that the advert exists.
    return ad ? ad->format : AdFormat::Banner;
}

// The phase is ignored: each call takes the full frame time off the timers, so calls for two
// phases in one frame would run them at double speed.
void LocalAdNetwork::onPhase(FramePhase, Runtime& runtime) { advance(runtime.time().unscaledDeltaTime); }

void LocalAdNetwork::advance(float seconds) {
    // Walk by id, not by reference: a notice may create or destroy adverts.
    std::vector<AdId> ids;
    ids.reserve(ads_.size());
    for (const auto& ad : ads_) ids.push_back(ad->id);
    // The ids are fixed before the first notice runs, so an advert created by a notice starts
    // counting in the next call.
    for (AdId id : ids) {
        Ad* ad = find(id);
        if (!ad) continue;
        if (ad->state == AdState::Loading) {
            ad->loadLeft -= seconds;
            if (ad->loadLeft > 0.f) continue;
            if (!initialized() || settings_.failLoads) {
                ad->state = AdState::FailedToLoad;
                std::string reason = initialized() ? "no fill" : "advertising network not initialised";
                Log::line("advert " + ad->unitId + " failed to load: " + reason);
                notify(ad->notices.failedToLoad, reason);
            } else {
                ad->state = AdState::Loaded;
                notify(ad->notices.loaded);
            }
        } else if (ad->state == AdState::Showing && ad->format == AdFormat::RewardedVideo && !ad->rewardGiven) {
            ad->videoLeft -= seconds;
            // With a 5 second video and steps of 2 seconds the rest goes 3, 1, -1, and the reward
            // comes on the third step. Closing earlier stops the count, so no reward is given.
            if (ad->videoLeft > 0.f) continue;
            ad->videoLeft = 0.f;
            ad->rewardGiven = true;
            notify(ad->notices.rewarded);
            // Closes by id, not through ad, since the rewarded notice may have closed or destroyed
            // the advert; close then does nothing.
            if (settings_.closeVideoWhenWatched) close(id);
        }
    }
    // Destroyed adverts are kept only as long as a walk above might still look them up.
    std::erase_if(ads_, [](const std::unique_ptr<Ad>& ad) { return ad->state == AdState::Destroyed; });
}

}  // namespace engine
