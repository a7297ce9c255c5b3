// Brinelore: start-up, the frame loop and the teardown.
#include "app/Ambience.h"
#include "app/AssetFolder.h"
#include "app/CloseRequests.h"
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/SoundEngine.h"
#include "app/StartupFailure.h"
#include "app/Window.h"
#include "data/Report.h"

#include <exception>
#include <optional>

int main() {
    keepStartupLines(); // first: a folder that can't be entered is a start-up line too
    enterAssetFolder();
    closeOnRequests();
    // A failed start-up closes the window before it ends: a message box with what went wrong may follow.
    if (window.init(true) != 0) return startupFailed(1); // a failed init leaves no window

    SoundEngine* soundEngine = SoundEngine::create();
    if (soundEngine == nullptr) {
        report(message::soundEngineFailed());
        window.shutdown();
        return startupFailed(0);
    }

    // Only the start-up may stop the program: a model file that can't be imported (the model has already
    // named the file), or any other failure to build the scene, memory running out included.
    std::optional<Scene> scene;
    try {
        scene.emplace();
        loadAmbience(*scene, *soundEngine);
    } catch (const std::exception& error) {
        report(message::startupStopped(error.what()));
        window.shutdown();
        return startupFailed(1);
    }
    startupSucceeded();

    while (window.running) {
        frame(*scene);
        if (closeRequested()) window.running = false;
    }

    window.shutdown();
    releaseAmbience(*scene);
    soundEngine->release();
    return 0;
}
