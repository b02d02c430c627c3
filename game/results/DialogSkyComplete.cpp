/*
 * Turns one Sky Defend run's kill counts into stored totals, a money reward and the texts on the
 * dialog. Creation binds the buttons' places and slides them in. setTotalKillStatic writes kills,
 * best score and money inside one ResultBookkeeping group, whose notices go out once everything is
 * stored. reset and next act through the level manager and then destroy the dialog.
 */
#include "game/results/DialogSkyComplete.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/results/LevelManagerAccess.h"
#include "game/results/ResultBookkeeping.h"

namespace game {
namespace {

// Sums are taken in long long and narrowed here, so an oversized total sticks at INT_MAX instead
// of wrapping to a negative number.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

void DialogSkyComplete::onCreate() {
    // Binding comes first because it records where the button rests; slideFromBelow measures its
    // start from that place.
    next_.bind(buttonNext.objectHandle());
    reset_.bind(buttonReset.objectHandle());
    rank_.bind(buttonRank.objectHandle());
    for (SlideIn* button : {&next_, &reset_, &rank_}) button->slideFromBelow(kSlideBelow, kSlideSeconds, ea);
}

void DialogSkyComplete::onEnable() {
    if (engine::GameObject* badge = runtime().get(newBest)) badge->setActive(false);
}

void DialogSkyComplete::setTotalKillStatic(int headshotNumber, int bombNumber, int bulletNumber) {
    ResultBookkeeping group;
    const engine::ObjectHandle self = gameObject().handle();

    // Paid on the lifetime totals, the run's kills included: a long-time player earns more.
    long long money = 0;
    // add returns the new lifetime total, and that is what pays: 3 bombs on top of 40 stored give
    // 5 * 43 = 215. A count of zero skips its line, so it earns nothing however large the total.
    if (headshotNumber > 0) money += 1LL * kPerHeadshotTotal * StoredKeys::headshotKills().add(headshotNumber);
    if (bombNumber > 0) money += 1LL * kPerBombTotal * StoredKeys::bombKills().add(bombNumber);
    if (bulletNumber > 0) money += 1LL * kPerBulletTotal * StoredKeys::bulletKills().add(bulletNumber);

    // Negative counts are taken as zero, so 4, -1 and 6 score 10.
    const int score = clampToInt(0LL + std::max(headshotNumber, 0) + std::max(bombNumber, 0) + std::max(bulletNumber, 0));
    StoredKeys::totalKills().add(score);

    auto bestKey = StoredKeys::bestSky();
    // Read before the write below, so the comparison is with earlier runs; an equal score brings
    // no badge and no report.
    const int bestSoFar = bestKey.get();
    if (engine::UiText* text = best.get()) text->setText(std::to_string(bestSoFar));
    if (engine::UiText* text = current.get()) text->setText(std::to_string(score));
    if (score > bestSoFar) {
        if (engine::GameObject* badge = runtime().get(newBest)) badge->setActive(true);
        if (engine::UiText* text = best.get()) text->setText(std::to_string(score));
        bestKey.set(score);
        const std::string board = boardSky;
        // The notice may run after this call when an outer group is open, so it holds a handle and
        // copies instead of pointers into the dialog.
        group.afterCommit([self, board, score] {
            EventManager::TriggerEvent("UpdateSkyScore", engine::Runtime::current().get(self));
            engine::LocalLeaderboard::instance().reportScore(board, score);
        });
    }

    if (engine::UiText* text = txtMoney.get()) {
        engine::ObjectTweens(text->gameObject()).killAll();
        text->setText("");
        engine::TextOptions options;
        options.scrambleDigits = true;
        engine::ObjectTweens(text->gameObject()).text("+" + std::to_string(money), kMoneyTextSeconds, options);
    }
    StoredKeys::money().add(clampToInt(money));
    group.afterCommit([self] { EventManager::TriggerEvent("UpdateMoneyUI", engine::Runtime::current().get(self)); });
    group.commit();
}

void DialogSkyComplete::rank() { engine::LocalLeaderboard::instance().showBoard(boardSky); }

void DialogSkyComplete::reset() {
    // Without a level manager the dialog still closes.
    if (LevelManager* levels = LevelManagerAccess::find(runtime())) {
        levels->ResetMisson();
        levels->LoadLevel();
    }
    runtime().destroy(gameObject());
}

void DialogSkyComplete::next() {
    if (LevelManager* levels = LevelManagerAccess::find(runtime())) levels->Back();
    runtime().destroy(gameObject());
}

void DialogSkyComplete::describe(engine::TypeBuilder<DialogSkyComplete>& t) {
    using D = DialogSkyComplete;
    t.field("current", &D::current)
        .field("best", &D::best)
        .field("newBest", &D::newBest)
        .field("buttonNext", &D::buttonNext)
        .field("buttonReset", &D::buttonReset)
        .field("buttonRank", &D::buttonRank)
        .field("txtMoney", &D::txtMoney)
        .field("ea", &D::ea)
        .field("boardSky", &D::boardSky);
    t.op("rank", &D::rank).op("reset", &D::reset).op("next", &D::next);
}

}  // namespace game
