#pragma once
#include <string_view>

#include "game/localization/LanguageManager.h"

namespace game {

// The member name of a text id ("CowboyGang"): shown as such in the mission-unlock toast,
// and how template files may name an id instead of its number.
std::string_view languageIdName(LanguageManager::LanguageID id);  // "" for a number without a name
bool enumFromName(std::string_view name, LanguageManager::LanguageID& out);

}  // namespace game
