/*
 * Supplies repeatable randomness for the painters. NoiseField stores no table: it hashes the seed
 * and the wrapped cell coordinates to get a value at each lattice corner, blends four corners into
 * smooth noise and sums octaves of that. Random instead steps through a sequence, so its results
 * depend on the order of calls.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {
namespace {

// Each step can be undone, so different inputs give different outputs; zero stays zero.
std::uint32_t mix_bits(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// The remainder takes the sign of value, so -1 with period 8 gives -1 and is moved to 7. The
// period must be positive.
int wrap(int value, int period) {
    const int remainder = value % period;
    return remainder < 0 ? remainder + period : remainder;
}

// Runs from 0 to 1 with zero slope at both ends, which hides the cell borders; 0.5 gives 0.5.
float quintic(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

NoiseField::NoiseField(std::uint32_t seed, int period_x, int period_y)
    : seed_(seed), period_x_(period_x), period_y_(period_y) {}

float NoiseField::lattice(int x, int y) const {
    const auto column = static_cast<std::uint32_t>(wrap(x, period_x_));
    const auto row = static_cast<std::uint32_t>(wrap(y, period_y_));
    const std::uint32_t hashed = mix_bits(seed_ ^ mix_bits(column ^ mix_bits(row + 0x9e3779b9U)));
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(hashed >> 8) / static_cast<float>(1U << 24);
}

float NoiseField::value(Point point) const {
    // Rounds down even below zero: -0.25 lies in cell -1 at fraction 0.75.
    const float cell_x = std::floor(point.x);
    const float cell_y = std::floor(point.y);
    const int x = static_cast<int>(cell_x);
    const int y = static_cast<int>(cell_y);
    const float along_x = quintic(point.x - cell_x);
    const float along_y = quintic(point.y - cell_y);
    const float top = lerp(lattice(x, y), lattice(x + 1, y), along_x);
    const float bottom = lerp(lattice(x, y + 1), lattice(x + 1, y + 1), along_x);
    return lerp(top, bottom, along_y);
}

float NoiseField::fractal(Point point, int octaves) const {
    float sum = 0;
    float weight = 1;
    float total_weight = 0;
    float scale = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        const NoiseField layer(mix_bits(seed_ + static_cast<std::uint32_t>(octave)),
                               period_x_ * static_cast<int>(scale), period_y_ * static_cast<int>(scale));
        sum += layer.value(point * scale) * weight;
        total_weight += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or this divides
    // zero by zero.
    return sum / total_weight;
}

std::uint64_t Random::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t value = state_;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

float Random::uniform(float low, float high) {
    const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24);
    return low + (high - low) * unit;
}

}  // namespace assetgen
