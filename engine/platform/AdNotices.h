#pragma once
#include <functional>
#include <string>

namespace engine {

// What an advert tells its owner. Every notice runs on the main thread, inside the
// network's frame update; an unset notice is skipped.
struct AdNotices {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> rewarded;  // rewarded videos only: watched to the end
    std::function<void()> leavingApplication;
};

}  // namespace engine
