/*
 * Plays out a won level: books kills, money and rescued hostages, and animates the matching texts,
 * stars, medal and buttons. Enabling hides the panels and buttons and empties the texts, so it has
 * to come before the set-up calls. Those that book something open a ResultBookkeeping group, and
 * the show*Result methods put one more group around them; work queued with afterCommit waits until
 * the result is stored. The button staging is shared: its id in staging_ lets a later call replace
 * one that is still running.
 */
#include "game/results/DialogFinish.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/platform/StarAwardEffect.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/characters/Enemy.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/localization/LanguageManager.h"
#include "game/results/ResultBookkeeping.h"
#include "game/results/WiredCall.h"

namespace game {
namespace {

constexpr const char* kStarRowType = "StarUIControl";
constexpr float kStarRowFallbackDelay = 0.5f;

// Counts come from the level manager; a negative one is a fault upstream, paid as none.
int killCount(int n, const char* cause) {
    if (n >= 0) return n;
    engine::Log::line(std::string("result: negative ") + cause + " kill count treated as 0");
    return 0;
}

// Totals are computed in 64 bits but the counters are given an int, so a sum beyond the int range
// is held at its limit instead of wrapping round.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

void setTitle(engine::UiText* title, LanguageManager::LanguageID id) {
    if (!title) return;
    if (auto text = LanguageManager::getText(id)) title->setText(*text);  // no text: keep the old one
}

}  // namespace

// Compares the whole name as text: "1" pays nothing, while "10" pays.
bool DialogFinish::paysKillMoney(const std::string& levelname) {
    return levelname != "1" && levelname != "2" && levelname != "3";
}

std::string DialogFinish::missionStage(const std::string& levelname, const std::vector<std::string>& missonLevels) {
    auto at = std::find(missonLevels.begin(), missonLevels.end(), levelname);
    // Positions count from one, leaving 0 free for a level that is not listed. For the list 4, 7,
    // 9, level "7" is found at offset 1 and gives "2/3", an unlisted level gives "0/3", and an
    // empty list gives "0/0".
    const long position = at == missonLevels.end() ? 0 : (at - missonLevels.begin()) + 1;
    return std::to_string(position) + "/" + std::to_string(missonLevels.size());
}

// --- Lifecycle -------------------------------------------------------------------------

void DialogFinish::bindPlaces() {
    // Runs from onCreate and again from every onEnable, so the button places are bound before
    // hideInPlace or a slide uses them.
    next_.bind(buttonNext.objectHandle());
    reset_.bind(buttonReset.objectHandle());
    exit_.bind(buttonExit.objectHandle());
    // The resting scale is read only once. onEnable comes through here before it resets the medal,
    // so a second reading could take the size of a half-finished tween for the resting one.
    if (engine::GameObject* medal = runtime().get(Medal); medal && !medalScaleTaken_) {
        medalScale_ = medal->transform().localScale();
        medalScaleTaken_ = true;
    }
}

void DialogFinish::onCreate() { bindPlaces(); }

void DialogFinish::onEnable() {
    bindPlaces();
    staging_ = {};  // routines ended when the dialog was hidden
    if (engine::GameObject* medal = runtime().get(Medal)) {
        // The tweens must be stopped before the scale is put back, or one still running would
        // overwrite it.
        engine::ObjectTweens(*medal).killAll();
        medal->transform().setLocalScale(medalScale_);
    }
    // Hides what an earlier result may have shown, as each mode switches on only the parts it
    // uses. Title and the star effect are not touched here; the set-up calls show or hide them.
    setShown(Medal, false);
    setShown(HeadShotBonusPanel, false);
    setShown(HostagePanel, false);
    setShown(HostagePanel2, false);
    next_.hideInPlace();
    reset_.hideInPlace();
    exit_.hideInPlace();
    clear(txtHeadShot.get());
    clear(txtMoneyHeadShot.get());
    clear(txtHostage.get());
    clear(txtHostage2.get());
}

// --- Stars and medal -------------------------------------------------------------------

void DialogFinish::setStarNumber(int num) {
    // setStarMission switches the title off, so it has to be switched on again here.
    if (engine::UiText* title = Title.get()) title->gameObject().setActive(true);
    setShown(Medal, false);
    setTitle(Title.get(), LanguageManager::LanguageID::TARGET_ELIMIANTED);
    if (engine::StarAwardEffect* stars = star.get()) {
        stars->gameObject().setActive(true);
        // The count and delay are set before restart so that the new run begins with them.
        stars->ea = num;
        stars->delay = 0.f;
        stars->restart();
    }
    startButtonStaging(0.5f);
}

void DialogFinish::setStarMission(const std::string& stage) {
    if (engine::UiText* title = Title.get()) title->gameObject().setActive(false);
    if (engine::StarAwardEffect* stars = star.get()) stars->gameObject().setActive(false);
    if (engine::GameObject* medal = runtime().get(Medal)) {
        medal->setActive(true);
        engine::ObjectTweens(*medal).killAll();
        // The medal must be back at its resting scale before the tween is made, since scaleFrom
        // takes only a starting scale and ends at the one the medal has. With a resting scale of 1
        // it shrinks from 3.5 to 1 in 0.4 s.
        medal->transform().setLocalScale(medalScale_);
        engine::ObjectTweens(*medal)
            .scaleFrom(medalScale_ * kMedalScale, kMedalSeconds)
            .setEase(engine::Ease::OutCirc)
            .setUnscaled(true);
        for (size_t i = 0; i < medal->childCount(); ++i)
            if (engine::GameObject* part = medal->child(i); part && part->name() == "Text")
                if (auto* text = part->getComponent<engine::UiText>()) text->setText(stage);
    }
    startButtonStaging(0.2f);
}

void DialogFinish::setHostageStar(int starNum) {
    engine::GameObject* row = runtime().get(hostageStar);
    if (!row) return;
    // The row is reached by type name and method name, so this file does not depend on its class.
    // Reset goes first because setStar leaves unearned stars as they are: after a row of three, a
    // result of two would still show the third.
    if (WiredCall::has(*row, kStarRowType)) {
        WiredCall::call(*row, kStarRowType, "Reset");
        WiredCall::call(*row, kStarRowType, "setStar", starNum);
    } else if (auto* stars = row->getComponent<engine::StarAwardEffect>()) {
        stars->show(starNum, kStarRowFallbackDelay);  // a plain star effect stands in for the row
    } else {
        engine::Log::line(row->path() + " has no star row");
    }
}

// --- Kills and money -------------------------------------------------------------------

void DialogFinish::setTotalKillStatic(int headshotNumber, int collierNumber, int bombNumber, int bulletNumber) {
    // The cleaned counts feed the text, the counters and the money alike, so a negative count
    // cannot reduce any of them.
    const int headshots = killCount(headshotNumber, "headshot");
    const int colliders = killCount(collierNumber, "collision");
    const int bombs = killCount(bombNumber, "bomb");
    const int bullets = killCount(bulletNumber, "bullet");

    setShown(HeadShotBonusPanel, true);
    // Starting from 0LL makes every addition 64-bit, so four large int counts cannot overflow.
    const long long total = 0LL + headshots + colliders + bombs + bullets;
    reveal(txtHeadShot.get(), std::to_string(total), kKillTextSeconds);

    // Holds the counter and money writes of this call together. Inside a show*Result method this
    // group lies within the caller's.
    ResultBookkeeping group;
    // A cause without kills leaves its own counter alone, while the total and the money below are
    // added even when they are 0.
    if (headshots > 0) StoredKeys::headshotKills().add(headshots);
    if (colliders > 0) StoredKeys::colliderKills().add(colliders);
    if (bombs > 0) StoredKeys::bombKills().add(bombs);
    if (bullets > 0) StoredKeys::bulletKills().add(bullets);
    StoredKeys::totalKills().add(clampToInt(total));

    // The leading 1LL makes each product 64-bit before it is summed. Two headshots and one bomb
    // pay twice MONEY_PER_HEADSHOT plus MONEY_PER_BOMB.
    const long long money = 1LL * headshots * Const::MONEY_PER_HEADSHOT + 1LL * colliders * Const::MONEY_PER_COLLIER +
                            1LL * bombs * Const::MONEY_PER_BOMB + 1LL * bullets * Const::MONEY_PER_BULLET;
    reveal(txtMoneyHeadShot.get(), std::to_string(money), kMoneyTextSeconds);
    StoredKeys::money().add(clampToInt(money));
    // The callback keeps a handle instead of this, because it runs after the commit and looks the
    // dialog up only then.
    const engine::ObjectHandle self = gameObject().handle();
    group.afterCommit([self] { EventManager::TriggerEvent("UpdateMoneyUI", engine::Runtime::current().get(self)); });
    group.commit();
}

// --- Rescued hostages ------------------------------------------------------------------

int DialogFinish::countRescuedHostages() const {
    // Counting also writes to the counters, so call this once per result: a second call would add
    // the same hostages again.
    std::vector<engine::GameObject*> alive = runtime().findAllWithTag("hostage");
    // A tagged object without an Enemy component has no kind to count under, but it is still part
    // of the returned number.
    for (engine::GameObject* hostage : alive)
        if (auto* figure = hostage->getComponent<Enemy>()) StoredKeys::hostagesOfType(figure->enemytype).add(1);
    return static_cast<int>(alive.size());
}

void DialogFinish::storeRescuedTotal(ResultBookkeeping& group, int rescued) const {
    // add returns the new lifetime total, and that is what the leaderboard receives, not the
    // number rescued in this level.
    const int total = StoredKeys::totalHostage().add(rescued);
    const engine::ObjectHandle self = gameObject().handle();
    // Copied into the callback along with the handle, so the callback reads no member of this
    // dialog.
    const std::string board = boardHostage;
    group.afterCommit([self, board, total] {
        engine::LocalLeaderboard::instance().reportScore(board, total);
        EventManager::TriggerEvent("UpdateHostageUI", engine::Runtime::current().get(self));
    });
}

void DialogFinish::setHostageStatic() {
    ResultBookkeeping group;
    const int rescued = countRescuedHostages();
    // With no hostages the title, stars and panel stay as they are, and the group is still
    // committed before leaving.
    if (rescued == 0) {
        group.commit();
        return;
    }
    // Rescued hostages take over the heading: the star effect makes way, and the title and panel
    // speak of the rescue instead.
    if (engine::StarAwardEffect* stars = star.get()) stars->gameObject().setActive(false);
    setShown(HostagePanel, true);
    setTitle(Title.get(), LanguageManager::LanguageID::Hostage_Rescued2);
    reveal(txtHostage.get(), "+ " + std::to_string(rescued), kHostageTextSeconds);
    storeRescuedTotal(group, rescued);
    startButtonStaging(0.5f);
    group.commit();
}

void DialogFinish::setHostageStatic2() {
    ResultBookkeeping group;
    const int rescued = countRescuedHostages();
    if (rescued == 0) {
        group.commit();
        return;
    }
    // Unlike setHostageStatic, this only adds a panel to a result already on show. It leaves the
    // title and stars alone and starts no button staging, which setStarNumber or setStarMission
    // has done before it.
    setShown(HostagePanel2, true);
    reveal(txtHostage2.get(), std::to_string(rescued), kHostageTextSeconds);
    storeRescuedTotal(group, rescued);
    group.commit();
}

// --- Whole results ---------------------------------------------------------------------

void DialogFinish::showCasualResult(const std::string& levelname, int stars, const KillCounts& kills) {
    ResultBookkeeping group;
    // Comes before the level check, so levels that pay no kill money still get their stars and
    // buttons.
    setStarNumber(stars);
    if (paysKillMoney(levelname)) {
        setTotalKillStatic(kills.headshot, kills.collider, kills.bomb, kills.bullet);
        setHostageStatic2();
    }
    group.commit();
}

void DialogFinish::showMissionResult(const std::string& stage, const KillCounts& kills) {
    ResultBookkeeping group;
    // The kill panel is independent of the medal, but setStarMission has to be called as well,
    // since it is what brings in the buttons here.
    setTotalKillStatic(kills.headshot, kills.collider, kills.bomb, kills.bullet);
    setStarMission(stage);
    setHostageStatic2();
    group.commit();
}

void DialogFinish::showHostageResult(int stars, const KillCounts& kills) {
    ResultBookkeeping group;
    setTotalKillStatic(kills.headshot, kills.collider, kills.bomb, kills.bullet);
    setHostageStatic();
    // Fills the separate hostageStar row, because setHostageStatic switches the main star effect
    // off when hostages were rescued.
    setHostageStar(stars);
    group.commit();
}

// --- Buttons ---------------------------------------------------------------------------

void DialogFinish::startButtonStaging(float startDelay) {
    // A later result call restages the buttons rather than running two stagings at once.
    if (!staging_.isNull()) stopRoutine(staging_);
    // Cleared before the check below, so that a dialog which cannot start a routine keeps no id of
    // a stopped one.
    staging_ = {};
    if (!isActiveAndEnabled()) return;
    staging_ = startRoutine(buttonStaging(startDelay));
}

engine::Routine DialogFinish::buttonStaging(float startDelay) {
    // With a delay of 0.5 s, next_ starts at 0.5 s and the other two at 1 s; each slide lasts 1 s,
    // so all are in place at 2 s. The mission delay of 0.2 s brings everything 0.3 s forward.
    co_await engine::WaitSeconds{startDelay};
    next_.slideFromBelow(kSlideBelow, kSlideSeconds, ea);
    co_await engine::WaitSeconds{kSecondButtonsWait};
    // Both take next_ as their reference, so it has to be bound and sent on its way first.
    reset_.slideFromBelowOf(next_, kSlideBelow, kSlideSeconds, ea);
    exit_.slideFromBelowOf(next_, kSlideBelow, kSlideSeconds, ea);
}

// --- Helpers ---------------------------------------------------------------------------

void DialogFinish::setShown(engine::ObjectHandle object, bool shown) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(shown);
}

void DialogFinish::clear(engine::UiText* text) const {
    if (!text) return;
    // A reveal still running would go on writing into the text after it was emptied, so its tween
    // is stopped first.
    engine::ObjectTweens(text->gameObject()).killAll();
    text->setText("");
}

void DialogFinish::reveal(engine::UiText* text, const std::string& endText, float seconds) const {
    if (!text) return;
    // Also ends an earlier reveal of the same text, so two tweens never write to it at once.
    clear(text);
    engine::TextOptions options;
    options.scrambleDigits = true;
    engine::ObjectTweens(text->gameObject()).text(endText, seconds, options);
}

void DialogFinish::describe(engine::TypeBuilder<DialogFinish>& t) {
    using D = DialogFinish;
    t.field("star", &D::star)
        .field("Title", &D::Title)
        .field("Medal", &D::Medal)
        .field("star3Bonus", &D::star3Bonus)
        .field("HeadShotBonusPanel", &D::HeadShotBonusPanel)
        .field("buttonNext", &D::buttonNext)
        .field("buttonReset", &D::buttonReset)
        .field("buttonExit", &D::buttonExit)
        .field("txtHeadShot", &D::txtHeadShot)
        .field("txtMoneyHeadShot", &D::txtMoneyHeadShot)
        .field("HostagePanel", &D::HostagePanel)
        .field("txtHostage", &D::txtHostage)
        .field("hostageStar", &D::hostageStar)
        .field("HostagePanel2", &D::HostagePanel2)
        .field("txtHostage2", &D::txtHostage2)
        .field("ea", &D::ea)
        .field("boardHostage", &D::boardHostage);
    t.op("setStarNumber", &D::setStarNumber)
        .op("setStarMission", &D::setStarMission)
        .op("setHostageStatic", &D::setHostageStatic)
        .op("setHostageStatic2", &D::setHostageStatic2)
        .op("setHostageStar", &D::setHostageStar);
}

}  // namespace game
