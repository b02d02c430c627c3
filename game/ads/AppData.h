#pragma once
#include <vector>

#include "game/ads/App.h"

namespace game {

// The app list as fetched on one day: id is that day of the month (1 to 31).
class AppData {
public:
    int id = 0;
    std::vector<App> listApp;

    bool operator==(const AppData&) const = default;
};

}  // namespace game
