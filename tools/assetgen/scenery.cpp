#include "scenery.h"

#include <cmath>

namespace assetgen {

void paint_sky(Canvas& canvas, const Gradient& gradient, float top, float bottom) {
    canvas.shade([&](Point point, Colour) { return gradient.at((point.y - top) / (bottom - top)); });
}

void add_glow(Canvas& canvas, Point centre, float radius, Colour colour, float strength) {
    canvas.shade([&](Point point, Colour current) {
        const Point offset = point - centre;
        const float falloff = std::exp(-dot(offset, offset) / (radius * radius));
        return current + colour * (falloff * strength);
    });
}

void apply_vignette(Canvas& canvas, float strength) {
    const Point centre{canvas.width() / 2.0f, canvas.height() / 2.0f};
    const float reach = length(centre);
    canvas.shade([&](Point point, Colour current) {
        const float distance = length(point - centre) / reach;
        return current * (1 - strength * smoothstep(0.45f, 1.1f, distance));
    });
}

void add_grain(Canvas& canvas, std::uint32_t seed, float amount) {
    const NoiseField noise(seed);
    canvas.shade([&](Point point, Colour current) {
        const float grain = (noise.value(point * 0.9f) - 0.5f) * 2 * amount;
        return current + Colour{grain, grain, grain};
    });
}

void paint_pine(Canvas& canvas, Point base, float height, Colour colour, float snow) {
    const float trunk_height = height * 0.12f;
    const float width = height * 0.42f;
    canvas.fill(Capsule{base, base - Point{0, trunk_height * 1.5f}, width * 0.05f, width * 0.04f},
                mix(colour, rgb(0x2a1c14), 0.5f));
    constexpr int tiers = 4;
    for (int tier = 0; tier < tiers; ++tier) {
        const float from_bottom = static_cast<float>(tier) / tiers;
        const float tier_bottom = base.y - trunk_height - from_bottom * (height - trunk_height) * 0.78f;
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

float ridged(const NoiseField& noise, Point point, int octaves) {
    const float crease = 1 - std::abs(noise.fractal(point, octaves) * 2 - 1);
    return crease * crease;
}

}  // namespace assetgen
