// assetgen: draws every sprite and synthesises every sound of the game from the
// descriptions under content/art and content/sounds-src (see README.md beside this file).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "ContactSheet.h"
#include "ContentSet.h"
#include "Generator.h"

// Reads the options, loads and checks all descriptions, and then does what was asked in a fixed
// order: contact sheet, output folder, stamp. Each step that fails returns at once, so a later one
// runs only after the earlier ones succeeded. The exit code is 0 for success, 1 for bad
// descriptions or failed output, and 2 for a wrong command line.
int main(int argc, char** argv) {
    CLI::App app{"Draws the game's sprites and synthesises its sounds from their descriptions"};
    std::string artDir, soundDir, outDir, stamp, sheet, sheetFilter;
    // hardware_concurrency may return 0 when the count is unknown, and the outer max lifts that to
    // 1. A machine with 16 threads gets 4, one with 2 gets 2.
    unsigned jobs = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    bool checkOnly = false, quiet = false;
    int sheetCell = 200, sheetZoom = 1;
    app.add_option("--art", artDir, "folder of sprite descriptions (with palette.json)")->required();
    app.add_option("--sounds", soundDir, "folder of sound descriptions (with list.txt)")->required();
    app.add_option("--out", outDir, "output folder (sprites/, sounds/, manifest.json)");
    app.add_option("--stamp", stamp, "file touched after a successful run (for the build)");
    app.add_option("--contact-sheet", sheet, "also write every sprite onto one PNG");
    app.add_option("--sheet-filter", sheetFilter, "only sprites whose name contains one of these comma-separated parts");
    app.add_option("--sheet-cell", sheetCell, "largest side of a sprite on the sheet");
    app.add_option("--sheet-zoom", sheetZoom, "enlarge every sprite on the sheet this many times");
    app.add_option("--jobs", jobs, "sprites drawn at once");
    app.add_flag("--check", checkOnly, "only read and check the descriptions");
    app.add_flag("--quiet", quiet, "print only errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the message and returns 0 for a request such as --help, which therefore
        // counts as success. Every other parse error is folded into 2.
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }
    if (!checkOnly && outDir.empty() && sheet.empty()) {
        std::fprintf(stderr, "assetgen: give --out, --contact-sheet or --check\n");
        return 2;
    }

    // Taken before loading, so the time printed at the end includes reading the descriptions and
    // drawing any contact sheet.
    auto started = std::chrono::steady_clock::now();
    assetgen::ContentSet content = assetgen::ContentSet::load(artDir, soundDir);
    if (!content.ok()) {
        // Nothing is written when any description is bad: the last good output stays.
        for (const auto& e : content.errors()) std::fprintf(stderr, "assetgen: error: %s\n", e.what());
        return 1;
    }
    // The check wins over --out and --contact-sheet when they are given together, and it returns
    // before the stamp is touched, because nothing was generated.
    if (checkOnly) {
        if (!quiet)
            std::printf("assetgen: %zu sprites and %zu sounds described, all valid\n", content.sprites().size(),
                        content.sounds().size());
        return 0;
    }
    assetgen::Generator gen(content, {jobs});
    // Comes before the output folder is written: when the sheet fails, the run ends with that
    // folder and the stamp as they were.
    if (!sheet.empty()) {
        std::string error;
        if (!assetgen::writeContactSheet(content.sprites(), gen.drawAll(), sheet, sheetCell, sheetZoom, sheetFilter, &error)) {
            std::fprintf(stderr, "assetgen: error: %s\n", error.c_str());
            return 1;
        }
    }
    if (!outDir.empty()) {
        assetgen::Generator::Result r = gen.write(outDir);
        for (const auto& e : r.errors) std::fprintf(stderr, "assetgen: error: %s\n", e.c_str());
        // All errors are printed before giving up, and returning here keeps the stamp old, so it
        // never marks a failed run as done.
        if (!r.errors.empty()) return 1;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (!quiet) std::printf("assetgen: %zu sprites, %zu sounds in %.0f ms\n", r.spritesWritten, r.soundsWritten, ms);
    }
    if (!stamp.empty()) {
        // The text is the same on every run; truncating and writing the file again is what renews
        // its modification time.
        std::ofstream touch(stamp, std::ios::trunc);
        touch << "generated\n";
    }
    return 0;
}
