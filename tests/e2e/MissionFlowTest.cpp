#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A whole mission played from its first level: each level's checked-in winning script in
// turn, the finish dialog's continue after each, and after the fifth the mission-complete
// dialog. Built from the solutions at run time, so a re-solved level needs no edit here.
struct MissionScript {
    std::string file;
    std::vector<int> continueAt;  // the frame of each level's continue press
    std::vector<int> shotsUsed;   // per level, from its solution's header
    int frames = 0;               // the whole run, the mission-complete dialog up
};

constexpr int kSettle = 180;       // after a solution's last frame: the finish dialog's buttons are in
constexpr int kLevelOpening = 20;  // frames from a continue press to the next level's frame 0
constexpr float kContinueX = 0.f, kContinueY = -3.5f;
// The weapon button and the weapon dialog's rows, where a solution taps them.
constexpr float kWeaponX = 3.8056f, kWeaponY = -6.1667f;
constexpr float kGunRowY = 1.5278f;

MissionScript buildMission(const std::string& group, const fs::path& dir, int first = 1, int last = 5) {
    MissionScript m;
    m.file = (dir / (group + "_" + std::to_string(first) + "_mission.txt")).string();
    std::ofstream out(m.file);
    int offset = 0;
    bool explosiveChosen = false;
    for (int k = first; k <= last; ++k) {
        // The weapon chosen in one level of a mission stays chosen in the next, while each
        // solution starts from the gun: choose it again before the level's own touches.
        if (explosiveChosen) {
            out << offset + 60 << " down " << kWeaponX << ' ' << kWeaponY << "\n"
                << offset + 62 << " up " << kWeaponX << ' ' << kWeaponY << "\n"
                << offset + 90 << " down 0 " << kGunRowY << "\n"
                << offset + 92 << " up 0 " << kGunRowY << "\n";
        }
        std::ifstream in(fs::path(testsupport::contentDir()) / "Levels" / "solutions" /
                         (group + "_" + std::to_string(k) + ".txt"));
        std::string line;
        int frames = 0, used = 0;
        while (std::getline(in, line)) {
            if (line.rfind("#", 0) == 0) {
                if (auto at = line.find("--frames "); at != std::string::npos) frames = std::stoi(line.substr(at + 9));
                if (auto at = line.find(" of "); at != std::string::npos && line.find("shots") != std::string::npos)
                    used = std::stoi(line.substr(2, at - 2));
                continue;
            }
            std::istringstream fields(line);
            int frame = 0;
            std::string kind;
            float x = 0.f, y = 0.f;
            if (!(fields >> frame >> kind >> x >> y)) continue;
            out << offset + frame << ' ' << kind << ' ' << x << ' ' << y << "\n";
            // A row below the gun's, tapped just after the weapon button, picks an explosive.
            if (kind == "up" && x == 0.f) explosiveChosen = y < kGunRowY - 0.5f;
        }
        const int press = offset + frames + kSettle;
        out << press << " down " << kContinueX << ' ' << kContinueY << "\n"
            << press + 2 << " up " << kContinueX << ' ' << kContinueY << "\n";
        m.continueAt.push_back(press);
        m.shotsUsed.push_back(used);
        offset = press - kLevelOpening;
    }
    m.frames = m.continueAt.back() + 120;
    return m;
}

nlohmann::json runTo(const std::string& group, const MissionScript& m, int frames, const std::string& data,
                     int first = 1) {
    auto run = testsupport::runGame({"--headless", "--level", group + "_" + std::to_string(first), "--mode",
                                     "mission", "--seed", "1",
                                     "--frames", std::to_string(frames), "--script", m.file, "--data-dir", data,
                                     "--report"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto j = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_TRUE(j.is_object()) << run.out;
    return j;
}

bool hasDialog(const nlohmann::json& r, const std::string& prefix) {
    for (const auto& d : r["dialogs"])
        if (d.get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

int shotsLeftAfter(const MissionScript& m, int levels, int pool) {
    for (int k = 0; k < levels; ++k) pool -= m.shotsUsed[static_cast<size_t>(k)];
    return pool;
}

}  // namespace

// Cowboy Gang's five levels share one pool of 3 + 2 + 3 + 3 + 4 shots: what one level
// leaves carries into the next, and the first win of the fourth opens the Dark Mines.
TEST(MissionFlow, ShotsLeftCarryOverAndTheFourthLevelOpensTheNextMap) {
    testsupport::TempDir scripts;
    const MissionScript m = buildMission("cowboy", scripts.path());
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        testsupport::TempDir dir;
        auto r = runTo("cowboy", m, m.continueAt[static_cast<size_t>(level - 1)] - 10, dir.str());
        EXPECT_EQ(r["levelname"], "cowboy_" + std::to_string(level));
        EXPECT_EQ(r["isWin"], true);
        EXPECT_EQ(r["NumberOfMoves"], shotsLeftAfter(m, level, 15));
        EXPECT_TRUE(hasDialog(r, "DialogFinish"));
        EXPECT_EQ(r["store"]["temp3.es3"].value("mkunl", 202), level >= 4 ? 203 : 202);
    }
}

// Both mission maps play through to the mission-complete dialog, each level won once and
// counted once. Each level is entered afresh on the same save, because its solution was
// found on its own: in a chain the pool gives it more shots (and so the gold bullet) and
// the earlier levels' random draws, which a lone solution never saw; the pool itself is
// shown carried over above. The Dark Mines, played straight from a fresh install, is not
// the newest open map, so its fourth level opens nothing.
TEST(MissionFlow, EachMissionMapPlaysThroughToTheMissionCompleteDialog) {
    struct Mission {
        const char* group;
        int unlocked;
        nlohmann::json toasts;
    };
    for (const Mission& mission : {Mission{"cowboy", 203, {"DarkMines Unlocked"}},
                                   Mission{"mines", 202, nlohmann::json::array()}}) {
        SCOPED_TRACE(mission.group);
        testsupport::TempDir scripts;
        testsupport::TempDir dir;
        nlohmann::json toasts = nlohmann::json::array();
        int unlocked = 202;
        nlohmann::json r;
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            const MissionScript level = buildMission(mission.group, scripts.path(), k, k);
            r = runTo(mission.group, level, k < 5 ? level.continueAt.back() - 10 : level.frames, dir.str(), k);
            EXPECT_EQ(r["isWin"], true);
            EXPECT_EQ(r["store"]["temp3.es3"].value(std::string("lv") + mission.group + "_" + std::to_string(k), 0), 1);
            EXPECT_EQ(r["store"]["temp3.es3"].value("cruem", 0), k);  // one mission win per level
            unlocked = r["store"]["temp3.es3"].value("mkunl", unlocked);
            for (const auto& t : r["toasts"]) toasts.push_back(t);
        }
        EXPECT_TRUE(hasDialog(r, "DialogMissionComplete"));
        EXPECT_EQ(unlocked, mission.unlocked);
        EXPECT_EQ(toasts, mission.toasts);
    }
}
