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

// A conifer of stacked tiers standing on base, with optional snow on each tier.
void paint_pine(Canvas& canvas, Point base, float height, Colour colour, float snow);

// 0..1 ridges: 1 along the creases of the noise, as on rock and mountain crests.
float ridged(const NoiseField& noise, Point point, int octaves);

}  // namespace assetgen
