// assetgen: writes every generated asset of the scene into the given res/ folder.
#include "assetgen/Generator.h"
#include "assetgen/Preview.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cout << "usage: assetgen <res-dir> [--preview <dir>] [--presets]\n"
                 "  --preview <dir>  also write a contact sheet and model views as PNG files\n"
                 "  --presets        also rewrite the text presets from the layout design"
              << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string res;
    std::string preview;
    bool presets = false;
    for (int i = 1; i < argc; ++i) {
        // A --preview with no folder after it fails this test and ends in the dash branch below,
        // which prints the usage.
        if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            preview = argv[++i];
        } else if (std::strcmp(argv[i], "--presets") == 0) {
            presets = true;
        } else if (argv[i][0] == '-' || !res.empty()) {
            // Unknown options and a second folder both stop here, before anything is written.
            return usage();
        } else {
            res = argv[i];
        }
    }
    if (res.empty()) return usage();

    const auto started = std::chrono::steady_clock::now();
    // Runs one generator on the folder, prints its name, outcome and time, and passes its result
    // on.
    auto step = [&](const char* what, bool (*run)(const std::filesystem::path&), const std::string& dir) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = run(dir);
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        std::cout << "assetgen: " << what << (ok ? "" : " FAILED") << " (" << dt.count() << " s)"
                  << std::endl;
        return ok;
    };
    bool ok = step("textures", assetgen::generateTextures, res);
    // Unlike &&, &= still makes the call when ok is already false, so one failed step doesn't keep
    // the later ones from running.
    ok &= step("models", assetgen::generateModels, res);
    ok &= step("sounds", assetgen::generateSounds, res);
    if (presets) ok &= step("presets", assetgen::generatePresets, res);
    // Comes last because it is given the folder the steps above have just written to.
    if (!preview.empty()) ok &= assetgen::writePreviews(res, preview);
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - started;
    std::cout << "assetgen: done in " << total.count() << " s" << std::endl;
    // Exit codes: 0 when all steps succeeded, 1 when one failed, 2 for wrong arguments.
    return ok ? 0 : 1;
}
