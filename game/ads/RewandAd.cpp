/*
 * Loads and shows one rewarded video shared by all RewandAd objects and reports the outcome
 * through EventManager. load gets the shared id, registers its object as the last caller and
 * starts loading; the loaded notice then runs onShow on that caller. The notices capture no
 * object, so they stay valid when a scene and its RewandAd go away.
 */
#include "game/ads/RewandAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdManager.h"
#include "game/core/EventManager.h"

namespace game {
namespace {

// The id means something only together with the network that made it.
struct SharedVideo {
    engine::LocalAdNetwork* network = nullptr;
    engine::LocalAdNetwork::AdId id = 0;
};

SharedVideo& shared() {
    static SharedVideo video;
    return video;
}

// The RewandAd that asked last; the loaded notice shows the video through it.
engine::Ref<RewandAd>& lastCaller() {
    static engine::Ref<RewandAd> caller;
    return caller;
}

void showLoaded() {
    if (RewandAd* ad = lastCaller().get()) {
        ad->onShow();
        return;
    }
    // Nobody on screen asked any more (the scene changed while loading): nothing to show on.
}

}  // namespace

engine::LocalAdNetwork::AdId RewandAd::sharedVideo(engine::LocalAdNetwork& network) {
    SharedVideo& video = shared();
    // A network made later at the same address has other adverts under the same ids.
    if (video.network == &network && network.state(video.id) != engine::LocalAdNetwork::AdState::Destroyed &&
        network.formatOf(video.id) == engine::AdFormat::RewardedVideo)
        return video.id;
    engine::AdNotices notices;
    notices.loaded = [] { showLoaded(); };
    notices.failedToLoad = [](const std::string&) {
        EventManager::TriggerEvent("RewandFail", nullptr, std::string("Fail to load ads"));
    };
    notices.rewarded = [] { EventManager::TriggerEvent("RewandSuccess", nullptr, std::string()); };
    notices.closed = [] { EventManager::TriggerEvent("RewandFail", nullptr, std::string()); };
    video.network = &network;
    video.id = network.create(engine::AdFormat::RewardedVideo, AdManager::unitFor(engine::AdFormat::RewardedVideo),
                              std::move(notices));
    return video.id;
}

void RewandAd::load() {
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    if (!network) {
        // Raised here so that a caller waiting for an outcome also gets one when there is no
        // network object.
        EventManager::TriggerEvent("RewandFail", nullptr, std::string("Fail to load ads"));
        return;
    }
    if (rewardBasedVideo && network->isLoaded(*rewardBasedVideo)) return;
    rewardBasedVideo = sharedVideo(*network);
    // Registered before loading starts, so that the loaded notice finds this object even if it
    // comes from within load().
    lastCaller().reset(this);
    network->load(*rewardBasedVideo);
}

void RewandAd::onShow() {
    if (engine::GameObject* button = runtime().find("btnX2")) button->setActive(false);
    engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
    // Checked again because onShow can also be called directly, before a video has loaded.
    if (network && rewardBasedVideo && network->isLoaded(*rewardBasedVideo)) network->show(*rewardBasedVideo);
}

void RewandAd::onDestroy() {
    // Only the holder clears the reference; a newer RewandAd may have registered before this one
    // is destroyed.
    if (lastCaller().get() == this) lastCaller().reset();
}

void RewandAd::describe(engine::TypeBuilder<RewandAd>& t) {
    t.op("load", &RewandAd::load).op("onShow", &RewandAd::onShow);
}

}  // namespace game
