/*
 * Solves levels one by one, checks each win by replaying it, and prints a table or JSON. run()
 * lists the levels, finds each one's mode and allowed shots, and searches it in a forked child
 * that opens its own GameSession. A win is written as a script and played by a new process of the
 * same binary; only a replay that reports a win makes the level winnable. Data folders and trial
 * scripts live under one scratch folder, removed at the end.
 */
#include "app/solver/LevelSolver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/solver/ForkPool.h"
#include "app/solver/LevelSearch.h"
#include "app/solver/SearchTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace app::solver {
namespace {

namespace fs = std::filesystem;

// Frames a replay runs past the win, for the finish dialog to come up.
constexpr long long kReplayMargin = 60;

// One line of the final report. shots is printed only when winnable is set; note says why a level
// has no confirmed win.
struct LevelRow {
    std::string level;
    std::string mode;
    bool winnable = false;
    int shots = 0;
    int allowed = 0;
    bool threeStars = false;
    double seconds = 0.;
    std::string note;
};

// The play mode of each level name, from the map catalogue of the main scene.
std::map<std::string, std::string> catalogueModes() {
    std::map<std::string, std::string> modes{{"sky", "sky"}};
    std::ifstream in(fs::path(engine::Resources::contentRoot()) / "scenes" / "MainMenu.json");
    auto scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return modes;
    std::vector<const nlohmann::json*> open{&scene};
    // Walks the scene tree until it meets a MapManager node; without one, only the sky entry is
    // returned. The pointers on the stack stay valid because scene isn't changed meanwhile.
    while (!open.empty()) {
        const nlohmann::json* node = open.back();
        open.pop_back();
        if (node->is_object() && node->value("type", "") == "MapManager") {
            auto add = [&](const nlohmann::json& map, int from, const char* mode) {
                std::string group = map.value("LevelGroupName", "");
                int count = map.value("LevelNumber", 0);
                // With LevelNumber 2, a casual or mission group G gives G_1 and G_2, while the
                // hostage group starts from 0 and gives G_0 too. emplace keeps the first mode a
                // name was given.
                for (int k = from; k <= count; ++k) modes.emplace(group + "_" + std::to_string(k), mode);
            };
            for (const auto& m : node->value("listCalsual", nlohmann::json::array())) add(m, 1, "casual");
            for (const auto& m : node->value("listMision", nlohmann::json::array())) add(m, 1, "mission");
            if (node->contains("Hostage")) add((*node)["Hostage"], 0, "hostage");
            return modes;
        }
        if (node->is_structured())
            for (const auto& child : *node) open.push_back(&child);
    }
    return modes;
}

// Returns the number of shots the level allows and puts the most that still earn three stars in
// best. A file that doesn't parse gives 0 and leaves best as the caller set it; missing fields
// give 3 and 1.
int allowedShots(const std::string& folder, const std::string& level, int& best) {
    std::ifstream in(fs::path(folder) / (level + ".json"));
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return 0;
    best = j.value("NumberOfBest", 1);
    return j.value("NumberOfMoves", 3);
}

std::string freshFolder(const std::string& under, const std::string& name) {
    fs::path p = fs::path(under) / name;
    // Emptied first, so a run doesn't start with files left by an earlier one.
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Plays the script in a fresh headless run of this binary: true when the level is won.
bool replayWins(const std::vector<std::string>& args) {
    // Only standard output reaches the pipe, and it must parse as one JSON object with isWin true.
    // Empty output, as when execv fails, counts as no win.
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::dup2(fds[1], 1);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(fds[0]);
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which must stay alive until execv.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // This very binary, even if a rebuild has replaced the file since the solver started.
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // Reads to the end before waiting: a child blocked on a full pipe would never exit.
    std::string out;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto j = nlohmann::json::parse(out, nullptr, false);
    return j.is_object() && j.value("isWin", false);
}

// Runs in a process of its own (forked before any store is open): places the level and
// searches it.
SearchResult searchLevel(const LaunchOptions& base, const std::string& level, const std::string& mode,
                         const std::string& dataDir) {
    engine::Log::setEcho(false);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.levelsDir = base.levelsDir;
    // The replay passes the same seed, without which the recorded touches could lead to another
    // result.
    o.seed = LevelSolver::kSeed;
    o.level = level;
    o.mode = mode;
    o.offline = true;  // trials are forked from this process
    GameSession session(o);
    if (!session.openHeadless()) return {};
    LevelSearch::Settings settings;
    settings.jobs = base.jobs;
    settings.explosives = !base.bulletsOnly;
    LevelSearch search(session, settings);
    return search.solve();
}

}  // namespace

std::vector<std::string> LevelSolver::levelsIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code passed in, a folder that can't be opened yields no names rather than an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Group name, then the number after the last '_'.
    auto key = [](const std::string& n) {
        // A numeric tail sorts by value, so G_2 comes before G_10, which as text it would not. A
        // name without one gets -1, so G sorts before G_0.
        size_t cut = n.rfind('_');
        std::string tail = cut == std::string::npos ? "" : n.substr(cut + 1);
        bool numeric = !tail.empty() && std::all_of(tail.begin(), tail.end(), ::isdigit);
        return std::make_pair(numeric ? n.substr(0, cut) : n, numeric ? std::stol(tail) : -1L);
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return names;
}

int LevelSolver::run() {
    engine::Log::setEcho(false);
    const std::string folder = options_.levelsDir.empty()
                                   ? (fs::path(engine::Resources::contentRoot()) / "Levels").string()
                                   : options_.levelsDir;
    std::vector<std::string> levels;
    for (const auto& name : options_.solveLevels)
        if (!name.empty()) levels.push_back(name);
    if (levels.empty()) levels = levelsIn(folder);
    auto modes = catalogueModes();
    // The process id keeps solvers running at the same time out of each other's scratch folder.
    std::string scratch = (fs::temp_directory_path() / ("ricochet-solve-" + std::to_string(::getpid()))).string();
    if (!options_.scriptOut.empty()) fs::create_directories(options_.scriptOut);

    std::vector<LevelRow> rows;
    for (const auto& level : levels) {
        LevelRow row;
        row.level = level;
        auto m = modes.find(level);
        row.mode = m == modes.end() ? "casual" : m->second;
        int best = 1;
        row.allowed = allowedShots(folder, level, best);
        if (row.mode == "sky") {  // Sky Defend runs until the shots are out: a score, never a win
            row.note = "played for a score";
            rows.push_back(row);
            continue;
        }
        auto started = std::chrono::steady_clock::now();

        std::string data = freshFolder(scratch, level + "-search");
        // The session is built inside the fork, so its state goes with the child and the next
        // level doesn't inherit it. A crash there costs only this level: the empty text is no JSON
        // object and gives a default result.
        std::string text = ForkPool::runOne(
            [&] { return nlohmann::json(searchLevel(options_, level, row.mode, data)).dump(); });
        auto j = nlohmann::json::parse(text, nullptr, false);
        SearchResult found = j.is_object() ? j.get<SearchResult>() : SearchResult{};

        if (found.won) {
            long long frames = found.endFrame + kReplayMargin;
            fs::path script = fs::path(scratch) / (level + ".txt");
            // The lines starting with # give a reader the command and the score; the touches
            // follow. The command names the script by file name alone, which fits the copy saved
            // in scriptOut.
            std::ostringstream body;
            body << "# ricochet --headless --level " << level << " --mode " << row.mode << " --seed " << kSeed
                 << " --frames " << frames << " --script " << level << ".txt\n"
                 << "# " << found.shots << " of " << row.allowed << " shots, " << found.stars << " stars\n"
                 << scriptLines(found.touches);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the replay opens it.
            std::ofstream(script) << body.str();
            bool replayed = replayWins({"ricochet", "--headless", "--level", level, "--mode", row.mode, "--seed",
                                        std::to_string(kSeed), "--frames", std::to_string(frames), "--script",
                                        script.string(), "--report", "--data-dir",
                                        freshFolder(scratch, level + "-replay"), "--levels-dir", folder});
            row.winnable = replayed;
            row.shots = found.shots;
            // Decided by the shot count, not by the stars the search saw: with best at 2, a
            // replayed win in 2 shots qualifies and one in 3 doesn't.
            row.threeStars = replayed && found.shots <= best;
            if (!replayed) row.note = "found a win that did not replay";
            if (replayed && !options_.scriptOut.empty())
                std::ofstream(fs::path(options_.scriptOut) / (level + ".txt")) << body.str();
        } else {
            row.note = "no win found";
        }
        row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!options_.report) {
            std::fprintf(stderr, "%s: %s\n", level.c_str(), row.winnable ? "won" : row.note.c_str());
        }
        rows.push_back(row);
    }
    std::error_code ec;
    // With an error code, a failed cleanup doesn't throw and lose the finished rows.
    fs::remove_all(scratch, ec);

    if (options_.report) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& r : rows) {
            // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
            double seconds = std::round(r.seconds * 10.) / 10.;
            // shots is null when the level has no confirmed win, even if the search had found one.
            out.push_back({{"level", r.level},
                           {"mode", r.mode},
                           {"winnable", r.winnable},
                           {"shots", r.winnable ? nlohmann::ordered_json(r.shots) : nlohmann::ordered_json(nullptr)},
                           {"threeStars", r.threeStars},
                           {"seconds", seconds}});
        }
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%-12s %-8s %-8s %-7s %-10s %s\n", "level", "mode", "winnable", "shots", "threeStars", "seconds");
        for (const auto& r : rows)
            std::printf("%-12s %-8s %-8s %-7s %-10s %.1f\n", r.level.c_str(), r.mode.c_str(), r.winnable ? "yes" : "no",
                        r.winnable ? (std::to_string(r.shots) + "/" + std::to_string(r.allowed)).c_str() : "-",
                        r.threeStars ? "yes" : "no", r.seconds);
    }
    std::cout.flush();
    return 0;
}

}  // namespace app::solver
