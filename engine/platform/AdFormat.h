#pragma once

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

}  // namespace engine
