/*
 * Shared building blocks for the scene painters, in two kinds. Whole-canvas passes recolour points
 * from their position and current colour, while the pine and foliage painters fill shapes over
 * what is there. Foliage is a shape defined by a distance and bounds, and its painter reuses the
 * same centre, radius and noise for shading. Nothing is kept between calls, so results depend on
 * the arguments and the canvas contents.
 */
#include "scenery.h"

#include <cmath>

namespace assetgen {

// Ignores the current colours and paints the whole canvas, so it belongs first. Points outside top
// to bottom ask the gradient for positions below 0 or above 1, and the two limits must differ or
// the division fails.
void paint_sky(Canvas& canvas, const Gradient& gradient, float top, float bottom) {
    canvas.shade([&](Point point, Colour) { return gradient.at((point.y - top) / (bottom - top)); });
}

void add_glow(Canvas& canvas, Point centre, float radius, Colour colour, float strength) {
    canvas.shade([&](Point point, Colour current) {
        const Point offset = point - centre;
        // The radius is no cut-off: there the glow still has about 37 percent of its strength, and
        // it fades on smoothly beyond.
        const float amount = std::exp(-dot(offset, offset) / (radius * radius)) * strength;
        // Screen blending: light brightens towards white but never past it.
        const auto screen = [amount](float base, float light) { return base + light * amount * (1 - base); };
        return Colour{screen(current.red, colour.red), screen(current.green, colour.green), screen(current.blue, colour.blue)};
    });
}

void apply_vignette(Canvas& canvas, float strength) {
    const Point centre{canvas.width() / 2.0f, canvas.height() / 2.0f};
    // The distance from centre to corner, so distance is 1 in the corners. With a strength of 0.3
    // a corner keeps about 72 percent of its brightness.
    const float reach = length(centre);
    canvas.shade([&](Point point, Colour current) {
        const float distance = length(point - centre) / reach;
        return current * (1 - strength * smoothstep(0.45f, 1.1f, distance));
    });
}

void add_grain(Canvas& canvas, std::uint32_t seed, float amount) {
    const NoiseField noise(seed);
    canvas.shade([&](Point point, Colour current) {
        // Noise centred on 0.5 becomes an offset around zero, added equally to the three channels
        // so that the grain has no tint of its own.
        const float grain = (noise.value(point * 0.9f) - 0.5f) * 2 * amount;
        return current + Colour{grain, grain, grain};
    });
}

void paint_clouds(Canvas& canvas, const CloudBank& bank) {
    const NoiseField noise(bank.seed);
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    canvas.shade([&](Point point, Colour current) {
        const float band = smoothstep(bank.appear_from, bank.appear_to, point.y) *
                           (1 - smoothstep(bank.vanish_from, bank.vanish_to, point.y));
        // Leaves early outside the band, before the two costly six-octave lookups.
        if (band <= 0) {
            return current;
        }
        const Point at{point.x / width * bank.cells.x, point.y / height * bank.cells.y};
        const float shape = noise.fractal(at, 6);
        const float density = smoothstep(bank.threshold, bank.threshold + 0.16f, shape) * band;
        // Denser cloud just above means this point lies on the underside.
        const float underside = clamp01((noise.fractal(at + Point{0, -0.1f}, 6) - shape) * 9 + 0.45f);
        // Equal density above gives a shadow share of 0.45; about 0.06 more above gives full
        // shadow, and 0.05 less gives pure white.
        return mix(current, mix(rgb(0xFFFFFF), bank.shadow, underside), density);
    });
}

void paint_pine(Canvas& canvas, Point base, float height, Colour colour, float snow) {
    const float trunk_height = height * 0.12f;
    const float width = height * 0.42f;
    // The trunk reaches 0.18 of the height, past the lowest tier's edge at 0.12, so no gap shows
    // between them.
    canvas.fill(Capsule{base, base - Point{0, trunk_height * 1.5f}, width * 0.05f, width * 0.04f},
                mix(colour, rgb(0x2a1c14), 0.5f));
    constexpr int tiers = 4;
    for (int tier = 0; tier < tiers; ++tier) {
        const float from_bottom = static_cast<float>(tier) / tiers;
        const float tier_bottom = base.y - trunk_height - from_bottom * (height - trunk_height) * 0.78f;
        // Tiers are taller than the step between them, so they overlap, and later, higher ones
        // cover the tips below. The last ends at about 0.96 of the height.
        const float tier_top = tier_bottom - (height - trunk_height) * (0.42f - from_bottom * 0.06f);
        const float half_width = width * 0.5f * (1 - from_bottom * 0.72f);
        const Point apex{base.x, tier_top};
        const Point left{base.x - half_width, tier_bottom};
        const Point right{base.x + half_width, tier_bottom};
        const Point middle{base.x, tier_bottom - half_width * 0.18f};
        canvas.fill(Polygon{{apex, right, middle, left}}, colour);
        if (snow > 0) {
            // Snow lies on the upper part of each tier, thinning towards the tips.
            const Point snow_left = apex + (left - apex) * 0.55f;
            const Point snow_right = apex + (right - apex) * 0.55f;
            const Point snow_middle = apex + (middle - apex) * 0.45f;
            canvas.fill(Polygon{{apex, snow_right, snow_middle, snow_left}}, rgb(0xf4f8fc), snow);
        }
    }
}

float Foliage::distance(Point point) const {
    const Point offset = point - centre;
    const float clumps = noise->fractal(point * (3 / radius), 3);
    return length(offset) - radius * (0.6f + 0.65f * clumps);
}

Bounds Foliage::bounds() const {
    // The 1.25 is the largest outline factor in the distance, 0.6 + 0.65; raise it along with
    // those or clumps may be cut off.
    const float reach = radius * 1.25f;
    return {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
}

void paint_foliage(Canvas& canvas, const Foliage& crown, Colour shadow, Colour light) {
    canvas.fill(crown, [&](Point point) {
        const Point offset = (point - crown.centre) * (1 / crown.radius);
        // Light comes from the upper left: an offset of 0.7071 right and down gives -0.1, clamped
        // to 0, while the opposite side reaches 1.
        const float lit = clamp01(0.5f - 0.6f * (offset.x + offset.y) * 0.7071f);
        const float leaves = crown.noise->fractal(point * (9 / crown.radius) + Point{7, 3}, 2);
        return mix(shadow, light, smoothstep(0.2f, 0.9f, lit * 0.8f + leaves * 0.5f));
    });
}

float ridged(const NoiseField& noise, Point point, int octaves) {
    // Peaks where the noise crosses 0.5 and drops quickly to either side: 0.7 gives 0.6, squared
    // to 0.36, which leaves thin bright lines.
    const float crease = 1 - std::abs(noise.fractal(point, octaves) * 2 - 1);
    return crease * crease;
}

}  // namespace assetgen
