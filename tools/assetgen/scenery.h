#pragma once

#include "canvas.h"
#include "noise.h"

// Motifs that several pictures share.
namespace assetgen {

// Fills the rows from top to bottom with the gradient; rows outside take the
// nearer end's colour.
void paint_sky(Canvas& canvas, const Gradient& gradient, float top, float bottom);

// Adds light that falls off smoothly (Gaussian) around a centre.
void add_glow(Canvas& canvas, Point centre, float radius, Colour colour, float strength);

// Darkens towards the corners to hold the eye in the picture.
void apply_vignette(Canvas& canvas, float strength);

// Fine luminance grain; it hides gradient banding once the picture is stretched.
void add_grain(Canvas& canvas, std::uint32_t seed, float amount);

// Heaped fair-weather clouds, white on top and shaded underneath, within a
// band of rows that they fade into and out of.
struct CloudBank {
    std::uint32_t seed;
    Point cells;             // noise cells across the width and down the height
    float appear_from;       // rows: the band fades in from here...
    float appear_to;         // ...to here,
    float vanish_from;       // and out again from here...
    float vanish_to;         // ...to here
    float threshold;         // noise level of the clouds' edges; higher, fewer clouds
    Colour shadow;
};

void paint_clouds(Canvas& canvas, const CloudBank& bank);

// A conifer of stacked tiers standing on base, with optional snow on each tier.
void paint_pine(Canvas& canvas, Point base, float height, Colour colour, float snow);

// A leafy crown: a circle whose edge the noise breaks up into clumps.
struct Foliage {
    Point centre;
    float radius;
    const NoiseField* noise;

    float distance(Point point) const;
    Bounds bounds() const;
};

// Paints a leafy crown lit from the upper left: shadow colour on the far
// side, light colour where the light falls, broken up by the leaves.
void paint_foliage(Canvas& canvas, const Foliage& crown, Colour shadow, Colour light);

// 0..1 ridges: 1 along the creases of the noise, as on rock and mountain crests.
float ridged(const NoiseField& noise, Point point, int octaves);

}  // namespace assetgen
