// Where a picture of fixed size lands on a screen of another size: the largest centred rectangle of the
// picture's shape, the rest left as bars.
#pragma once

// A rectangle in pixels, x and y from the lower left corner as OpenGL counts them.
struct ScreenRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle the picture is scaled into on the screen; all zero for a screen or a picture with no pixels.
ScreenRectangle letterbox(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);
