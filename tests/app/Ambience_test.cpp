/*
 * Checks the background and wave volumes on both sides of the surface.
 */
#include "app/Ambience.h"

#include <gtest/gtest.h>

TEST(Ambience, VolumesFollowTheCameraHeight) {
    struct Case {
        float height;
        float background;
        float waves;
    };
    // The heights -0.0001 and 0 pin the switch to the surface itself, with no blending just below
    // it.
    const Case cases[] = {
        {-3.0f, 0.4f, 0.2f},
        {-0.0001f, 0.4f, 0.2f},
        {0.0f, 0.2f, 0.5f}, // exactly at the surface counts as above
        {8.0f, 0.2f, 0.5f},
    };
    for (const Case& c : cases) {
        const AmbientVolumes v = ambientVolumes(c.height);
        EXPECT_FLOAT_EQ(v.background, c.background) << c.height;
        EXPECT_FLOAT_EQ(v.waves, c.waves) << c.height;
    }
}
