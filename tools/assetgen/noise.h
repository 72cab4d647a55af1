#pragma once

#include <cstdint>

#include "canvas.h"

namespace assetgen {

// Smooth value noise on an integer lattice. The lattice repeats after
// period cells on each axis, so a field with a period that divides the
// picture's size tiles seamlessly; the default period never repeats within
// any picture we paint.
class NoiseField {
public:
    explicit NoiseField(std::uint32_t seed, int period_x = 1 << 16, int period_y = 1 << 16);

    // 0..1, smooth, one feature per lattice cell.
    float value(Point point) const;
    // 0..1: octaves of value noise, each at twice the frequency and half the
    // weight of the one before; the period doubles with the frequency, so the
    // sum repeats exactly as the base field does.
    float fractal(Point point, int octaves) const;

private:
    float lattice(int x, int y) const;

    std::uint32_t seed_;
    int period_x_;
    int period_y_;
};

// A small seeded generator (splitmix64), so that every scatter of stars,
// flowers or bubbles comes out the same on every run.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [low, high).
    float uniform(float low, float high);

private:
    std::uint64_t state_;
};

}  // namespace assetgen
