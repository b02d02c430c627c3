/*
 * Collects what happened during a run and turns it into one JSON object. Events are gathered live,
 * through an observer that is installed for the lifetime of the report; everything else is read at
 * the end, when build() queries the scene, the store, the audio system and several process-wide
 * logs. The report must therefore exist before the events it should contain, and build() must run
 * while the runtime and the store are still alive.
 */
#include "app/RunReport.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Storage.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalLeaderboard.h"
#include "game/ads/DialogApps.h"
#include "game/core/EventManager.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/DialogOpenProduct.h"
#include "game/economy/PageShop.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/results/DialogEndLevel.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/DialogStatic.h"
#include "game/results/ResetPanelManager.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/DialogRanking.h"
#include "game/ui/DialogRate.h"
#include "game/ui/ShownMessages.h"

namespace app {
namespace {

nlohmann::ordered_json valueJson(const engine::StoredValue& v) {
    // The generic lambda is compiled for each type the variant can hold, so the JSON value keeps
    // the stored type: a number stays a number and a text a text.
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

RunReport::RunReport() {
    game::EventManager::setTriggerObserver(
        [this](std::string_view event, const game::EventParam& p, const game::EventParam& p2) {
            // The name arrives as a view, which may end with the call, so it is copied into a
            // string of its own.
            events_.push_back({std::string(event), p, p2});
        });
}

RunReport::~RunReport() { game::EventManager::setTriggerObserver(nullptr); }

nlohmann::ordered_json RunReport::build(const engine::Runtime& runtime, const engine::Storage& storage,
                                        const engine::AudioManager* audio, int framesRun) const {
    nlohmann::ordered_json report;
    game::MainMenu* menu = game::MainMenu::instane();
    game::LevelManager* levels = menu ? menu->levelManager.get() : nullptr;
    // The level fields need the menu's level manager. Without it levelname is null and the other
    // level fields are absent, so a reader must not expect them.
    if (levels) {
        report["levelname"] = levels->levelname;
        report["isWin"] = levels->isWin;
        report["playerDie"] = levels->playerDie;
        report["NumberOfMoves"] = levels->NumberOfMoves;
        report["kills"] = {{"HEADSHOT", levels->Killed_By_HeadShot},
                           {"COLLIDER", levels->Killed_By_ColiderKill},
                           {"BOMB", levels->Killed_By_Bomb},
                           {"BULLET", levels->Killed_By_BULLET}};
        // Stars count only for a win; null keeps a lost or unfinished level apart from a win with
        // a low number.
        report["stars"] = levels->isWin ? nlohmann::ordered_json(levels->lastStars()) : nlohmann::ordered_json(nullptr);
        bool retry = false;
        for (auto* panel : runtime.findObjectsOfType<game::ResetPanelManager>()) retry = retry || panel->isShowing();
        report["retryShowing"] = retry;
    } else {
        report["levelname"] = nullptr;
    }
    // Every dialog or panel open at the end, once each: an object may carry several kinds.
    nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
    std::vector<engine::ObjectHandle> listed;
    // Takes an object only if it is active along with its parents and its handle is not listed
    // yet. A dialog found under two component types is thus named once, while two objects that
    // share a name both appear.
    auto list = [&](engine::GameObject& object) {
        if (!object.activeInHierarchy() ||
            std::find(listed.begin(), listed.end(), object.handle()) != listed.end())
            return;
        listed.push_back(object.handle());
        dialogs.push_back(object.name());
    };
    // The pointer argument is null and is not read; it exists only to let the compiler deduce
    // which component type to look for.
    auto listAll = [&]<typename Kind>(Kind*) {
        for (auto* d : runtime.findObjectsOfType<Kind>()) list(d->gameObject());
    };
    listAll(static_cast<game::DialogConfirmControl*>(nullptr));
    if (levels)
        if (engine::GameObject* finish = runtime.get(levels->dialogFinish)) list(*finish);
    listAll(static_cast<game::DialogMissionComplete*>(nullptr));
    listAll(static_cast<game::DialogSkyComplete*>(nullptr));
    listAll(static_cast<game::DialogEndLevel*>(nullptr));
    listAll(static_cast<game::DialogStatic*>(nullptr));
    listAll(static_cast<game::DialogRate*>(nullptr));
    listAll(static_cast<game::DialogRanking*>(nullptr));
    listAll(static_cast<game::DialogApps*>(nullptr));
    listAll(static_cast<game::DialogFactory*>(nullptr));
    listAll(static_cast<game::DialogOpenProduct*>(nullptr));
    listAll(static_cast<game::PageShop*>(nullptr));
    // These panels need isShowing() as well, because an active object alone does not mean the
    // panel is on display.
    for (auto* panel : runtime.findObjectsOfType<game::ResetPanelManager>())
        if (panel->isShowing()) list(panel->gameObject());
    report["dialogs"] = std::move(dialogs);
    report["toasts"] = game::ShownMessages::toasts();
    report["alerts"] = game::ShownMessages::alerts();
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const auto& r : engine::LocalLeaderboard::instance().reports())
        if (r.accepted) scores.push_back({{"board", r.board}, {"score", r.score}});
    report["scores"] = std::move(scores);
    report["frames"] = framesRun;
    report["scene"] = runtime.sceneName();

    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Trigger& t : events_)
        events.push_back({{"event", t.event}, {"param", optionalText(t.param)}, {"param2", optionalText(t.param2)}});
    report["events"] = std::move(events);

    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    // With no audio system the report still carries the key, with an empty array.
    if (audio)
        for (const auto& s : audio->played())
            sounds.push_back({{"name", s.name},
                              {"pitch", s.pitch},
                              {"delay", s.delay},
                              {"at", s.startedAt},
                              {"outcome", engine::soundOutcomeName(s.outcome)}});
    report["sounds"] = std::move(sounds);
    report["urls"] = engine::UrlOpener::opened();
    report["log"] = engine::Log::lines();

    nlohmann::ordered_json store = nlohmann::ordered_json::object();
    for (const auto& w : storage.writtenKeys()) {
        // Writes are grouped by where they went: all preferences under one key, the rest under
        // their file. Key "coins" with value 5 in file "a" becomes {"a": {"coins": 5}}, and if a
        // key comes up twice in the same group the later value replaces the earlier.
        std::string where = w.store == "preferences" ? "preferences" : w.file;
        store[where][w.key] = valueJson(w.value);
    }
    report["store"] = std::move(store);
    return report;
}

}  // namespace app
