#pragma once
#include <string>

namespace game {

// Store file name, stored-key names and prefixes, prices and tuning numbers, and the few
// process-wide flags. Only the four flags and the unlocked-level counter change at run
// time; the rest are plain statics so the names read as everywhere else in the game.
struct Const {
    static inline const std::string FILECOMMON = "temp3.es3";

    static inline const std::string KEY_STAR = "lv";
    static inline const std::string KEY_STAR_CALSUAL = "cruec";
    static inline const std::string KEY_STAR_MISSON = "cruem";
    static inline const std::string KEY_STAR_HOSTAGE = "cccchhostage";
    static inline const std::string KEY_BEST_SKY = "bessk";
    static inline const std::string KEY_MONEY = "mmm";
    static inline const std::string KEY_COLLIDERKILL = "cloikill";
    static inline const std::string KEY_BOMBKILL = "bomkill";
    static inline const std::string KEY_BULLETKILL = "bulleetkill";
    static inline const std::string KEY_HEADSHOT = "hs";
    static inline const std::string KEY_TOTALKILL = "ttlll";
    static inline const std::string KEY_CURRENTLEVEL = "clclclc";
    static inline const std::string KEY_TOTAL_CALSUAL = "ttcalll";
    static inline const std::string KEY_TOTAL_MISSON = "ttmmmmm";
    static inline const std::string KEY_TOTAL_HOSTAGE = "hosttat";
    static inline const std::string KEY_TOTAL_CHARACTOR = "totalchar";
    static inline const std::string KEY_CalsualIndex = "KEY_CalsualIndex";
    static inline const std::string KEY_UNLOCK_MISSON = "mkunl";
    static inline const std::string KEY_GRENADE = "grereregg";
    static inline const std::string KEY_ROCKET = "rockterrk";
    static constexpr const char* PRODUCT_KEY = "PROductkru";

    static inline int MONEY_PER_HEADSHOT = 10;
    static inline int MONEY_PER_COLLIER = 5;
    static inline int MONEY_PER_BOMB = 10;
    static inline int MONEY_PER_BULLET = 5;
    static inline int MONEY_SKIP = 200;
    static inline int TIMEOUT_FINISH_MOVING = 7;
    static inline int UNLOCK_MISSON = 202;
    static inline int DEFAULT_GRENADE_NUMBER = 5;
    static inline int DEFAULT_ROCKET_NUMBER = 5;
    static inline int COIN_ORDER_WORKER = 100;

    static constexpr int PRODUCT_TOTAL = 3;
    static constexpr int PRODUCT_MONEY = 0;
    static constexpr int PRODUCT_GRENADE = 1;
    static constexpr int PRODUCT_ROCKET = 2;

    // Test adverts, 10-second factory runs and start-up money; a build switch, off in play.
    static inline bool isDebug = false;
    static inline bool NeedUpdateCalsual = true;
    static inline bool NeedUpdateHostage = true;
    static inline bool NeedUpdateMisson = true;
    static inline bool DialogShowing = false;
    static inline int numberLV_Calsual_unlock_inMap = 0;
};

}  // namespace game
