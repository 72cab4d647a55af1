// Saver pictures of water and sky.

#include <cmath>

#include "noise.h"
#include "painters.h"
#include "scenery.h"

namespace assetgen {

// Paints four scenes of water and sky, building each on a fresh canvas from back to front and
// returning it by value. A shading pass gets the colour already at a point and returns its
// replacement, so the order of the passes decides what covers or tints what. Terrain objects serve
// twice: they are filled as land, and their surface height places the things standing on it. Noise
// and random draws start from fixed seeds, and an extra draw from a shared Random shifts the draws
// after it. The vignette comes before the grain, so the grain is not dimmed towards the corners.
Canvas paint_sunset_sea(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float horizon = h * 0.6f;
    Canvas canvas(width, height);

    paint_sky(canvas,
              Gradient{{0.0f, rgb(0x1E1442)}, {0.35f, rgb(0x5B2A6E)}, {0.62f, rgb(0xC4476A)},
                       {0.86f, rgb(0xEE7448)}, {1.0f, rgb(0xFFB060)}},
              0, horizon);
    // The disc reaches below the horizon: at 400 by 300 the horizon is 180, the sun's centre 174
    // and its radius 40. The sea pass later replaces the part that hangs under the waterline.
    const Point sun{w * 0.56f, horizon - h * 0.02f};
    const float sun_radius = w * 0.1f;
    add_glow(canvas, sun, w * 0.7f, rgb(0xFF7A40), 0.25f);
    add_glow(canvas, sun, w * 0.2f, rgb(0xFFC880), 0.4f);
    canvas.fill(Circle{sun, sun_radius}, rgb(0xFFF4D6), 1, 1.5f);

    // Long thin clouds, lit from below where they pass near the sun.
    const NoiseField cloud_noise(11);
    canvas.shade([&](Point point, Colour current) {
        if (point.y > horizon) {
            return current;
        }
        // Clouds fade in from 0.1h to 0.26h and out again from 0.46h to 0.56h, so the strip just
        // above the horizon stays clear.
        const float band = smoothstep(h * 0.1f, h * 0.26f, point.y) * (1 - smoothstep(h * 0.46f, horizon - h * 0.04f, point.y));
        // Noise runs 20 units down the picture but only 2.2 across it, which stretches its shapes
        // into long flat streaks.
        const float density = smoothstep(0.5f, 0.72f, cloud_noise.fractal({point.x / w * 2.2f, point.y / h * 20}, 5)) * band;
        const Point offset = point - sun;
        // Falls from 1 at the sun to about 0.37 at a distance of 0.55w, so the warm share of the
        // cloud colour runs from 1 down towards 0.15.
        const float near_sun = std::exp(-dot(offset, offset) / (w * w * 0.3f));
        const Colour cloud = mix(rgb(0x5E2758), rgb(0xFFA77E), 0.15f + near_sun * 0.85f);
        return mix(current, cloud, density * 0.85f);
    });

    const NoiseField land_noise(13);
    // Built before the sea pass, which reads its surface for the reflection, but filled only
    // afterwards so that the water cannot cover it. Where the rise reaches 0, at 0.42w, the
    // surface lies 6 pixels under the horizon, so the land slips below the waterline instead of
    // stopping at a step.
    const Terrain headland(width, horizon + 1.5f, [&](float x) {
        const float rise = 1 - smoothstep(0, w * 0.42f, x);
        return horizon + 6 - rise * (h * 0.12f + h * 0.05f * land_noise.fractal({x / w * 7, 0.5f}, 4));
    });
    const Terrain island(width, horizon + 1.5f, [&](float x) {
        // A bell curve centred at 0.9w. With h = 300 and noise of 0.5 the peak is 7.5 pixels less
        // the 3 of sinking, so 4.5 above the horizon.
        const float bump = std::exp(-std::pow((x - w * 0.9f) / (w * 0.09f), 2.0f));
        return horizon + 3 - bump * h * (0.02f + 0.01f * land_noise.fractal({x / w * 12, 3.5f}, 3));
    });

    // The sea mirrors the sky: a glittering path under the sun, and the
    // headland's dark reflection along the left shore.
    const NoiseField wave_noise(12);
    const Gradient sea{{0.0f, rgb(0xE8855E)}, {0.25f, rgb(0xA8405E)}, {1.0f, rgb(0x2A1640)}};
    canvas.shade([&](Point point, Colour current) {
        if (point.y < horizon) {
            return current;
        }
        const float depth = (point.y - horizon) / (h - horizon);
        // Dividing by depth gives perspective: the sideways scale is 20 times at the horizon and
        // about 0.95 at the bottom, so distant waves are narrow. The logarithm likewise packs rows
        // tightly near the horizon, and the 1 added inside it keeps it from going below zero on
        // the first row.
        const float waves = wave_noise.fractal(
            {(point.x - sun.x) / w * 2.5f / (0.05f + depth), std::log(point.y - horizon + 1) * 10}, 4);
        Colour water = sea.at(depth) * (0.85f + 0.3f * waves);
        // The path widens from 0.8 sun radii at the horizon to 4 at the bottom edge.
        const float path_width = sun_radius * (0.8f + depth * 3.2f);
        const float path = std::exp(-std::pow((point.x - sun.x) / path_width, 2.0f));
        water = water + rgb(0xFFC87A) * (path * smoothstep(0.45f, 0.68f, waves) * (1.1f - depth * 0.5f));
        // Height of the headland above the waterline in this column. It is zero or negative where
        // the land has dipped under, and the test below then skips the reflection, which also
        // keeps the two smoothstep edges in rising order.
        const float reflection = horizon - headland.surface(point.x);
        if (reflection > 0) {
            // The waves shift the tested depth up or down, so the reflection's lower edge looks
            // ragged rather than copying the ridge exactly.
            const float below = point.y - horizon + (waves - 0.5f) * 10;
            water = mix(water, rgb(0x1C0E28), (1 - smoothstep(reflection * 0.7f, reflection * 1.05f, below)) * 0.6f);
        }
        return water;
    });

    canvas.fill(island, rgb(0x6E2E55));
    canvas.fill(headland, [&](Point point) {
        return mix(rgb(0x2C1434), rgb(0x170A20), smoothstep(horizon - h * 0.2f, horizon, point.y));
    });

    // A lighthouse on the headland, its lamp just lit.
    const float tower_x = w * 0.13f;
    // Sinking the foot 3 pixels into the land hides any gap under the tower where the ground
    // slopes.
    const float tower_foot = headland.surface(tower_x) + 3;
    const float tower_top = tower_foot - h * 0.075f;
    const Colour tower = rgb(0x1E0E26);
    canvas.fill(Polygon{{{tower_x - 5, tower_foot}, {tower_x + 5, tower_foot}, {tower_x + 3, tower_top}, {tower_x - 3, tower_top}}},
                tower);
    canvas.fill(RoundedBox{{tower_x - 4.5f, tower_top - 1.5f, tower_x + 4.5f, tower_top + 0.5f}, 0.5f}, tower);
    // The glow sits in the opening between gallery and roof, and the roof is filled after it so
    // that it stays a dark outline.
    add_glow(canvas, {tower_x, tower_top - 4}, 9, rgb(0xFFE0A0), 0.9f);
    canvas.fill(Polygon{{{tower_x - 3.5f, tower_top - 8}, {tower_x + 3.5f, tower_top - 8}, {tower_x, tower_top - 11.5f}}}, tower);

    // A few gulls heading home.
    const Colour gull = rgb(0x2A1530);
    for (const auto& [centre, span] : {std::pair{Point{w * 0.64f, h * 0.21f}, 7.0f},
                                       std::pair{Point{w * 0.71f, h * 0.245f}, 5.0f},
                                       std::pair{Point{w * 0.58f, h * 0.265f}, 5.5f}}) {
        // Y grows downwards, so the negative lift raises the wing tips: a span of 7 puts them 3.15
        // pixels above the body.
        const Point lift{0, -span * 0.45f};
        canvas.fill(Capsule{centre, centre + Point{-span, 0} + lift, 0.9f, 0.4f}, gull);
        canvas.fill(Capsule{centre, centre + Point{span, 0} + lift, 0.9f, 0.4f}, gull);
    }

    apply_vignette(canvas, 0.3f);
    add_grain(canvas, 14, 0.008f);
    return canvas;
}

// Everything above the horizon is finished first, then mirrored into the lake, and the near shore
// goes on top. Stars, hill pines and shore pines draw in turn from one Random, so changing the
// number of stars also moves the trees.
Canvas paint_northern_lights(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float horizon = h * 0.64f;
    Canvas canvas(width, height);

    paint_sky(canvas, Gradient{{0.0f, rgb(0x02040D)}, {0.55f, rgb(0x071A33)}, {1.0f, rgb(0x17405A)}}, 0, horizon);

    Random random(31);
    for (int star = 0; star < 420; ++star) {
        const Point place{random.uniform(0, w), random.uniform(0, horizon)};
        // Cubing makes bright stars rare: a draw of 0.5 gives 0.125, and a draw of about 0.8 is
        // needed to reach half brightness.
        const float brightness = std::pow(random.uniform(0, 1), 3.0f);
        const Colour colour = mix(rgb(0xBFD0FF), rgb(0xFFF1D6), random.uniform(0, 1));
        // Stars dim towards the horizon, keeping 40 percent of their strength there.
        const float haze = 1 - 0.6f * place.y / horizon;
        canvas.fill(Circle{place, 0.35f + brightness * 0.9f}, colour, (0.3f + 0.7f * brightness) * haze, 1.2f);
    }

    // Curtains of light: a sharp lower edge with rays fading upwards, green
    // low down turning violet at the top.
    const NoiseField curtain_noise(32);
    // Base and sway are fractions of the picture height. The phase shifts the sine as well as the
    // noise, so two curtains do not run parallel.
    const auto add_curtain = [&](float base, float sway, float phase, float strength) {
        canvas.shade([&](Point point, Colour current) {
            if (point.y > horizon) {
                return current;
            }
            const float across = point.x / w;
            const float edge = h * (base + sway * std::sin(across * 5.5f + phase) +
                                    0.07f * (curtain_noise.fractal({across * 2.5f + phase, 0}, 3) - 0.5f));
            const float above = edge - point.y;
            // Below the edge the light dies off quickly, to about 0.38 at 17 pixels; above it this
            // factor stays 1 and the upward fade takes over.
            const float lower_edge = above < 0 ? std::exp(-above * above / 300) : 1.0f;
            // Without the max, the exponent would turn positive below the edge and the light would
            // grow there.
            const float fade_up = std::exp(-std::max(above, 0.0f) / (h * 0.11f));
            // Noise that changes fast across and slowly down forms vertical rays, and squaring
            // deepens the gaps between them: 0.5 gives 0.45 and 0.8 gives 1.15.
            const float rays = std::pow(curtain_noise.fractal({across * 40 + phase * 7, point.y / h * 1.2f}, 3), 2.0f) * 1.8f;
            const float rise = clamp01(above / (h * 0.3f));
            const Colour colour = mix(mix(rgb(0x3CFFA4), rgb(0x22C4BE), smoothstep(0, 0.4f, rise)), rgb(0x9A5CFF),
                                      smoothstep(0.35f, 1, rise));
            // The light is added to what is there, so stars shine through and the second curtain
            // builds on the first.
            return current + colour * (lower_edge * fade_up * (0.3f + rays) * strength);
        });
    };
    add_curtain(0.3f, 0.07f, 0.3f, 0.7f);
    add_curtain(0.46f, 0.05f, 2.1f, 0.45f);

    const NoiseField hill_noise(33);
    canvas.fill(Terrain(width, horizon + 1, [&](float x) {
                    return horizon - h * 0.01f - h * 0.04f * hill_noise.fractal({x / w * 4, 1}, 4);
                }),
                rgb(0x040B15));
    for (int pine = 0; pine < 40; ++pine) {
        const float x = random.uniform(0, w);
        // This repeats the hill formula above, because that terrain is a temporary and cannot be
        // asked for its surface. Change both together or the pines will float or sink; the 2 added
        // here sets them slightly into the hill.
        const float ground = horizon - h * 0.01f - h * 0.04f * hill_noise.fractal({x / w * 4, 1}, 4) + 2;
        paint_pine(canvas, {x, ground}, random.uniform(5, 11), rgb(0x030912), 0);
    }

    // A still lake mirrors sky, hills and lights, broken by slow ripples.
    const Canvas above_water = canvas;
    const NoiseField ripple_noise(34);
    canvas.shade([&](Point point, Colour current) {
        if (point.y <= horizon + 1) {
            return current;
        }
        const float below = point.y - horizon;
        // The sideways shift grows with distance from the horizon: 100 pixels below it the swing
        // is up to about 9 pixels either way.
        const float ripple = (ripple_noise.fractal({point.x / w * 3, below * 0.3f}, 3) - 0.5f) * (3 + below * 0.15f);
        // Near the sides the ripple can point outside the picture, and clamping then repeats the
        // edge column.
        const int source_x = std::clamp(static_cast<int>(point.x + ripple), 0, width - 1);
        // Mirrors the row about the horizon, so 50 pixels below reads 50 above. The lake is only
        // 0.36h deep, so the lowest row reads from about 0.28h.
        const int source_y = std::clamp(static_cast<int>(horizon - below), 0, height - 1);
        return above_water.at(source_x, source_y) * 0.55f + rgb(0x03101A) * 0.45f;
    });

    const float shore = h * 0.9f;
    const NoiseField shore_noise(35);
    const Terrain ground(width, h, [&](float x) { return shore - h * 0.03f * shore_noise.fractal({x / w * 3, 2}, 4); });
    canvas.fill(ground, [&](Point point) {
        return mix(rgb(0x1E3A4A), rgb(0x050B12), smoothstep(ground.surface(point.x), ground.surface(point.x) + 10, point.y));
    });
    // Pines frame the lake at both sides, tallest at the edges.
    for (int pine = 0; pine < 14; ++pine) {
        // The power draws pines towards the sides: a draw of 0.5 lands at 0.13 of the width. With
        // a limit of 0.38, the middle of the lake stays open.
        const float from_edge = std::pow(random.uniform(0, 1), 1.5f) * 0.38f;
        const float x = pine % 2 == 0 ? w * from_edge : w * (1 - from_edge);
        // Before the random factor, height falls from 0.26h at the edge to 0.108h at the innermost
        // place, so it stays positive.
        const float tall = h * (0.26f - from_edge * 0.4f) * random.uniform(0.75f, 1.1f);
        paint_pine(canvas, {x, ground.surface(x) + 4}, tall, rgb(0x010408), 0);
    }

    apply_vignette(canvas, 0.35f);
    add_grain(canvas, 36, 0.006f);
    return canvas;
}

// The sky painter fills the whole height here as the water's colour. Light goes on before the
// seabed, so the floor, rocks, kelp, fish and bubbles are not brightened by the shafts.
Canvas paint_underwater(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    paint_sky(canvas,
              Gradient{{0.0f, rgb(0x86E6EC)}, {0.16f, rgb(0x26AACA)}, {0.6f, rgb(0x0B5E88)}, {1.0f, rgb(0x052A4A)}},
              0, h);

    // Sunlight breaking through the surface: ripples at the top, slanted
    // shafts fading with depth.
    const NoiseField light_noise(61);
    canvas.shade([&](Point point, Colour current) {
        // Points with equal x + 0.3y share a value, so a shaft moves 30 pixels left for each 100
        // it goes down.
        const float across = (point.x + point.y * 0.3f) / w;
        const float shaft = std::pow(light_noise.fractal({across * 6, 0.5f + point.y / h * 0.5f}, 3), 3.0f) * 2.6f;
        const float ripples = ridged(light_noise, {point.x / w * 7, point.y / h * 26}, 3) *
                              (1 - smoothstep(0, h * 0.09f, point.y));
        const float fade = std::exp(-point.y / (h * 0.45f));
        return current + rgb(0xC8F8FF) * (shaft * fade * 0.4f + ripples * 0.5f);
    });

    const NoiseField floor_noise(62);
    const Terrain seabed(width, h, [&](float x) { return h * 0.86f - h * 0.05f * floor_noise.fractal({x / w * 3, 2}, 4); });
    canvas.fill(seabed, [&](Point point) {
        const float below = point.y - seabed.surface(point.x);
        // The sand ridges repeat about every 18 pixels, and the noise bends their phase so that
        // they wander. They change the brightness by at most 5 percent.
        const float ripples = std::sin(point.x * 0.35f + floor_noise.value({point.x / 20, point.y / 8}) * 6);
        const Colour sand = mix(rgb(0x4C9A92), rgb(0x1A4858), smoothstep(0, h * 0.14f, below));
        return sand * (1 + 0.05f * ripples);
    });

    Random random(63);
    for (int rock = 0; rock < 5; ++rock) {
        const float x = random.uniform(0, w);
        // With the centre 6 pixels under the surface and a vertical radius of 6 to 12, a rock
        // shows at most its top 6 pixels or so.
        const Point centre{x, seabed.surface(x) + 6};
        const Point radii{random.uniform(10, 24), random.uniform(6, 12)};
        canvas.fill(Ellipse{centre, radii}, [&](Point point) {
            return mix(rgb(0x2C6A78), rgb(0x0B3444), smoothstep(centre.y - radii.y, centre.y + radii.y * 0.3f, point.y));
        });
    }

    // Kelp swaying from the floor, each strand a chain of tapering strokes.
    for (int strand = 0; strand < 9; ++strand) {
        // Each strand has its own ninth of the width and stays within the middle 60 percent of it,
        // so bases are spread out yet uneven.
        const float base_x = w * (static_cast<float>(strand) + random.uniform(0.2f, 0.8f)) / 9;
        const Point base{base_x, seabed.surface(base_x) + 8};
        const float tall = h * random.uniform(0.25f, 0.55f);
        const float phase = random.uniform(0, 6.28f);
        const Colour colour = mix(rgb(0x1A6E50), rgb(0x3DA66A), random.uniform(0, 1));
        constexpr int segments = 30;
        Point previous = base;
        for (int segment = 1; segment <= segments; ++segment) {
            const float along = static_cast<float>(segment) / segments;
            // Multiplying the sway by the height keeps the root fixed and lets the tip swing up to
            // 12 pixels.
            const Point next{base.x + std::sin(along * 4 + phase) * 12 * along, base.y - along * tall};
            // The start width is computed from the previous step's position, so it equals that
            // stroke's end width and the joints show no notch.
            canvas.fill(Capsule{previous, next, lerp(4.5f, 1.2f, along - 1.0f / segments), lerp(4.5f, 1.2f, along)},
                        mix(colour, rgb(0x0B3A50), 0.3f * (1 - along)));
            previous = next;
        }
    }

    // A shoal swimming left along a gentle curve.
    for (int fish = 0; fish < 24; ++fish) {
        const float along = random.uniform(0, 1);
        const Point body{w * (0.2f + along * 0.7f) + random.uniform(-10, 10),
                         h * (0.34f + 0.1f * std::sin(along * 3.0f)) + random.uniform(-16, 16)};
        const float size = random.uniform(0.8f, 1.3f);
        const Colour colour = rgb(0x083E5C);
        canvas.fill(Ellipse{body, {7 * size, 2.6f * size}}, colour, 0.85f);
        // The tail lies on the right, towards larger x, which makes the fish face left.
        canvas.fill(Polygon{{body + Point{5 * size, 0}, body + Point{11 * size, -3.5f * size},
                             body + Point{11 * size, 3.5f * size}}},
                    colour, 0.85f);
    }

    // Bubbles rising in two loose columns.
    for (int bubble = 0; bubble < 46; ++bubble) {
        const float column = bubble % 2 == 0 ? w * 0.3f : w * 0.74f;
        const float rise = random.uniform(0.05f, 0.8f);
        const Point centre{column + random.uniform(-14, 14) + std::sin(rise * 20) * 6, h * rise};
        // Rise is measured from the top, so bubbles near the surface come out larger: the factor
        // is about 1.18 at 0.05 and 0.8 at 0.8.
        const float radius = random.uniform(1.2f, 4.5f) * (1.2f - rise * 0.5f);
        canvas.fill(Ring{centre, radius, 0.9f}, rgb(0xDFFBFF), 0.55f);
        canvas.fill(Circle{centre + Point{-0.35f, -0.35f} * radius, radius * 0.3f}, rgb(0xFFFFFF), 0.75f);
    }

    apply_vignette(canvas, 0.35f);
    add_grain(canvas, 64, 0.006f);
    return canvas;
}

Canvas paint_tropical_beach(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float horizon = h * 0.42f;
    Canvas canvas(width, height);

    paint_sky(canvas, Gradient{{0.0f, rgb(0x1F7FD6)}, {0.65f, rgb(0x6DBDF0)}, {1.0f, rgb(0xD4F0FB)}}, 0, horizon);

    paint_clouds(canvas, {101, {2.6f, 7}, h * 0.16f, h * 0.3f, horizon - h * 0.06f, horizon, 0.5f, rgb(0xBCD4EA)});

    // Sea depth, surf and beach share this curve, so they keep meeting when it is changed. It
    // stays below 0.62h, well under the horizon at 0.42h, so the depth division cannot hit zero.
    const auto shore_line = [&](float x) { return h * (0.64f + 0.07f * x / w) + h * 0.012f * std::sin(x / w * 6); };
    const NoiseField sea_noise(102);
    canvas.shade([&](Point point, Colour current) {
        if (point.y < horizon) {
            return current;
        }
        const float depth = clamp01((point.y - horizon) / (shore_line(point.x) - horizon));
        Colour water = Gradient{{0.0f, rgb(0x136F9E)}, {0.35f, rgb(0x1496B4)}, {0.7f, rgb(0x27C2C4)}, {1.0f, rgb(0x8AE8D8)}}
                           .at(depth);
        const float waves = sea_noise.fractal({point.x / w * 2 / (0.08f + depth), std::log(point.y - horizon + 1) * 12}, 4);
        water = water * (0.94f + 0.12f * waves);
        // Only the highest noise values glint, and the glints vanish towards the shore, where
        // depth reaches 1.
        const float sparkle = smoothstep(0.74f, 0.82f, waves) * (1 - depth);
        return mix(water, rgb(0xFFFFFF), sparkle * 0.8f);
    });

    // Surf along the waterline, then the beach over its lower part.
    const NoiseField sand_noise(103);
    // The foam starts 3 to 6 pixels above the shoreline. The beach, filled next, covers the rest
    // and leaves just that strip.
    canvas.fill(Terrain(width, h, [&](float x) { return shore_line(x) - 3 - 3 * sand_noise.value({x / 9, 4}); }),
                [&](Point point) { return mix(rgb(0xE8FFFB), rgb(0x9FE8DC), sand_noise.fractal({point.x / 5, point.y / 2}, 3)); },
                0.85f);
    const Terrain beach(width, h, shore_line);
    canvas.fill(beach, [&](Point point) {
        const float inland = point.y - beach.surface(point.x);
        const float grain = sand_noise.fractal({point.x / 6, point.y / 6}, 2);
        const Colour sand = mix(rgb(0xD8BE8A), rgb(0xF6E7C1), smoothstep(0, h * 0.05f, inland));
        return sand * (0.96f + 0.08f * grain);
    });

    // The palm: a curved trunk of banded strokes and drooping feathered fronds.
    const Point root{w * 0.16f, h * 1.02f};
    // This point pulls the curve but does not lie on it: halfway up, the trunk is at 0.205w, not
    // 0.08w.
    const Point bend{w * 0.08f, h * 0.55f};
    const Point crown{w * 0.5f, h * 0.25f};
    constexpr int trunk_segments = 34;
    const auto trunk_at = [&](float along) {
        const float rest = 1 - along;
        return root * (rest * rest) + bend * (2 * rest * along) + crown * (along * along);
    };
    for (int segment = 0; segment < trunk_segments; ++segment) {
        const float along = static_cast<float>(segment) / trunk_segments;
        const float next = static_cast<float>(segment + 1) / trunk_segments;
        const Colour band = segment % 2 == 0 ? rgb(0x7A5434) : rgb(0x5E3E26);
        canvas.fill(Capsule{trunk_at(along), trunk_at(next), lerp(10, 5, along), lerp(10, 5, next)}, band);
    }

    Random random(104);
    const NoiseField leaf_noise(105);
    for (int frond = 0; frond < 10; ++frond) {
        // Ten headings 0.64 radians apart span nearly a full turn, and the jitter of 0.15 is under
        // half that gap, so fronds keep their order. The bend of 0.045 over 26 steps turns a frond
        // by at most 1.17 radians.
        float heading = -2.9f + static_cast<float>(frond) * 0.64f + random.uniform(-0.15f, 0.15f);
        const float reach = w * random.uniform(0.26f, 0.36f);
        constexpr int steps = 26;
        Point spine = crown;
        for (int step = 1; step <= steps; ++step) {
            const float along = static_cast<float>(step) / steps;
            // Fronds droop: the heading turns towards straight down.
            heading += (std::cos(heading) > 0 ? 0.045f : -0.045f);
            const Point direction{std::cos(heading), std::sin(heading)};
            const Point next = spine + direction * (reach / steps);
            // Leaflets are longest mid-frond and shrink to 2 pixels at the tip. The shortened pi
            // matters: a float rounded from full pi is slightly too large, the sine would go
            // negative at the last step, and a negative base with a fractional power gives NaN.
            const float leaflet = (w * 0.1f * std::pow(std::sin(along * 3.14159f), 0.7f) + 2);
            const Colour green = mix(rgb(0x1C5A30), rgb(0x3E9446), leaf_noise.value({static_cast<float>(frond) * 3, along * 4}));
            for (const float side : {-1.0f, 1.0f}) {
                const float angle = heading + side * 1.1f;
                const Point tip = next + Point{std::cos(angle), std::sin(angle) + 0.6f} * leaflet;
                canvas.fill(Capsule{next, tip, 1.5f, 0.5f}, green);
            }
            // Drawn after this step's leaflets so that the stem covers their inner ends.
            canvas.fill(Capsule{spine, next, 1.8f, 1.4f}, rgb(0x2E5E2A));
            spine = next;
        }
    }
    // The nuts come after the fronds, so they sit in front of the crown.
    for (const Point offset : {Point{-4, 5}, Point{4, 5}, Point{0, 9}}) {
        canvas.fill(Circle{crown + offset, 3.4f}, rgb(0x3E2A18));
        canvas.fill(Circle{crown + offset + Point{-1, -1}, 1.2f}, rgb(0x7A5A3A));
    }

    apply_vignette(canvas, 0.22f);
    add_grain(canvas, 106, 0.006f);
    return canvas;
}

}  // namespace assetgen
