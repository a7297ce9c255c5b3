// Brinelore: start-up, the frame loop and the teardown.
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"

int main() {
    if (window.init(true) != 0) return 1;

    Scene scene;
    while (window.running)
        frame(scene);

    window.shutdown();
    return 0;
}
