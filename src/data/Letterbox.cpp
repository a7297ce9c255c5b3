#include "data/Letterbox.h"

#include <cstdint>

ScreenRectangle letterbox(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    // In 64 bits, so that no size a windowing system reports can overflow the cross products.
    const std::int64_t sw = screenWidth, sh = screenHeight, pw = pictureWidth, ph = pictureHeight;
    ScreenRectangle r;
    if (sw * ph > sh * pw) { // wider than the picture: bars left and right
        r.height = screenHeight;
        r.width = static_cast<int>((sh * pw * 2 + ph) / (ph * 2)); // rounded to the nearest pixel
    } else {
        r.width = screenWidth;
        r.height = static_cast<int>((sw * ph * 2 + pw) / (pw * 2));
    }
    r.x = (screenWidth - r.width) / 2;
    r.y = (screenHeight - r.height) / 2;
    return r;
}
