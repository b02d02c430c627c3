/*
 * Fills the statistics dialog from the stored counters when it is created, then leaves the texts
 * alone, so later changes to the counters do not appear while it is open. Each value goes through
 * show and is written either abbreviated or in full. The other operations open leaderboards by
 * their configured names or close the dialog by destroying its object.
 */
#include "game/results/DialogStatic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/ui/UiText.h"
#include "game/core/AbbrevationUtility.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

// Takes a null label and does nothing, so a template may leave out any of the texts.
void show(engine::UiText* text, const std::string& value) {
    if (text) text->setText(value);
}

// The abbreviator takes a float, which holds whole numbers exactly up to 16,777,216; larger
// counters may be rounded before they are shortened.
std::string abbreviated(int value) { return AbbrevationUtility::AbbreviateNumber(static_cast<float>(value)); }

}  // namespace

void DialogStatic::onCreate() {
    using Type = EnumState::EnemyType;
    // Money has its own abbreviator, unlike the kill and hostage counters below.
    show(TotalMoney.get(), AbbrevationUtility::AbbreviateNumber_10000K(static_cast<float>(StoredKeys::money().get())));
    show(TotalKill.get(), abbreviated(StoredKeys::totalKills().get()));
    show(TotalHeadshot.get(), abbreviated(StoredKeys::headshotKills().get()));
    show(TotalAccident.get(), abbreviated(StoredKeys::colliderKills().get()));
    show(TotalBomb.get(), abbreviated(StoredKeys::bombKills().get()));
    show(TotalBullet.get(), abbreviated(StoredKeys::bulletKills().get()));
    show(totalHostage.get(), abbreviated(StoredKeys::totalHostage().get()));
    // The per-type counters are stored apart from the total above; nothing here adds them up or
    // checks that they agree.
    show(totalHostage_Men.get(), abbreviated(StoredKeys::hostagesOfType(Type::HOSTAGE_MEN).get()));
    show(totalHostage_Women.get(), abbreviated(StoredKeys::hostagesOfType(Type::HOSTAGE_WOMEN).get()));
    // From here on the numbers are written in full, without going through float.
    show(TotalGrenade.get(), std::to_string(StoredKeys::grenades().get()));
    show(TotalRocket.get(), std::to_string(StoredKeys::rockets().get()));
    show(starCalsual.get(), std::to_string(StoredKeys::starCalsual().get()));
    show(starMisson.get(), std::to_string(StoredKeys::starMisson().get()));
    show(skyScore.get(), std::to_string(StoredKeys::bestSky().get()));
    // The hostage total appears a second time, here in full: 1234567 stays 1234567, while
    // totalHostage gets the abbreviated form.
    show(txtHostageNumber.get(), std::to_string(StoredKeys::totalHostage().get()));
}

void DialogStatic::showRankCalsual() { engine::LocalLeaderboard::instance().showBoard(boardCalsual); }
void DialogStatic::showRankMisson() { engine::LocalLeaderboard::instance().showBoard(boardMisson); }
void DialogStatic::showRankSkyDefend() { engine::LocalLeaderboard::instance().showBoard(boardSky); }
void DialogStatic::showRankHostage() { engine::LocalLeaderboard::instance().showBoard(boardHostage); }
void DialogStatic::showRankAll() { engine::LocalLeaderboard::instance().showAllBoards(); }
void DialogStatic::Close() { runtime().destroy(gameObject()); }

void DialogStatic::describe(engine::TypeBuilder<DialogStatic>& t) {
    using D = DialogStatic;
    t.field("TotalKill", &D::TotalKill)
        .field("TotalHeadshot", &D::TotalHeadshot)
        .field("TotalAccident", &D::TotalAccident)
        .field("TotalBomb", &D::TotalBomb)
        .field("TotalBullet", &D::TotalBullet)
        .field("totalHostage", &D::totalHostage)
        .field("totalHostage_Men", &D::totalHostage_Men)
        .field("totalHostage_Women", &D::totalHostage_Women)
        .field("TotalMoney", &D::TotalMoney)
        .field("TotalGrenade", &D::TotalGrenade)
        .field("TotalRocket", &D::TotalRocket)
        .field("starCalsual", &D::starCalsual)
        .field("starMisson", &D::starMisson)
        .field("skyScore", &D::skyScore)
        .field("txtHostageNumber", &D::txtHostageNumber)
        .field("boardCalsual", &D::boardCalsual)
        .field("boardMisson", &D::boardMisson)
        .field("boardSky", &D::boardSky)
        .field("boardHostage", &D::boardHostage);
    // Buttons in templates find these operations by the quoted names, so changing a string breaks
    // the wiring even if the method stays.
    t.op("showRankCalsual", &D::showRankCalsual)
        .op("showRankMisson", &D::showRankMisson)
        .op("showRankSkyDefend", &D::showRankSkyDefend)
        .op("showRankHostage", &D::showRankHostage)
        .op("showRankAll", &D::showRankAll)
        .op("Close", &D::Close);
}

}  // namespace game
