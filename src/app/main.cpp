// Brinelore: start-up, the frame loop and the teardown.
#include "app/Ambience.h"
#include "app/AssetFolder.h"
#include "app/CloseRequests.h"
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/SoundEngine.h"
#include "app/Window.h"
#include "data/Report.h"

#include <exception>
#include <optional>

int main() {
    enterAssetFolder();
    closeOnRequests();
    if (window.init(true) != 0) return 1;

    SoundEngine* soundEngine = SoundEngine::create();
    if (soundEngine == nullptr) {
        report(message::soundEngineFailed());
        return 0;
    }

    // Only the start-up may stop the program: a model file that can't be imported (the model has already
    // named the file), or any other failure to build the scene, memory running out included.
    std::optional<Scene> scene;
    try {
        scene.emplace();
        loadAmbience(*scene, *soundEngine);
    } catch (const std::exception& error) {
        report(message::startupStopped(error.what()));
        return 1;
    }

    while (window.running) {
        frame(*scene);
        if (closeRequested()) window.running = false;
    }

    window.shutdown();
    releaseAmbience(*scene);
    soundEngine->release();
    return 0;
}
