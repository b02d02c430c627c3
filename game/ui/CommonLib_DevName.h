#pragma once
#include <string>

namespace game {

// The maker's developer-account name on the app stores, for the developer-page links.
struct CommonLib_DevName {
    static inline std::string DevName = "RicochetStudio";
};

}  // namespace game
