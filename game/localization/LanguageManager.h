#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Every player-visible word that the code or the scenes want localized, looked up by id.
// Two languages: Vietnamese on a Vietnamese system, English on every other system. The
// system language is read at each lookup (no cache, no stored choice), so a device whose
// language changes gets the other texts at its next lookup.
//
// The main scene carries one as a component (reached through the main menu), but the table
// and the lookup are static: nothing here depends on the scene or on the component's state.
class LanguageManager : public engine::Component {
public:
    // The numbers are stored in scene data (map titles, localized labels): never renumber.
    // A value without an enumerator here (0, 44, 60, 81, 82, 86 and up, negatives) names no text.
    enum class LanguageID : int32_t {
        ACCIDENT = 1,
        Added = 2,
        Best = 3,
        BOMB = 4,
        Bonus = 5,
        BULLET = 6,
        BUY = 7,
        CALSUAL = 8,
        Claim = 9,
        ClaimX2 = 10,
        Collect = 11,
        CollectX2 = 12,
        Construction = 13,
        CowboyGang = 14,
        DarkMines = 15,
        DefeatEnemies = 16,
        DefeatEnemiesX = 17,
        ENTER = 18,
        EXITQUESTION = 19,
        FACTORY = 20,
        FANTASTIC = 21,
        GameMusic = 22,
        Get = 23,
        GOOD = 24,
        Grenade = 25,
        HEADSHOT = 26,
        Hostage = 27,
        Hostage_Rescued = 28,
        Hostage_Rescued2 = 29,
        LEADERBOARD = 30,
        Loading = 31,
        LoadFail = 32,
        Metropolis = 33,
        MISSION_COMPLETE = 34,
        MISSION_COMPLETE_X = 35,
        MISSON = 36,
        Money = 37,
        MORE_AT_FACTORY = 38,
        New = 39,
        Open = 40,
        pirates = 41,
        Rate = 42,
        PLAY = 43,
        Rocket = 45,
        shadowninja = 46,
        ShadyWorks = 47,
        SHOP = 48,
        SKYDEFEND = 49,
        SPYCITY = 50,
        STAGE_CLEAR = 51,  // our capitalised title for a cleared stage
        Statistical = 52,
        TARGET_ELIMIANTED = 53,
        TOTALACCIDENT = 54,
        TOTALHEADSHOT = 55,
        TOTALKILL = 56,
        ZombieZone = 57,
        Select = 58,
        Upgrade = 59,
        Close = 61,
        Yes = 62,
        No = 63,
        NotEnoughMoney = 64,
        DoYouLikeThisGame = 65,
        Like = 66,
        NotNow = 67,
        Enemies = 68,
        Enemy = 69,
        Halloween = 70,
        DeadZone = 71,
        WinterBase = 72,
        VikingTribe = 73,
        ClownsClub = 74,
        LostClowns = 75,
        Warrior = 76,
        WarriorCastle = 77,
        Battle = 78,
        Go = 79,
        DissipatedGang = 80,
        Congratulations = 83,
        End_of_Levels = 84,
        Excellent_Players = 85,
        // Ours, for labels the table above leaves in English: the weapon dialog and the settings.
        Weapon = 86,
        Gun = 87,
        SlowMotion = 88,
        // The statistics dialog: its rows and its board captions.
        StatKills = 89,
        StatHeadshots = 90,
        StatAccidents = 91,
        StatBombs = 92,
        StatBullets = 93,
        StatHostages = 94,
        StatMen = 95,
        StatWomen = 96,
        StatGrenades = 97,
        StatRockets = 98,
        StatStars = 99,
        StatMissions = 100,
        StatSkyBest = 101,
        RankCasual = 102,
        RankMission = 103,
        RankSky = 104,
        RankHostage = 105,
        RankAll = 106,
    };

    // The text of languageID in the system language, or nullopt when the id has no text.
    // Callers that set a label from it keep the label's old text on nullopt.
    static std::optional<std::string> getText(LanguageID languageID);

private:
    // The text of one id in the system language; getText dispatches to these by id.
    static std::string TXT_ACCIDENT();
    static std::string TXT_Added();
    static std::string TXT_Best();
    static std::string TXT_BOMB();
    static std::string TXT_Bonus();
    static std::string TXT_BULLET();
    static std::string TXT_BUY();
    static std::string TXT_CALSUAL();
    static std::string TXT_Claim();
    static std::string TXT_ClaimX2();
    static std::string TXT_Collect();
    static std::string TXT_CollectX2();
    static std::string TXT_Construction();
    static std::string TXT_CowboyGang();
    static std::string TXT_DarkMines();
    static std::string TXT_DefeatEnemies();
    static std::string TXT_DefeatEnemiesX();
    static std::string TXT_ENTER();
    static std::string TXT_EXITQUESTION();
    static std::string TXT_FACTORY();
    static std::string TXT_FANTASTIC();
    static std::string TXT_GameMusic();
    static std::string TXT_Get();
    static std::string TXT_GOOD();
    static std::string TXT_Grenade();
    static std::string TXT_HEADSHOT();
    static std::string TXT_Hostage();
    static std::string TXT_Hostage_Rescued();
    static std::string TXT_Hostage_Rescued2();
    static std::string TXT_LEADERBOARD();
    static std::string TXT_Loading();
    static std::string TXT_LoadFail();
    static std::string TXT_Metropolis();
    static std::string TXT_MISSION_COMPLETE();
    static std::string TXT_MISSION_COMPLETE_X();
    static std::string TXT_MISSON();
    static std::string TXT_Money();
    static std::string TXT_MORE_AT_FACTORY();
    static std::string TXT_New();
    static std::string TXT_Open();
    static std::string TXT_pirates();
    static std::string TXT_Rate();
    static std::string TXT_PLAY();
    static std::string TXT_Rocket();
    static std::string TXT_shadowninja();
    static std::string TXT_ShadyWorks();
    static std::string TXT_SHOP();
    static std::string TXT_SKYDEFEND();
    static std::string TXT_SPYCITY();
    static std::string TXT_STAGE_CLEAR();
    static std::string TXT_Statistical();
    static std::string TXT_TARGET_ELIMIANTED();
    static std::string TXT_TOTALACCIDENT();
    static std::string TXT_TOTALHEADSHOT();
    static std::string TXT_TOTALKILL();
    static std::string TXT_ZombieZone();
    static std::string TXT_Select();
    static std::string TXT_Upgrade();
    static std::string TXT_Close();
    static std::string TXT_Yes();
    static std::string TXT_No();
    static std::string TXT_NotEnoughMoney();
    static std::string TXT_DoYouLikeThisGame();
    static std::string TXT_Like();
    static std::string TXT_NotNow();
    static std::string TXT_Enemies();
    static std::string TXT_Enemy();
    static std::string TXT_Halloween();
    static std::string TXT_DeadZone();
    static std::string TXT_WinterBase();
    static std::string TXT_VikingTribe();
    static std::string TXT_ClownsClub();
    static std::string TXT_LostClowns();
    static std::string TXT_Warrior();
    static std::string TXT_WarriorCastle();
    static std::string TXT_Battle();
    static std::string TXT_Go();
    static std::string TXT_DissipatedGang();
    static std::string TXT_Congratulations();
    static std::string TXT_End_of_Levels();
    static std::string TXT_Excellent_Players();
    static std::string TXT_Weapon();
    static std::string TXT_Gun();
    static std::string TXT_SlowMotion();
    static std::string TXT_StatKills();
    static std::string TXT_StatHeadshots();
    static std::string TXT_StatAccidents();
    static std::string TXT_StatBombs();
    static std::string TXT_StatBullets();
    static std::string TXT_StatHostages();
    static std::string TXT_StatMen();
    static std::string TXT_StatWomen();
    static std::string TXT_StatGrenades();
    static std::string TXT_StatRockets();
    static std::string TXT_StatStars();
    static std::string TXT_StatMissions();
    static std::string TXT_StatSkyBest();
    static std::string TXT_RankCasual();
    static std::string TXT_RankMission();
    static std::string TXT_RankSky();
    static std::string TXT_RankHostage();
    static std::string TXT_RankAll();

    // english unless the system language is Vietnamese.
    static std::string pick(const char* english, const char* vietnamese);
};

}  // namespace game
