// Saver pictures of landscapes.

#include <cmath>
#include <tuple>
#include <vector>

#include "noise.h"
#include "painters.h"
#include "scenery.h"

namespace assetgen {

// Paints from far to near: sky, sun, six mountain ranges and a row of pines. The sky's lowest
// colour is also the mist colour, so that distant slopes fade into the air behind them.
Canvas paint_mountains_at_dawn(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    const Colour haze = rgb(0xF6D2C2);
    paint_sky(canvas,
              Gradient{{0.0f, rgb(0x4F6FB4)}, {0.45f, rgb(0x9AAED9)}, {0.8f, rgb(0xEFC3B8)}, {1.0f, haze}}, 0,
              h * 0.56f);
    const Point sun{w * 0.7f, h * 0.36f};
    add_glow(canvas, sun, w * 0.55f, rgb(0xFFD2A8), 0.35f);
    canvas.fill(Circle{sun, w * 0.07f}, rgb(0xFFF1DC), 1, 1.5f);

    // Ranges from the farthest to the nearest, each darker and bluer, with
    // mist gathering in the valley at its foot; the far peaks carry snow.
    const Gradient range_colours{{0.0f, rgb(0xC4B4D8)}, {0.4f, rgb(0x8579B0)}, {0.7f, rgb(0x4D5184)}, {1.0f, rgb(0x1C2342)}};
    const NoiseField rock_noise(21);
    constexpr int ranges = 6;
    // From the first range to the last, the foot line drops from 0.45 to 0.9 of the height, the
    // peaks shrink from 0.2 to 0.075 of it, and the ridge frequency rises from 1.5 to 4.5.
    for (int range = 0; range < ranges; ++range) {
        const float nearness = static_cast<float>(range) / (ranges - 1);
        const float base = h * (0.45f + 0.09f * static_cast<float>(range));
        const float amplitude = h * (0.2f - 0.025f * static_cast<float>(range));
        const float frequency = 1.5f + 0.6f * static_cast<float>(range);
        // Seeds 22 to 27 give each range its own outline.
        const NoiseField shape_noise(static_cast<std::uint32_t>(22 + range));
        const Terrain ridge(width, h, [&](float x) {
            return base - amplitude * ridged(shape_noise, {x / w * frequency, 1.7f * static_cast<float>(range)}, 5);
        });
        const Colour colour = range_colours.at(nearness);
        const float snowline = base - amplitude * 0.7f;
        canvas.fill(ridge, [&](Point point) {
            // The scale of 6 / w puts six noise cells across the picture at any width. The shift
            // by nearness makes each range read another part of the same field.
            const float texture = ridged(rock_noise, point * (6 / w) + Point{0, nearness * 5}, 3);
            Colour rock = colour * (0.96f + 0.08f * texture);
            if (range < 2) {
                // The edges are given in falling order, so snow grows as y gets smaller, higher up
                // the slope. The texture moves the line to make it ragged: a texture of 0.7 adds
                // 3.6 pixels to y, so snow starts that much higher there.
                const float snow = smoothstep(snowline + 5, snowline - 5, point.y + (texture - 0.5f) * 18);
                rock = mix(rock, rgb(0xFBEFF0), snow * 0.85f);
            }
            // Mist begins half an amplitude above the foot line and is full 0.1 of the height
            // below it. Its greatest share falls from 0.65 on the farthest range to 0.2 on the
            // nearest.
            const float mist = smoothstep(base - amplitude * 0.5f, base + h * 0.1f, point.y);
            return mix(rock, haze, mist * (0.65f - 0.45f * nearness));
        });
    }

    // A fringe of forest along the nearest ridge gives the scene its scale.
    Random random(28);
    for (int tree = 0; tree < 70; ++tree) {
        // Reaches 4 pixels past both sides so that the fringe does not stop short of the picture's
        // edges.
        const float x = random.uniform(-4, w + 4);
        const float ground = h * 0.92f + random.uniform(0, h * 0.08f);
        paint_pine(canvas, {x, ground}, random.uniform(10, 26), rgb(0x121A2E), 0);
    }

    apply_vignette(canvas, 0.25f);
    add_grain(canvas, 29, 0.006f);
    return canvas;
}

// Lays four hills over the sky, then puts hedgerows, trees and flowers on their surfaces. The
// terrains are kept after painting because those details ask them for the ground height.
Canvas paint_spring_meadow(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    paint_sky(canvas, Gradient{{0.0f, rgb(0x3D86D6)}, {0.6f, rgb(0x8CC3EE)}, {1.0f, rgb(0xE2F2FB)}}, 0, h * 0.55f);
    add_glow(canvas, {w * 0.15f, 0}, w * 0.6f, rgb(0xFFF6D8), 0.25f);

    paint_clouds(canvas, {46, {2.2f, 4.5f}, 0, h * 0.1f, h * 0.34f, h * 0.48f, 0.44f, rgb(0xB9CCE2)});

    // Base and amplitude are fractions of the picture's height, and frequency counts waves across
    // its width. Phase also picks the slice of noise that roughens the crest.
    struct Hill {
        float base;
        float amplitude;
        float frequency;
        float phase;
        Colour crest;
        Colour foot;
        bool mown;
    };
    // Ordered from far to near. Later code refers to hills by index: hedgerows stand on 0 and 1,
    // single trees on 1 and 2, flowers on 3.
    const Hill hills[] = {
        {0.53f, 0.05f, 1.1f, 0.4f, rgb(0xA3C9A8), rgb(0x86B592), false},
        {0.6f, 0.07f, 0.8f, 2.1f, rgb(0x8DC266), rgb(0x6AA44C), false},
        {0.7f, 0.08f, 0.6f, 4.0f, rgb(0x76B449), rgb(0x4E8F35), true},
        {0.85f, 0.07f, 0.7f, 1.2f, rgb(0x62A83E), rgb(0x316F26), false},
    };
    const NoiseField hill_noise(42);
    std::vector<Terrain> terrains;
    for (const Hill& hill : hills) {
        terrains.emplace_back(width, h, [&](float x) {
            const float wave = std::sin(x / w * 6.2832f * hill.frequency + hill.phase);
            // Mixes 60 percent sine with 40 percent noise, and subtracts it because a smaller y is
            // higher.
            return h * (hill.base - hill.amplitude * (0.6f * wave + 0.4f * hill_noise.fractal({x / w * 3, hill.phase}, 4)));
        });
        // Valid only until the next emplace_back, which may move the terrains, so it is used
        // within this iteration alone.
        const Terrain& terrain = terrains.back();
        canvas.fill(terrain, [&](Point point) {
            const float below = point.y - terrain.surface(point.x);
            const float texture = hill_noise.fractal({point.x / 9, point.y / 5}, 3);
            // Lines of equal brightness slant across the slope, since x and y both enter the sine;
            // the stripes change brightness by at most 5 percent.
            const float stripes = hill.mown ? 0.05f * std::sin((point.x * 0.5f + point.y * 1.4f) / w * 60) : 0.0f;
            return mix(hill.crest, hill.foot, smoothstep(0, h * 0.12f, below)) * (0.95f + 0.1f * texture + stripes);
        });
    }

    // Hedgerows of small trees along the far crests.
    Random random(43);
    for (std::size_t hill = 0; hill < 2; ++hill) {
        const float size = hill == 0 ? 2.2f : 3.2f;
        // Steps are shorter than the circles are wide, so the trees merge into a hedge: at size
        // 3.2 the steps run from 1.28 to 3.84 pixels and the radii from 2.24 to 4.16.
        for (float x = random.uniform(0, 6); x < w; x += random.uniform(size * 0.4f, size * 1.2f)) {
            // Now and then a gap where a gate or a track goes through.
            if (random.uniform(0, 1) < 0.015f) {
                // Skips six sizes, or 13.2 pixels on the far hill and 19.2 on the nearer one.
                x += size * 6;
            }
            const Point foot{x, terrains[hill].surface(x) + size * 0.8f};
            canvas.fill(Circle{foot, size * random.uniform(0.7f, 1.3f)}, hill == 0 ? rgb(0x6A9270) : rgb(0x3E7A34));
        }
    }

    // Draws a trunk and a crown of five overlapping circles. The highlights need their own loop
    // after the dark circles, or a later dark circle would cover an earlier highlight. They sit up
    // and to the left, towards the glow in the sky.
    const auto tree = [&](Point base, float size) {
        canvas.fill(Capsule{base, base - Point{0, size * 1.1f}, size * 0.12f, size * 0.08f}, rgb(0x4A3424));
        const Point crown = base - Point{0, size * 1.35f};
        const Point blobs[] = {{-0.45f, 0.1f}, {0.45f, 0.1f}, {0, -0.3f}, {-0.25f, -0.05f}, {0.25f, -0.1f}};
        for (const Point blob : blobs) {
            canvas.fill(Circle{crown + blob * size, size * 0.5f}, rgb(0x2E6A2A));
        }
        for (const Point blob : blobs) {
            canvas.fill(Circle{crown + blob * size + Point{-0.12f, -0.15f} * size, size * 0.3f}, rgb(0x4C9440), 0.8f);
        }
    };
    // Sizes 9, 7 and 22 carry the distance: the first two stand on a farther hill than the third.
    // The added 2 or 3 pixels sink each foot below the crest.
    tree({w * 0.22f, terrains[1].surface(w * 0.22f) + 2}, 9);
    tree({w * 0.3f, terrains[1].surface(w * 0.3f) + 2}, 7);
    tree({w * 0.78f, terrains[2].surface(w * 0.78f) + 3}, 22);

    // Wild flowers, larger towards the viewer.
    const Terrain& near_field = terrains[3];
    const Colour petals[] = {rgb(0xFFFFFF), rgb(0xFFD84A), rgb(0xF59AC0), rgb(0xFFFFFF), rgb(0xC9A7F0)};
    for (int flower = 0; flower < 420; ++flower) {
        const float x = random.uniform(0, w);
        const float top = near_field.surface(x) + 4;
        // A power below 1 pushes values towards 1, the front: a draw of 0.5 becomes about 0.62.
        // Radius then grows from 0.6 at the crest to 2.8 at the bottom edge.
        const float depth = std::pow(random.uniform(0, 1), 0.7f);
        const Point centre{x, top + (h - top) * depth};
        const float radius = 0.6f + 2.2f * depth;
        // White is listed twice among the five petals, so 168 of the 420 flowers are white.
        canvas.fill(Circle{centre, radius}, petals[flower % 5], 0.9f);
    }

    apply_vignette(canvas, 0.2f);
    add_grain(canvas, 44, 0.006f);
    return canvas;
}

// Paints sky and sun, then five dunes from far to near. One repeating profile gives both the
// outline of a dune and its shadow, so the dark face always ends at the crest.
Canvas paint_desert_dunes(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float horizon = h * 0.4f;
    Canvas canvas(width, height);

    const Colour haze = rgb(0xF6E2C0);
    paint_sky(canvas, Gradient{{0.0f, rgb(0x3E7DB8)}, {0.6f, rgb(0x94C3DF)}, {1.0f, haze}}, 0, horizon);
    const Point sun{w * 0.78f, h * 0.13f};
    add_glow(canvas, sun, w * 0.35f, rgb(0xFFE9C0), 0.35f);
    add_glow(canvas, sun, w * 0.1f, rgb(0xFFF6E0), 0.5f);
    canvas.fill(Circle{sun, w * 0.04f}, rgb(0xFFFFFF), 1, 1.5f);

    // Dunes from far to near. Each has a steep slip face on its left, in
    // shadow since the sun stands to the right, a sharp crest, and a long
    // sunlit back sloping down to the right.
    constexpr float crest = 0.3f;
    // Height of a dune, 0 to 1, at a position along it from 0 to 1. It climbs to 1 at the crest
    // and falls back to 0: 0.15 gives about 0.29 and 0.65 gives 0.25. Both returns must be float,
    // as the lambda deduces a single type.
    const auto profile = [](float along) {
        if (along < crest) {
            return std::pow(along / crest, 1.8f);
        }
        const float down = (along - crest) / (1 - crest);
        return (1 - down) * (1 - down);
    };
    const Gradient lit{{0.0f, rgb(0xF4CC98)}, {1.0f, rgb(0xEBA35C)}};
    const Gradient shaded{{0.0f, rgb(0xD1A08A)}, {1.0f, rgb(0xA8542E)}};
    const NoiseField dune_noise(51);
    constexpr int dunes = 5;
    // From far to near, base moves from 0.45 to 0.95 of the height and amplitude from 0.05 to
    // 0.17, while frequency falls from 1.3 to 0.82, so near dunes are taller and broader.
    for (int dune = 0; dune < dunes; ++dune) {
        const float nearness = static_cast<float>(dune) / (dunes - 1);
        const float base = h * (0.45f + 0.125f * static_cast<float>(dune));
        const float amplitude = h * (0.05f + 0.03f * static_cast<float>(dune));
        const float frequency = 1.3f - 0.12f * static_cast<float>(dune);
        const float phase = 0.37f * static_cast<float>(dune) + 0.2f;
        // Keeps the fractional part, so the profile repeats across the picture; rounding down
        // keeps the result from going negative when x lies left of the edge.
        const auto place = [&](float x) {
            const float position = x / w * frequency + phase;
            return position - std::floor(position);
        };
        const auto swell = [&](float x) { return 0.75f + 0.5f * dune_noise.fractal({x / w * 2, nearness * 4}, 3); };
        const Terrain surface(width, h, [&](float x) { return base - amplitude * swell(x) * profile(place(x)); });
        const Colour lit_colour = lit.at(nearness);
        const Colour shaded_colour = shaded.at(nearness);
        canvas.fill(surface, [&](Point point) {
            const float below = point.y - surface.surface(point.x);
            // The crest line runs down and away to the right, so the shadow
            // edge leans with it.
            const float along = place(point.x - below * 0.6f);
            // One pixel is frequency / w along the profile, so this softens the shadow by 1.5
            // pixels either side, about 0.006 at width 324 on the farthest dune.
            const float edge = 1.5f * frequency / w;
            const float shadow = smoothstep(-edge, edge, along) * (1 - smoothstep(crest - edge, crest + edge, along));
            // The noise bends the ripple lines so they do not run dead straight. Multiplying by
            // nearness below leaves the farthest dune smooth.
            const float ripples = std::sin((point.y * 1.2f + point.x * 0.3f + dune_noise.value({point.x / 25, point.y / 25}) * 10) * 0.8f);
            Colour sand = lit_colour * (1.04f - 0.12f * smoothstep(0, amplitude * 1.5f, below) + 0.03f * ripples * nearness);
            sand = mix(sand, shaded_colour * (0.95f + 0.1f * smoothstep(0, amplitude, below)), shadow);
            // The farthest dune takes 35 percent of the haze colour and the nearest none.
            return mix(sand, haze, (1 - nearness) * 0.35f);
        });
    }

    apply_vignette(canvas, 0.22f);
    add_grain(canvas, 52, 0.006f);
    return canvas;
}

// Stacks the wood from back to front: misty tree line, slim trees, ground with its track, four
// near trunks, overhanging leaves, fallen leaves and light. The order matters, because each layer
// hides the lower ends or edges of the one behind.
Canvas paint_autumn_forest(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    const Colour mist = rgb(0xF1C28E);
    paint_sky(canvas, Gradient{{0.0f, rgb(0xF6DDB4)}, {0.5f, mist}, {1.0f, rgb(0xE2955A)}}, 0, h);
    add_glow(canvas, {w * 0.3f, h * 0.18f}, w * 0.55f, rgb(0xFFF4D8), 0.5f);

    const NoiseField canopy_noise(71);
    const Terrain far_trees(width, h, [&](float x) { return h * 0.52f - h * 0.1f * canopy_noise.fractal({x / w * 6, 0.3f}, 5); });
    canvas.fill(far_trees, [&](Point point) {
        return mix(rgb(0xE6B084), mist, 0.6f * smoothstep(far_trees.surface(point.x), h * 0.75f, point.y));
    });

    const NoiseField ground_noise(73);
    // Defined before the middle trees, which need its height for their feet, but filled after them
    // so that it covers the trunk ends 2 pixels below the surface.
    const Terrain ground(width, h, [&](float x) { return h * 0.76f - h * 0.02f * ground_noise.fractal({x / w * 2, 1}, 3); });

    // Middle distance: slim trunks under ragged crowns, softened by mist.
    Random random(72);
    const Colour shadows[] = {rgb(0xB8461E), rgb(0xC86A1C), rgb(0xA8341C)};
    const Colour lights[] = {rgb(0xF2A640), rgb(0xF8CC58), rgb(0xEE7A30)};
    for (int tree = 0; tree < 12; ++tree) {
        // Each tree gets its own twelfth of the width and a random place inside it, which avoids
        // both clumps and even spacing: tree 3 falls between 3.1 and 3.9 twelfths.
        const float x = w * (static_cast<float>(tree) + random.uniform(0.1f, 0.9f)) / 12;
        const float top = h * random.uniform(0.44f, 0.58f);
        const float foot = ground.surface(x) + 2;
        const Colour trunk = mix(rgb(0x7A5038), mist, 0.4f);
        canvas.fill(Capsule{{x, foot}, {x, top}, 2.4f, 1.4f}, trunk);
        // A side branch leaves the trunk 30 percent of the way down from its top.
        canvas.fill(Capsule{{x, top + (foot - top) * 0.3f}, {x + random.uniform(-16, 16), top - 4}, 1.2f, 0.6f}, trunk);
        const std::size_t palette = static_cast<std::size_t>(tree) % 3;
        paint_foliage(canvas, {{x, top}, random.uniform(20, 30), &canopy_noise},
                      mix(shadows[palette], mist, 0.35f), mix(lights[palette], mist, 0.3f));
    }

    // A leaf-strewn track winding away into the mist.
    canvas.fill(ground, [&](Point point) {
        // Zero at the ground's edge and one at the bottom of the picture, whatever the height of
        // the ground at this x.
        const float depth = (point.y - ground.surface(point.x)) / (h - ground.surface(point.x));
        // The track swings left from 0.55 of the width to 0.43 at about 0.63 of the depth, then
        // turns back to about 0.48. Its half width grows with the square of depth, from 0.02 to
        // 0.32, for perspective.
        const float track_centre = w * (0.55f - 0.12f * std::sin(depth * 2.5f));
        const float track_half_width = w * (0.02f + 0.3f * depth * depth);
        const float on_track = 1 - smoothstep(track_half_width * 0.85f, track_half_width, std::abs(point.x - track_centre));
        const Colour floor = mix(rgb(0xC2552A), rgb(0x6A2A14), smoothstep(0, 1, depth));
        return mix(floor, mix(rgb(0xE8A868), rgb(0xC27A48), depth), on_track * 0.8f);
    });

    // Near trunks with bark furrows, lit on their left, rising out of the picture.
    const NoiseField bark_noise(74);
    for (const auto& [foot, lean, radius] :
         {std::tuple{w * 0.07f, 6.0f, 14.0f}, std::tuple{w * 0.33f, -4.0f, 8.0f}, std::tuple{w * 0.8f, 3.0f, 11.0f},
          std::tuple{w * 0.97f, -5.0f, 16.0f}}) {
        // Both ends lie 10 pixels outside the picture, so no rounded end shows.
        const Capsule trunk{{foot, h + 10}, {foot + lean, -10}, radius, radius * 0.7f};
        canvas.fill(trunk, [&](Point point) {
            const float furrows = bark_noise.fractal({point.x / 2.5f, point.y / 30}, 3);
            // Position across the trunk, 0 at the left side and 1 at the right. The lean term
            // follows the trunk's axis, which moves sideways by lean over the picture's height.
            const float across = clamp01((point.x - foot - lean * (1 - point.y / h)) / (2 * radius) + 0.5f);
            // Falling edges again: full light up to 0.1 of the way across, none beyond 0.6.
            const float lit = smoothstep(0.6f, 0.1f, across);
            return mix(rgb(0x2A170E), rgb(0x8A5A38), lit * 0.7f) * (0.7f + 0.5f * furrows);
        });
    }

    // Foliage overhead, closing the picture at the top.
    const NoiseField foliage_noise(75);
    canvas.shade([&](Point point, Colour current) {
        // Cover takes over at a density of about 0.5. At the top edge noise above 0.25 is enough,
        // while at 0.28 of the height it takes 0.75, so the leaves thin out into scattered tufts.
        const float density = foliage_noise.fractal({point.x / w * 8, point.y / h * 10}, 5) + 0.25f - point.y / (h * 0.28f) * 0.5f;
        const float cover = smoothstep(0.49f, 0.51f, density);
        // The shift by 9 reads another part of the field, so leaf colour does not follow the shape
        // of the cover.
        const float hue = foliage_noise.fractal({point.x / w * 3 + 9, point.y / h * 3}, 3);
        const Colour leaves = Gradient{{0.3f, rgb(0xB8301A)}, {0.5f, rgb(0xE4702A)}, {0.7f, rgb(0xF4B63E)}}.at(hue);
        return mix(current, leaves * (0.75f + 0.6f * clamp01(density - 0.48f)), cover);
    });

    // Fallen leaves, thicker towards the front.
    const Colour fallen[] = {rgb(0xD9481E), rgb(0xF08A24), rgb(0xF6C045), rgb(0x8C2A16)};
    for (int leaf = 0; leaf < 520; ++leaf) {
        const float x = random.uniform(0, w);
        const float top = ground.surface(x);
        // As with a draw of 0.5 becoming about 0.66, more leaves land near the front, where they
        // are also up to four times as large.
        const float depth = std::pow(random.uniform(0, 1), 0.6f);
        const Point centre{x, top + (h - top) * depth};
        const float size = 0.8f + 2.4f * depth;
        canvas.fill(Ellipse{centre, {size * 1.4f, size * 0.8f}}, fallen[leaf % 4], 0.9f);
    }

    // Light slanting through the mist.
    const NoiseField ray_noise(76);
    canvas.shade([&](Point point, Colour current) {
        // The noise depends only on x - y / 2, so brightness stays the same along lines that move
        // one pixel right for every two down. Cubing turns 0.5 into 0.125 and leaves only narrow
        // bright rays, which fade to nothing at the bottom.
        const float rays = std::pow(ray_noise.value({(point.x - point.y * 0.5f) / w * 7, 0.5f}), 3.0f);
        return current + rgb(0xFFE6B0) * (rays * 0.16f * (1 - point.y / h));
    });

    apply_vignette(canvas, 0.3f);
    add_grain(canvas, 77, 0.006f);
    return canvas;
}

// Paints sky, sun and two lines of hills above the horizon, then computes the field below it pixel
// by pixel. The lone tree comes last, as its foot stands just above the field's edge.
Canvas paint_lavender_field(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float horizon = h * 0.46f;
    Canvas canvas(width, height);

    paint_sky(canvas,
              Gradient{{0.0f, rgb(0x7F8FCF)}, {0.45f, rgb(0xC9A6CF)}, {0.8f, rgb(0xF6C2A0)}, {1.0f, rgb(0xFDE0B0)}}, 0,
              horizon);
    // At 307 by 458 the sun's centre is 16 pixels above the horizon and its radius almost 17, so
    // the hills painted next cover its lower part.
    const Point sun{w * 0.33f, horizon - h * 0.035f};
    add_glow(canvas, sun, w * 0.45f, rgb(0xFFC890), 0.35f);
    canvas.fill(Circle{sun, w * 0.055f}, rgb(0xFFF2D0), 1, 1.5f);

    const NoiseField hill_noise(81);
    // The hills reach one pixel past the horizon, so no sky shows through where the field begins.
    canvas.fill(Terrain(width, horizon + 1, [&](float x) { return horizon - h * 0.05f * hill_noise.fractal({x / w * 2.5f, 0}, 4); }),
                rgb(0xB394C0));
    canvas.fill(Terrain(width, horizon + 1, [&](float x) { return horizon - h * 0.025f * hill_noise.fractal({x / w * 4, 3}, 4); }),
                rgb(0x8E78A8));

    // Rows of lavender running to a vanishing point on the horizon. Where a
    // row grows thinner than a few pixels it blends into its average colour
    // rather than break up.
    const Point vanishing{w * 0.58f, horizon};
    const NoiseField bloom_noise(82);
    constexpr float rows_per_unit = 7;
    constexpr float bush_share = 0.64f;
    canvas.shade([&](Point point, Colour current) {
        // Keeps sky and hills as they are, and keeps below positive for the divisions that follow.
        if (point.y <= horizon) {
            return current;
        }
        const float below = point.y - horizon;
        const float depth = below / (h - horizon);
        // The same for all points on a line through the vanishing point, so it identifies a row at
        // any depth. A point 50 pixels right and 100 below has slant 0.5 and row 3.5, which makes
        // across 0, the middle of a row; a whole number gives 1, the middle of a gap.
        const float slant = (point.x - vanishing.x) / below;
        const float row = slant * rows_per_unit;
        const float across = std::abs(row - std::floor(row) - 0.5f) * 2;
        // Pixels between neighbouring rows, measured across the rows.
        const float period = below / (rows_per_unit * std::sqrt(1 + slant * slant));
        // Softens row edges over about the same number of pixels at any distance; the cap of 0.5
        // holds it back near the horizon, where period approaches zero.
        const float edge = std::min(0.5f, 1.5f / period);
        const float stripe = 1 - smoothstep(bush_share - edge, bush_share + edge, across);
        // Up to a period of 1.5 pixels this is the plain average of 0.64, and from 5 pixels on it
        // is the true stripe. Both cover the same share of ground, so brightness does not jump in
        // between.
        const float bush = lerp(bush_share, stripe, smoothstep(1.5f, 5, period));
        // Blossom cells grow from 2 by 1.5 pixels at the horizon to 8 by 5.5 at the bottom edge.
        const float blooms = bloom_noise.fractal({point.x / (2 + 6 * depth), point.y / (1.5f + 4 * depth)}, 3);
        const Colour lavender = mix(rgb(0x5E4292), rgb(0xA888DA), blooms);
        const Colour gap = mix(rgb(0x55693A), rgb(0x6E5238), bloom_noise.value({point.x / 10, point.y / 10}));
        const Colour ground = mix(gap, lavender, bush);
        const Colour far = rgb(0xB89CCF);
        // The fourth power keeps the distant tint close to the horizon: halfway down the field
        // only 5 percent of it is left.
        return mix(ground, far, std::pow(1 - depth, 4.0f) * 0.8f);
    });

    // A lone tree on the skyline.
    const Point tree{w * 0.82f, horizon - h * 0.012f};
    const Colour shadow = rgb(0x3E3050);
    canvas.fill(Capsule{tree, tree - Point{0, 18}, 1.6f, 1.0f}, shadow);
    // The crown's centre is 27 pixels above the foot with a radius of 15, so the trunk's top at 18
    // ends inside it.
    canvas.fill(Foliage{tree - Point{0, 27}, 15, &bloom_noise}, shadow);

    apply_vignette(canvas, 0.25f);
    add_grain(canvas, 83, 0.006f);
    return canvas;
}

// Sets snowy mountains and three hills one before the other, then places pines and a cabin by the
// stored hill surfaces. Snowflakes are added over the whole scene.
Canvas paint_winter_evening(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas canvas(width, height);

    paint_sky(canvas,
              Gradient{{0.0f, rgb(0x6E8FC4)}, {0.55f, rgb(0xB3C8E6)}, {0.85f, rgb(0xF0DDE2)}, {1.0f, rgb(0xF8E8DC)}}, 0,
              h * 0.5f);
    add_glow(canvas, {w * 0.3f, h * 0.3f}, w * 0.5f, rgb(0xFFF2E0), 0.3f);

    const NoiseField mountain_noise(121);
    const Terrain mountains(width, h, [&](float x) {
        return h * 0.47f - h * 0.14f * ridged(mountain_noise, {x / w * 1.8f, 0.5f}, 5);
    });
    canvas.fill(mountains, [&](Point point) {
        // Snow everywhere but on the steepest rock, which shows through in streaks.
        const float rock = ridged(mountain_noise, {point.x / w * 14, point.y / h * 5}, 3);
        // Zero at the mountains' foot line and one 0.14 of the height above it, so bare rock shows
        // at a strength of up to 0.3 low down and 0.9 near the peaks.
        const float height_above = clamp01((h * 0.47f - point.y) / (h * 0.14f));
        return mix(rgb(0xE8EFF8), rgb(0x8FA6C8), smoothstep(0.45f, 0.8f, rock) * (0.3f + 0.6f * height_above));
    });

    // Snow-covered hills, white where the light falls, blue in the hollows.
    const NoiseField hill_noise(122);
    std::vector<Terrain> hills;
    for (int hill = 0; hill < 3; ++hill) {
        // The hills start from 0.58, 0.71 and 0.84 of the height. Phase shifts the sine and also
        // selects a separate slice of the noise, so their crests differ.
        const float base = h * (0.58f + 0.13f * static_cast<float>(hill));
        const float phase = 2.3f * static_cast<float>(hill);
        hills.emplace_back(width, h, [&](float x) {
            return base - h * 0.06f * (std::sin(x / w * 5 + phase) * 0.6f + hill_noise.fractal({x / w * 2, phase}, 4));
        });
        // Used only until the next emplace_back, which may move the stored hills.
        const Terrain& terrain = hills.back();
        // Each hill's soft shadow falls on the slope behind it.
        canvas.fill(Terrain(width, h, [&](float x) { return terrain.surface(x) - 3; }), rgb(0x8AA3C8), 0.35f, 8);
        canvas.fill(terrain, [&](Point point) {
            const float below = point.y - terrain.surface(point.x);
            return mix(rgb(0xF6F9FD), rgb(0xB8CBE2), smoothstep(0, h * 0.11f, below));
        });
    }

    Random random(123);
    for (int pine = 0; pine < 26; ++pine) {
        // Pines take turns on the three hills. They are painted after all the hills, so a nearer
        // slope does not cover a pine on a farther one.
        const int hill = pine % 3;
        const float x = random.uniform(0, w);
        // At height 450 the middle sizes are 22.5, 45 and 67.5 pixels from the far hill to the
        // near one, varied by up to 30 percent. The colour below moves from 55 percent haze to 1
        // percent in the same order.
        const float size = (0.05f + 0.05f * static_cast<float>(hill)) * h * random.uniform(0.7f, 1.3f);
        const Colour colour = mix(rgb(0x1F3D36), rgb(0x7D98A8), 0.55f - 0.27f * static_cast<float>(hill));
        paint_pine(canvas, {x, hills[static_cast<std::size_t>(hill)].surface(x) + 3 + random.uniform(0, 8)}, size, colour, 0.8f);
    }

    // A cabin with a lit window on the middle hill.
    const float cabin_x = w * 0.6f;
    const float ground = hills[1].surface(cabin_x) + 6;
    // Half the cabin's width and the unit for all its parts, so it scales as a whole: at width 297
    // the walls are about 77 pixels across.
    const float cabin = w * 0.13f;
    canvas.fill(RoundedBox{{cabin_x - cabin, ground - cabin * 0.8f, cabin_x + cabin, ground}, 1}, rgb(0x8E3A2C));
    canvas.fill(Polygon{{{cabin_x - cabin * 1.2f, ground - cabin * 0.75f}, {cabin_x, ground - cabin * 1.45f},
                         {cabin_x + cabin * 1.2f, ground - cabin * 0.75f}}},
                rgb(0xF2F6FB));
    // The window comes after the walls, and the glow after the window, centred on it so that light
    // spills onto the wall around.
    canvas.fill(RoundedBox{{cabin_x - cabin * 0.55f, ground - cabin * 0.55f, cabin_x - cabin * 0.15f, ground - cabin * 0.2f}, 1},
                rgb(0xFFD27A));
    add_glow(canvas, {cabin_x - cabin * 0.35f, ground - cabin * 0.37f}, cabin * 0.9f, rgb(0xFFB050), 0.25f);
    // The roof is about 1.1 units high at this x, so a chimney starting at 1.05 meets it without a
    // gap.
    canvas.fill(Capsule{{cabin_x + cabin * 0.6f, ground - cabin * 1.05f}, {cabin_x + cabin * 0.6f, ground - cabin * 1.4f}, 2.5f, 2.5f},
                rgb(0x5A2A22));

    // Falling snow.
    for (int flake = 0; flake < 240; ++flake) {
        const Point centre{random.uniform(0, w), random.uniform(0, h)};
        // Squaring favours small flakes: a draw of 0.5 becomes 0.25, for a radius of 1.05 and an
        // opacity of 0.6. Larger flakes are also more opaque, which makes them seem closer.
        const float size = std::pow(random.uniform(0, 1), 2.0f);
        canvas.fill(Circle{centre, 0.6f + 1.8f * size}, rgb(0xFFFFFF), 0.5f + 0.4f * size, 1.5f);
    }

    apply_vignette(canvas, 0.18f);
    add_grain(canvas, 124, 0.006f);
    return canvas;
}

}  // namespace assetgen
