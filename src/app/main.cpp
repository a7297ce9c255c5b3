// Brinelore: start-up, the frame loop and the teardown.
#include "app/Ambience.h"
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/SoundEngine.h"
#include "app/Window.h"
#include "data/Report.h"

#include <stdexcept>

int main() {
    if (window.init(true) != 0) return 1;

    SoundEngine* soundEngine = SoundEngine::create();
    if (soundEngine == nullptr) {
        report(message::soundEngineFailed());
        return 0;
    }

    try {
        Scene scene;
        loadAmbience(scene, *soundEngine);

        while (window.running)
            frame(scene);

        window.shutdown();
        releaseAmbience(scene);
        soundEngine->release();
    } catch (const std::runtime_error& error) {
        // A model file that can't be imported ends the start-up; the model has already named the file.
        report(message::startupStopped(error.what()));
        return 1;
    }
    return 0;
}
