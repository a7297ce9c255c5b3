// The post-processing at the waterline: which side of the surface a pixel sees, and the film of water on
// the lens that bends each side's picture away from the line.
#include "pieces/water_level.glsl"
#include "pieces/wave.glsl"

// The ripples' height where the lens meets the water, above the drawn surface. Two motions: the drift of the
// ocean's drifting ripple field, taken where the lens is in the world so it moves as the ocean does; and
// short ripples running along the lens, taken in the lens's own coordinate, so that the camera's speed
// through the water cannot sweep them past faster than they travel (which would flicker).
const vec2 rippleDrift = vec2(0.775, 0.425); // how fast the ocean's normal map drifts, units per second
const float waterlineReach = 0.001;           // the largest height the sum below reaches

float waterlineHeight(vec3 start) {
    vec3 right = transpose(worldToView)[0];
    float along = dot(start - cam_pos, right);
    float heading = sign(dot(rippleDrift, right.xz) + 1e-4);
    vec2 drifted = start.xz - rippleDrift * ct;
    float drift = 0.0005 * wave(dot(drifted, vec2(1.1, 0.6)));
    float ripples = 0.0003 * wave(along * 134.0 - heading * ct * 9.0) + 0.0002 * wave(along * 217.0 + heading * ct * 13.0 + 1.3);
    return waterHeight + drift + ripples;
}

// The height of the surface as the ocean's grid draws it over the world's (x, z) near the eye: the plane
// of the grid's triangle there (each cell parts along its diagonal from (1, 0) to (0, 1)), found in the
// rest positions, where the cells are square.
float drawnSurfaceAt(vec2 world) {
    vec2 rest = drawnPlace.zw + restPerWorld * (world - cam_pos.xz);
    vec2 local = clamp((rest - drawnPlace.xy) / SEABED_CELL_SIZE, vec2(0.0), vec2(2.0));
    vec2 cell = min(floor(local), vec2(1.0));
    vec2 f = local - cell;
    int x = int(cell.x);
    int z = int(cell.y);
    float across = drawnHeights[x + 1][z];
    float up = drawnHeights[x][z + 1];
    float height = f.x + f.y < 1.0 ? drawnHeights[x][z] + (across - drawnHeights[x][z]) * f.x + (up - drawnHeights[x][z]) * f.y
                                   : drawnHeights[x + 1][z + 1] + (up - drawnHeights[x + 1][z + 1]) * (1.0 - f.x) + (across - drawnHeights[x + 1][z + 1]) * (1.0 - f.y);
    return height;
}

// Within a few pixels of the waterline the screen is water on a lens: a film that bends the picture on
// each side away from the line and darkens a little where it is thickest. Pushing each side's picture
// away from the line also keeps it clear of the drawn surface, where the scene's own passes split the
// picture, so each side only ever shows what lies on its side of the water.
const float lensWidth = 9.0; // pixels beyond the drawn surface that the film covers

// Where a pixel `reach` pixels from the line on one side reads the picture, in pixels from the line; `keepClear`
// is how far that side must stay from the line of the drawn surface.
float lensRead(float reach, float keepClear) {
    float band = keepClear + lensWidth;
    return reach >= band ? reach : keepClear + reach * (lensWidth / band);
}

// The ripples' height on the screen is bounded so that a near plane lying almost flat on the water, where
// a millimetre spans many pixels, does not stretch the lens over the whole picture. With the lens's width
// and two pixels more it stays inside the band the program keeps between the swell's reach and a picture
// it draws as one side only (48 pixels, waterlineBandPixels).
const float largestRipple = 24.0; // pixels

// Where a pixel reads the picture: its own texel, or within the waterline's band the lens's.
struct Lens {
    vec2 offset;      // from the pixel to where its picture is read
    bool under;       // whether the pixel sees the water's side of the surface
    float film;       // how much the film of water on the lens dims the pixel
    bool edgesSmooth; // off on the lens, whose picture is pushed apart at the waterline
};

// Where this pixel's ray leaves the near plane, against the water there as drawn, with the lens's
// ripples on it: the side of the surface this pixel sees. Distances are in pixels across the line. Only
// the offset and the side are chosen per case; the shading itself runs once, since a software rasteriser
// runs both sides of a branch for every pixel.
Lens lensAt() {
    float perPixel = max(length(levelStep), 1e-9);
    vec3 start = cam_pos + ray * near_far.x;
    // Where the scene's own passes split the picture: the drawn surface, swell and all.
    float drawnLevel = pictureSide == 0 ? (startHeight - drawnSurfaceAt(start.xz)) / perPixel : 0.0;
    float rippleScale = min(1.0, largestRipple * perPixel / waterlineReach);
    float band = waterlineReach * rippleScale / perPixel + lensWidth + 2.0;
    Lens lens = Lens(vec2(0.0), pictureSide == 0 ? drawnLevel <= 0.0 : pictureSide < 0, 0.0,
                     pictureSide != 0 || abs(drawnLevel) >= band);
    if (pictureSide == 0 && abs(drawnLevel) < band) {
        float reach = drawnLevel - (waterlineHeight(start) - waterHeight) * rippleScale / perPixel;
        vec2 towardsAir = levelStep / perPixel;
        // Each side reads its picture from beyond both the rippled line and the drawn surface.
        float clearAbove = max(reach - drawnLevel, 0.0) + 1.5;
        float clearBelow = max(drawnLevel - reach, 0.0) + 1.5;
        lens.under = reach <= 0.0;
        lens.offset = lens.under ? -towardsAir * (lensRead(-reach, clearBelow) + reach)
                                 : towardsAir * (lensRead(reach, clearAbove) - reach);
        // Thickest at the line, the film dims the light a little: one band, centred, soft on both sides,
        // which also smooths the steps of the line from pixel to pixel.
        lens.film = 0.3 * exp(-reach * reach / 5.0);
    }
    return lens;
}
