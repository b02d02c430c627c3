/*
 * Turns the argument vector into launch options with CLI11. Options write straight into the
 * caller's struct, so an absent flag leaves its field at the default, and the checks attached to
 * single options reject bad values while parsing. Help, version and errors arrive as exceptions
 * and become exit codes here, which leaves the caller with one question: go on, or exit with this
 * code.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

namespace app {

std::optional<int> CommandLine::parse(int argc, char** argv, LaunchOptions& options) {
    CLI::App cli{"Ricochet: a physics puzzle shooter. Without flags it opens the game window."};
    cli.name("ricochet");
    cli.set_version_flag("--version", std::string("ricochet ") + RICOCHET_VERSION);
    cli.add_flag("--headless", options.headless, "No window; fixed 1/60 s frames");
    cli.add_option("--data-dir", options.dataDir, "Where the save store and preferences live");
    cli.add_option("--levels-dir", options.levelsDir, "Read level files from this folder");
    cli.add_option("--seed", options.seed, "Random seed");
    cli.add_option("--level", options.level, "Start straight into a level");
    cli.add_option("--mode", options.mode, "Play mode of --level")
        ->check(CLI::IsMember({"casual", "mission", "hostage", "sky"}));
    cli.add_option("--script", options.script, "Scripted touches: lines \"FRAME down|move|up X Y\"")
        ->check(CLI::ExistingFile);
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "Render the last frame to this PNG");
    cli.add_option("--size", options.size, "Frame size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& v) {
            int w = 0, h = 0, used = 0;
            char x = 0;
            // %n stores how many characters were read and is not counted in sscanf's result, so a
            // full match gives 3. Comparing that length with the string's rejects trailing text:
            // "540x960" reads 7 of 7 characters, "540x960px" only 7 of 9. CLI11 takes an empty
            // string from a check as success.
            const bool read = std::sscanf(v.c_str(), "%d%c%d%n", &w, &x, &h, &used) == 3 &&
                              static_cast<size_t>(used) == v.size() && x == 'x';
            return read && w >= 90 && h >= 160 && w <= 4096 && h <= 4096
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, each 90 to 4096 pixels");
        });
    cli.add_flag("--report", options.report, "Print the end state as one JSON object");
    cli.add_flag("--list-templates", options.listTemplates, "Print the template list as JSON");
    auto* solve = cli.add_option("--solve", options.solveLevels,
                                 "Search the named levels (all shipped levels when none) for wins")
                      ->expected(0, -1);
    cli.add_option("--script-out", options.scriptOut, "Where --solve writes each winning touch script");
    cli.add_option("--edit", options.edit, "Open the level editor on this level");
    cli.add_option("--jobs", options.jobs, "Trials --solve runs at once")->check(CLI::Range(1, 64));
    cli.add_flag("--bullets-only", options.bulletsOnly, "--solve tries the gun alone (no grenades or rockets)");
    // The soak tool.
    cli.add_option("--soak", options.soak,
                   "Play N levels headless with random shots and menu paths in one process, then print "
                   "plays, crashes, non-finite bodies, memory growth and time per simulated second "
                   "(--report: as JSON; exit code 3 when it found a fault)")
        ->check(CLI::NonNegativeNumber);

    // CLI11 derives the help and version signals from ParseError, so their handlers must stand
    // before the general one; behind it, --help would print an error and return 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "ricochet: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Names are optional after --solve, so its presence is read from the option's count and not
    // from the list.
    options.solve = solve->count() > 0;
    return std::nullopt;
}

}  // namespace app
