// Abstract saver pictures.

#include <cmath>
#include <limits>
#include <vector>

#include "noise.h"
#include "painters.h"
#include "scenery.h"

namespace assetgen {

// Builds the print from back to front, so a later shape covers an earlier one. Positions and large
// radii scale with the picture, while line widths, dots and line spacing are fixed in pixels.
Canvas paint_circles_on_green(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height, rgb(0x1F4A47));

    // Printed on paper: a faint fibre texture under everything.
    const NoiseField paper_noise(91);
    // The coarsest noise cell is 40 pixels wide and the fourth octave's is 5. The factor runs from
    // 0.94 to 1.04, so the paper's average brightness barely changes.
    canvas.shade([&](Point point, Colour current) {
        return current * (0.94f + 0.1f * paper_noise.fractal({point.x / 40, point.y / 40}, 4));
    });

    const Colour coral = rgb(0xE76F51);
    const Colour mustard = rgb(0xE9C46A);
    const Colour cream = rgb(0xF4ECD8);
    const Colour ink = rgb(0x14213D);
    const Colour sky = rgb(0x8ECAE6);

    const Point disc_centre{w * 0.62f, h * 0.3f};
    const Point half_centre{w * 0.36f, h * 0.66f};
    canvas.fill(Circle{{w, h}, w * 0.36f}, sky);
    canvas.fill(Clipped<Circle>{{half_centre, w * 0.31f}, half_centre, {0, 1}}, mustard);
    canvas.fill(Clipped<Ring>{{half_centre, w * 0.38f, 2.5f}, half_centre, {0, 1}}, mustard);
    canvas.fill(RoundedBox{{w * 0.12f, h * 0.07f, w * 0.2f, h * 0.56f}, 0}, ink);
    canvas.fill(Circle{disc_centre, w * 0.26f}, coral);
    canvas.fill(Ring{disc_centre + Point{-w * 0.05f, h * 0.03f}, w * 0.33f, 2.5f}, cream);
    canvas.fill(Circle{disc_centre + Point{w * 0.1f, -h * 0.06f}, w * 0.07f}, mustard);
    canvas.fill(Clipped<Circle>{{half_centre, w * 0.12f}, half_centre, {0, 1}}, coral);

    // Twelve dots, with columns at 0.66, 0.75 and 0.84 of the width and rows from 0.56 to 0.71 of
    // the height.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            canvas.fill(Circle{{w * (0.66f + 0.09f * static_cast<float>(column)), h * (0.56f + 0.05f * static_cast<float>(row))}, 3.2f},
                        cream);
        }
    }
    for (int line = 0; line < 5; ++line) {
        // The step of 9 pixels does not scale: at height 450 the five lines lie from y = 351 to y
        // = 387.
        const float y = h * 0.78f + 9 * static_cast<float>(line);
        canvas.fill(Capsule{{w * 0.07f, y}, {w * 0.52f, y}, 1.1f, 1.1f}, cream);
    }
    canvas.fill(Circle{{w * 0.2f, h * 0.9f}, w * 0.055f}, coral);
    canvas.fill(Capsule{{w * 0.58f, h * 0.94f}, {w * 0.74f, h * 0.8f}, 2, 2}, ink);

    // Ink never lies perfectly flat.
    const NoiseField ink_noise(92);
    // Comes after the shapes so that the grain lies over them as well as over the paper; cells of
    // 3 pixels make it much finer than the paper texture.
    canvas.shade([&](Point point, Colour current) {
        return current * (0.96f + 0.08f * ink_noise.fractal({point.x / 3, point.y / 3}, 2));
    });
    apply_vignette(canvas, 0.15f);
    return canvas;
}

// Paints sky and sun, then eight sheets from the farthest to the nearest, each overlapping the one
// before. Birds, fibres and vignette go on last, over the finished hills.
Canvas paint_paper_layers(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    paint_sky(canvas, Gradient{{0.0f, rgb(0xFFF0EA)}, {1.0f, rgb(0xFBD3CF)}}, 0, h * 0.4f);
    const Point sun{w * 0.66f, h * 0.17f};
    add_glow(canvas, sun, w * 0.3f, rgb(0xFFD8B0), 0.4f);
    canvas.fill(Circle{sun, w * 0.12f}, rgb(0xF7A072));

    // Cut-paper hills, each casting a soft shadow on the sheet behind it.
    const Gradient sheets{{0.0f, rgb(0xF7C1C0)}, {0.35f, rgb(0xE68A9A)}, {0.7f, rgb(0xB0507A)}, {1.0f, rgb(0x5E2352)}};
    const NoiseField edge_noise(111);
    constexpr int layers = 8;
    // From the first sheet to the last, base drops from 0.26 to 0.925 of the height, swell grows
    // from 0.035 to 0.119 of it, and the number of waves across the picture rises from 0.7 to
    // 2.31. The changing phase keeps the crests from lining up.
    for (int layer = 0; layer < layers; ++layer) {
        const float order = static_cast<float>(layer);
        const float depth = order / (layers - 1);
        const float base = h * (0.26f + 0.095f * order);
        const float swell = h * (0.035f + 0.012f * order);
        const float frequency = 0.7f + 0.23f * order;
        const float phase = 1.3f * order;
        const Terrain sheet(width, h, [&](float x) {
            // Subtracting raises the edge where the wave is positive, since y grows downwards. The
            // noise term adds at most a quarter of the swell either way, and using order as its
            // second coordinate gives each sheet its own roughness.
            return base - swell * (std::sin(x / w * 6.2832f * frequency + phase) +
                                   0.5f * (edge_noise.fractal({x / w * 3, order}, 3) - 0.5f));
        });
        // The shadow is the same outline raised 4 pixels. It has to be painted before the sheet,
        // which then hides all of it but the strip above the edge.
        canvas.fill(Terrain(width, h, [&](float x) { return sheet.surface(x) - 4; }), rgb(0x3A0F2A), 0.28f, 10);
        const Colour colour = sheets.at(depth);
        canvas.fill(sheet, [&](Point point) {
            // Brightness falls from 1.04 at the cut edge to 0.96 at 0.08 of the height below it,
            // which is 36 pixels at height 450.
            const float below = point.y - sheet.surface(point.x);
            return colour * (1.04f - 0.08f * smoothstep(0, h * 0.08f, below));
        });
    }

    // A flock of paper birds over the hills.
    for (const auto& [centre, span] : {std::pair{Point{w * 0.3f, h * 0.15f}, 8.0f},
                                       std::pair{Point{w * 0.4f, h * 0.2f}, 6.0f},
                                       std::pair{Point{w * 0.24f, h * 0.23f}, 5.0f}}) {
        // Each bird is two triangles that meet at centre, the second being the first mirrored left
        // to right.
        canvas.fill(Polygon{{centre, centre + Point{-span, -span * 0.55f}, centre + Point{-span * 0.3f, span * 0.05f}}},
                    rgb(0x7A2E5E));
        canvas.fill(Polygon{{centre, centre + Point{span, -span * 0.55f}, centre + Point{span * 0.3f, span * 0.05f}}},
                    rgb(0x7A2E5E));
    }

    // Paper fibres.
    const NoiseField fibre_noise(112);
    canvas.shade([&](Point point, Colour current) {
        // Cells 2 pixels wide and 7 tall stretch the noise into upright fibres.
        return current * (0.97f + 0.05f * fibre_noise.fractal({point.x / 2, point.y / 7}, 3));
    });
    apply_vignette(canvas, 0.18f);
    return canvas;
}

namespace {

// A round-headed window opening: a rectangle under a half circle.
struct Arch {
    // Needs left < right and spring < bottom, with y growing downwards; the head rises half the
    // width above spring.
    float left;
    float right;
    float spring;  // where the round head meets the straight sides
    float bottom;

    // Negative inside. Taking the smaller distance joins head and body, and the head counts only
    // above spring. With left 0, right 100 and spring 100, the point (50, 60) is 40 from the
    // centre of a head of radius 50, so its head distance is -10.
    float distance(Point point) const {
        const float radius = (right - left) / 2;
        const Point centre{(left + right) / 2, spring};
        const float head = point.y < spring ? length(point - centre) - radius : std::numeric_limits<float>::max();
        const RoundedBox body{{left, spring, right, bottom}, 0};
        return std::min(head, body.distance(point));
    }
    Bounds bounds() const { return {left, spring - (right - left) / 2, right, bottom}; }
};

}  // namespace

// Works from the wall inwards: masonry, stone surround, dark frame, glass, then lead and bars over
// the glass. The glass must follow the frame, which would otherwise cover it.
Canvas paint_stained_glass(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    // Stone wall around the window.
    const NoiseField stone_noise(131);
    // Ignores the current colour, because this pass paints the whole background.
    canvas.shade([&](Point point, Colour) {
        const float course = std::fmod(point.y, 28.0f);
        // Shifts alternate courses by half a stone: the offsets go 0, 23, 0, 23, as 46 wraps to 0.
        const float offset = std::fmod(std::floor(point.y / 28) * 23, 46.0f);
        const float joint = std::min({course, 28 - course, std::fmod(point.x + offset, 46.0f)});
        const float mortar = 1 - smoothstep(0.5f, 1.8f, joint);
        const Colour stone = mix(rgb(0x4C4238), rgb(0x6B5E50), stone_noise.fractal({point.x / 16, point.y / 16}, 4));
        return mix(stone, rgb(0x2A241F), mortar * 0.8f);
    });

    const Arch frame{w * 0.1f, w * 0.9f, h * 0.36f, h * 0.95f};
    // Keeping the same spring while moving both sides in by 7 makes the two round heads
    // concentric, so the border is equally wide all round. The surround below does the same
    // outwards by 6.
    const Arch opening{frame.left + 7, frame.right - 7, frame.spring, frame.bottom - 7};
    canvas.fill(Arch{frame.left - 6, frame.right + 6, frame.spring, frame.bottom + 6}, rgb(0x8A7C6A));
    canvas.fill(frame, rgb(0x1A1420));

    // Glass cells: a jittered grid of sites; each pixel takes the nearest
    // site's glass and the lead runs where two sites are equally near.
    Random random(132);
    struct Site {
        Point place;
        Colour glass;
    };
    const Point rose{w * 0.5f, h * 0.34f};
    const Colour golds[] = {rgb(0xF2B134), rgb(0xE8892B), rgb(0xF6D36B)};
    const Colour rubies[] = {rgb(0xB8233E), rgb(0x8E1F5A), rgb(0xD0404A)};
    const Colour blues[] = {rgb(0x1D4E9E), rgb(0x2A7AB0), rgb(0x153A7A), rgb(0x1E8A6A)};
    std::vector<Site> sites;
    constexpr float spacing = 26;
    // The grid starts half a width above spring, higher than the opening's top at 0.4 of a width
    // less 7 pixels, and runs past the right and bottom edges, so cells near the border have
    // neighbours outside it.
    for (float y = frame.spring - w * 0.5f; y < h + spacing; y += spacing) {
        for (float x = 0; x < w + spacing; x += spacing) {
            // Braces evaluate from left to right, so the x jitter is always drawn before the y
            // jitter.
            const Point place{x + random.uniform(-9, 9), y + random.uniform(-9, 9)};
            const float from_rose = length(place - rose) / w;
            const auto pick = [&](const auto& colours) {
                return colours[random.next() % std::size(colours)] * random.uniform(0.85f, 1.1f);
            };
            // Glass colour follows distance from the rose in picture widths: at width 322, gold
            // lies within about 51 pixels and ruby out to about 109, with blues and a green
            // beyond.
            const Colour glass = from_rose < 0.16f ? pick(golds) : from_rose < 0.34f ? pick(rubies) : pick(blues);
            sites.push_back({place, glass});
        }
    }

    const NoiseField glass_noise(133);
    // Tracks the two smallest distances in one pass. A new nearest site must first hand the old
    // distance down to second. The grid loop adds at least one site, so owner is set.
    canvas.fill(opening, [&](Point point) {
        float nearest = std::numeric_limits<float>::max();
        float second = nearest;
        const Site* owner = nullptr;
        for (const Site& site : sites) {
            const float distance = length(point - site.place);
            if (distance < nearest) {
                second = nearest;
                nearest = distance;
                owner = &site;
            } else if (distance < second) {
                second = distance;
            }
        }
        // Half the difference estimates the distance to the border between two cells. Distances of
        // 10 and 11 give 0.5, which is solid lead; 10 and 14 give 2, which is clear glass.
        const float to_lead = (second - nearest) / 2;
        const float streaks = glass_noise.fractal({point.x / 6, point.y / 30}, 3);
        const float light = 1.25f - 0.5f * clamp01(length(point - rose) / h);
        const Colour glass = owner->glass * (light * (0.85f + 0.3f * streaks));
        return mix(rgb(0x1A1420), glass, smoothstep(0.9f, 1.9f, to_lead));
    });

    // The rose's lead tracery and the window's iron saddle bars.
    const Colour lead = rgb(0x1A1420);
    for (const float radius : {w * 0.1f, w * 0.22f}) {
        canvas.fill(Ring{rose, radius, 3}, lead);
    }
    for (int spoke = 0; spoke < 12; ++spoke) {
        // 0.5236 is a twelfth of a full turn in radians, so twelve spokes close the circle between
        // the two rings.
        const float angle = static_cast<float>(spoke) * 0.5236f;
        const Point direction{std::cos(angle), std::sin(angle)};
        canvas.fill(Capsule{rose + direction * (w * 0.1f), rose + direction * (w * 0.22f), 1.4f, 1.4f}, lead);
    }
    // These heights lie below spring, where the sides are straight, so the bars can end at the
    // opening's left and right.
    for (const float y : {h * 0.56f, h * 0.7f, h * 0.84f}) {
        canvas.fill(Capsule{{opening.left, y}, {opening.right, y}, 2, 2}, lead);
    }

    apply_vignette(canvas, 0.3f);
    add_grain(canvas, 134, 0.006f);
    return canvas;
}

}  // namespace assetgen
