/*
 * Translates between LanguageManager::LanguageID values and their text names, in both directions.
 * One constant table serves both functions, so a pair added there is known to both at once and the
 * two directions cannot drift apart. Both scan it from the top and stop at the first match.
 * Neither keeps state that changes, so the calls need no set-up and no particular order. An
 * identifier left out of the table still compiles; it shows up at run time as an empty name one
 * way and a failed lookup the other.
 */
#include "game/localization/LanguageIdNames.h"

#include <array>
#include <utility>

namespace game {
namespace {
// Each row pairs an enum value with the spelling of its enumerator, letter for letter. Names are
// matched against these spellings, so odd ones such as "CALSUAL", "MISSON" and "TARGET_ELIMIANTED"
// must stay as they are for text that already uses them. Row order has no effect on results while
// values and names are unique; if one were repeated, the upper row would win. The views point at
// string literals, so a name handed out stays valid for the whole run.
constexpr std::pair<LanguageManager::LanguageID, std::string_view> kNames[] = {
    {LanguageManager::LanguageID::ACCIDENT, "ACCIDENT"},
    {LanguageManager::LanguageID::Added, "Added"},
    {LanguageManager::LanguageID::Best, "Best"},
    {LanguageManager::LanguageID::BOMB, "BOMB"},
    {LanguageManager::LanguageID::Bonus, "Bonus"},
    {LanguageManager::LanguageID::BULLET, "BULLET"},
    {LanguageManager::LanguageID::BUY, "BUY"},
    {LanguageManager::LanguageID::CALSUAL, "CALSUAL"},
    {LanguageManager::LanguageID::Claim, "Claim"},
    {LanguageManager::LanguageID::ClaimX2, "ClaimX2"},
    {LanguageManager::LanguageID::Collect, "Collect"},
    {LanguageManager::LanguageID::CollectX2, "CollectX2"},
    {LanguageManager::LanguageID::Construction, "Construction"},
    {LanguageManager::LanguageID::CowboyGang, "CowboyGang"},
    {LanguageManager::LanguageID::DarkMines, "DarkMines"},
    {LanguageManager::LanguageID::DefeatEnemies, "DefeatEnemies"},
    {LanguageManager::LanguageID::DefeatEnemiesX, "DefeatEnemiesX"},
    {LanguageManager::LanguageID::ENTER, "ENTER"},
    {LanguageManager::LanguageID::EXITQUESTION, "EXITQUESTION"},
    {LanguageManager::LanguageID::FACTORY, "FACTORY"},
    {LanguageManager::LanguageID::FANTASTIC, "FANTASTIC"},
    {LanguageManager::LanguageID::GameMusic, "GameMusic"},
    {LanguageManager::LanguageID::Get, "Get"},
    {LanguageManager::LanguageID::GOOD, "GOOD"},
    {LanguageManager::LanguageID::Grenade, "Grenade"},
    {LanguageManager::LanguageID::HEADSHOT, "HEADSHOT"},
    {LanguageManager::LanguageID::Hostage, "Hostage"},
    {LanguageManager::LanguageID::Hostage_Rescued, "Hostage_Rescued"},
    {LanguageManager::LanguageID::Hostage_Rescued2, "Hostage_Rescued2"},
    {LanguageManager::LanguageID::LEADERBOARD, "LEADERBOARD"},
    {LanguageManager::LanguageID::Loading, "Loading"},
    {LanguageManager::LanguageID::LoadFail, "LoadFail"},
    {LanguageManager::LanguageID::Metropolis, "Metropolis"},
    {LanguageManager::LanguageID::MISSION_COMPLETE, "MISSION_COMPLETE"},
    {LanguageManager::LanguageID::MISSION_COMPLETE_X, "MISSION_COMPLETE_X"},
    {LanguageManager::LanguageID::MISSON, "MISSON"},
    {LanguageManager::LanguageID::Money, "Money"},
    {LanguageManager::LanguageID::MORE_AT_FACTORY, "MORE_AT_FACTORY"},
    {LanguageManager::LanguageID::New, "New"},
    {LanguageManager::LanguageID::Open, "Open"},
    {LanguageManager::LanguageID::pirates, "pirates"},
    {LanguageManager::LanguageID::Rate, "Rate"},
    {LanguageManager::LanguageID::PLAY, "PLAY"},
    {LanguageManager::LanguageID::Rocket, "Rocket"},
    {LanguageManager::LanguageID::shadowninja, "shadowninja"},
    {LanguageManager::LanguageID::ShadyWorks, "ShadyWorks"},
    {LanguageManager::LanguageID::SHOP, "SHOP"},
    {LanguageManager::LanguageID::SKYDEFEND, "SKYDEFEND"},
    {LanguageManager::LanguageID::SPYCITY, "SPYCITY"},
    {LanguageManager::LanguageID::STAGE_CLEAR, "STAGE_CLEAR"},
    {LanguageManager::LanguageID::Statistical, "Statistical"},
    {LanguageManager::LanguageID::TARGET_ELIMIANTED, "TARGET_ELIMIANTED"},
    {LanguageManager::LanguageID::TOTALACCIDENT, "TOTALACCIDENT"},
    {LanguageManager::LanguageID::TOTALHEADSHOT, "TOTALHEADSHOT"},
    {LanguageManager::LanguageID::TOTALKILL, "TOTALKILL"},
    {LanguageManager::LanguageID::ZombieZone, "ZombieZone"},
    {LanguageManager::LanguageID::Select, "Select"},
    {LanguageManager::LanguageID::Upgrade, "Upgrade"},
    {LanguageManager::LanguageID::Close, "Close"},
    {LanguageManager::LanguageID::Yes, "Yes"},
    {LanguageManager::LanguageID::No, "No"},
    {LanguageManager::LanguageID::NotEnoughMoney, "NotEnoughMoney"},
    {LanguageManager::LanguageID::DoYouLikeThisGame, "DoYouLikeThisGame"},
    {LanguageManager::LanguageID::Like, "Like"},
    {LanguageManager::LanguageID::NotNow, "NotNow"},
    {LanguageManager::LanguageID::Enemies, "Enemies"},
    {LanguageManager::LanguageID::Enemy, "Enemy"},
    {LanguageManager::LanguageID::Halloween, "Halloween"},
    {LanguageManager::LanguageID::DeadZone, "DeadZone"},
    {LanguageManager::LanguageID::WinterBase, "WinterBase"},
    {LanguageManager::LanguageID::VikingTribe, "VikingTribe"},
    {LanguageManager::LanguageID::ClownsClub, "ClownsClub"},
    {LanguageManager::LanguageID::LostClowns, "LostClowns"},
    {LanguageManager::LanguageID::Warrior, "Warrior"},
    {LanguageManager::LanguageID::WarriorCastle, "WarriorCastle"},
    {LanguageManager::LanguageID::Battle, "Battle"},
    {LanguageManager::LanguageID::Go, "Go"},
    {LanguageManager::LanguageID::DissipatedGang, "DissipatedGang"},
    {LanguageManager::LanguageID::Congratulations, "Congratulations"},
    {LanguageManager::LanguageID::End_of_Levels, "End_of_Levels"},
    {LanguageManager::LanguageID::Excellent_Players, "Excellent_Players"},
    {LanguageManager::LanguageID::Weapon, "Weapon"},
    {LanguageManager::LanguageID::Gun, "Gun"},
    {LanguageManager::LanguageID::SlowMotion, "SlowMotion"},
    {LanguageManager::LanguageID::StatKills, "StatKills"},
    {LanguageManager::LanguageID::StatHeadshots, "StatHeadshots"},
    {LanguageManager::LanguageID::StatAccidents, "StatAccidents"},
    {LanguageManager::LanguageID::StatBombs, "StatBombs"},
    {LanguageManager::LanguageID::StatBullets, "StatBullets"},
    {LanguageManager::LanguageID::StatHostages, "StatHostages"},
    {LanguageManager::LanguageID::StatMen, "StatMen"},
    {LanguageManager::LanguageID::StatWomen, "StatWomen"},
    {LanguageManager::LanguageID::StatGrenades, "StatGrenades"},
    {LanguageManager::LanguageID::StatRockets, "StatRockets"},
    {LanguageManager::LanguageID::StatStars, "StatStars"},
    {LanguageManager::LanguageID::StatMissions, "StatMissions"},
    {LanguageManager::LanguageID::StatSkyBest, "StatSkyBest"},
    {LanguageManager::LanguageID::RankCasual, "RankCasual"},
    {LanguageManager::LanguageID::RankMission, "RankMission"},
    {LanguageManager::LanguageID::RankSky, "RankSky"},
    {LanguageManager::LanguageID::RankHostage, "RankHostage"},
    {LanguageManager::LanguageID::RankAll, "RankAll"},
};
}  // namespace

// Searches by value: for LanguageID::BUY it passes the six rows above and returns "BUY" from the
// seventh. The cost grows with the table, about a hundred rows, so a caller that needs the same
// name very often does better to keep the returned view.
std::string_view languageIdName(LanguageManager::LanguageID id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    // A value with no row gives an empty view whose data() is null, so test empty() before passing
    // it on as C text.
    return {};
}

// The reverse search, exact and case-sensitive with no trimming: "BOMB" is found, while "bomb" and
// " BOMB" are not. An empty name fails as well, since no row has an empty text.
bool enumFromName(std::string_view name, LanguageManager::LanguageID& out) {
    for (const auto& [value, n] : kNames)
        if (n == name) {
            // Written on a match alone, so a default the caller put in out beforehand survives an
            // unknown name.
            out = value;
            return true;
        }
    // Nothing is logged here; the caller learns of an unknown name from the return value and has
    // to check it.
    return false;
}

}  // namespace game
