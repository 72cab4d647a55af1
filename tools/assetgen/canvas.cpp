/*
 * Supplies the arithmetic, signed distances and byte export behind a small software rasteriser.
 * Canvas::fill asks a shape for its bounds, then for its distance at the pixel centres inside
 * them, and blends paint by the coverage that results, so bounds that are too small would cut a
 * shape off. Distances are in pixels, with y growing downwards. Colour arithmetic leaves channels
 * unclamped; they are limited to 0..1 when to_image turns them into bytes.
 */
#include "canvas.h"

#include <stdexcept>

namespace assetgen {

Colour operator+(Colour first, Colour second) {
    return {first.red + second.red, first.green + second.green, first.blue + second.blue};
}

Colour operator*(Colour colour, float factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

Colour mix(Colour from, Colour to, float amount) {
    return {lerp(from.red, to.red, amount), lerp(from.green, to.green, amount), lerp(from.blue, to.blue, amount)};
}

Point operator+(Point first, Point second) { return {first.x + second.x, first.y + second.y}; }
Point operator-(Point first, Point second) { return {first.x - second.x, first.y - second.y}; }
Point operator*(Point point, float factor) { return {point.x * factor, point.y * factor}; }
float dot(Point first, Point second) { return first.x * second.x + first.y * second.y; }
float length(Point point) { return std::sqrt(dot(point, point)); }

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The edges must differ, because their difference is the divisor. The curve is flat at both ends:
// from 0 to 1, a value of 0.25 gives 0.0625 * 2.5 = 0.156.
float smoothstep(float edge0, float edge1, float value) {
    const float t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float lerp(float from, float to, float amount) { return from + (to - from) * amount; }

// The stops are kept in the order given and at() searches them in that order, so they must be
// listed by ascending position.
Gradient::Gradient(std::initializer_list<Stop> stops) : stops_(stops) {
    if (stops_.empty()) {
        throw std::invalid_argument("a gradient needs at least one stop");
    }
}

Colour Gradient::at(float position) const {
    if (position <= stops_.front().position) {
        return stops_.front().colour;
    }
    for (std::size_t next = 1; next < stops_.size(); ++next) {
        const Stop& before = stops_[next - 1];
        const Stop& after = stops_[next];
        // Earlier passes have ruled out positions up to before.position, so this is the segment
        // that holds the position. Two stops at one position make a hard step: the first colour
        // applies exactly there, the second just beyond.
        if (position <= after.position) {
            const float span = after.position - before.position;
            const float amount = span > 0 ? (position - before.position) / span : 1.0f;
            return mix(before.colour, after.colour, smoothstep(0, 1, amount));
        }
    }
    return stops_.back().colour;
}

float Circle::distance(Point point) const { return length(point - centre) - radius; }

Bounds Circle::bounds() const {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

float Ellipse::distance(Point point) const {
    // A first-order estimate of the distance, exact enough for one pixel of edge.
    const Point offset = point - centre;
    // The scaled offset has length 1 on the outline. Dividing its excess over 1 by the steepness
    // at this point turns it into pixels: with radii 4 and 2 and an offset of (6, 0), 1.5 * 0.5 /
    // 0.375 gives 2.
    const Point scaled{offset.x / radii.x, offset.y / radii.y};
    const Point gradient{offset.x / (radii.x * radii.x), offset.y / (radii.y * radii.y)};
    const float scaled_length = length(scaled);
    const float gradient_length = length(gradient);
    // At the centre the formula would be 0 / 0; the nearest outline point is one smaller radius
    // away.
    if (gradient_length == 0) {
        return -std::min(radii.x, radii.y);
    }
    return scaled_length * (scaled_length - 1) / gradient_length;
}

Bounds Ellipse::bounds() const {
    return {centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y};
}

float Capsule::distance(Point point) const {
    const Point axis = to - from;
    const float axis_squared = dot(axis, axis);
    // Clamping the projection gives the stroke round ends. When both ends coincide there is no
    // axis to divide by, and the shape becomes a circle of from_radius.
    const float along = axis_squared > 0 ? clamp01(dot(point - from, axis) / axis_squared) : 0.0f;
    return length(point - (from + axis * along)) - lerp(from_radius, to_radius, along);
}

Bounds Capsule::bounds() const {
    const float radius = std::max(from_radius, to_radius);
    return {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
            std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
}

float Ring::distance(Point point) const {
    // Half the thickness lies on each side of the radius: with radius 10 and thickness 2, a point
    // 10.5 from the centre is at -0.5.
    return std::abs(length(point - centre) - radius) - thickness / 2;
}

Bounds Ring::bounds() const {
    const float outer = radius + thickness / 2;
    return {centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer};
}

float RoundedBox::distance(Point point) const {
    const Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // Measures to a rectangle shrunk by the corner radius, then subtracts that radius again, which
    // rounds the corners. For a box of 0..10 with radius 2, half is 3 and the point (11, 5) comes
    // out at 3 - 2 = 1.
    const Point half{(box.right - box.left) / 2 - corner_radius, (box.bottom - box.top) / 2 - corner_radius};
    const Point outside{std::abs(point.x - centre.x) - half.x, std::abs(point.y - centre.y) - half.y};
    const Point positive{std::max(outside.x, 0.0f), std::max(outside.y, 0.0f)};
    return length(positive) + std::min(std::max(outside.x, outside.y), 0.0f) - corner_radius;
}

Bounds RoundedBox::bounds() const { return box; }

float Polygon::distance(Point point) const {
    float nearest_squared = dot(point - corners.front(), point - corners.front());
    bool inside = false;
    // Starting previous at the last corner closes the outline. There must be at least one corner,
    // and neighbours must differ, since the squared edge length is a divisor.
    for (std::size_t current = 0, previous = corners.size() - 1; current < corners.size(); previous = current++) {
        const Point edge = corners[previous] - corners[current];
        const Point offset = point - corners[current];
        const Point nearest = offset - edge * clamp01(dot(offset, edge) / dot(edge, edge));
        nearest_squared = std::min(nearest_squared, dot(nearest, nearest));
        const bool above_current = point.y >= corners[current].y;
        const bool below_previous = point.y < corners[previous].y;
        const bool left_of_edge = edge.x * offset.y > edge.y * offset.x;
        // Each edge crossed by a ray towards larger x flips the state, whichever way the corners
        // are wound. The half-open y test counts a corner shared by two edges once.
        if ((above_current && below_previous && left_of_edge) ||
            (!above_current && !below_previous && !left_of_edge)) {
            inside = !inside;
        }
    }
    const float distance = std::sqrt(nearest_squared);
    return inside ? -distance : distance;
}

Bounds Polygon::bounds() const {
    Bounds box{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
    for (const Point& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.top = std::min(box.top, corner.y);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::max(box.bottom, corner.y);
    }
    return box;
}

Terrain::Terrain(int width, float bottom, const std::function<float(float)>& surface)
    : bottom_(bottom), highest_(bottom) {
    heights_.reserve(static_cast<std::size_t>(width) + 1);
    // One sample more than the width, so both edges of the last pixel have a height. The highest
    // point is the smallest y.
    for (int x = 0; x <= width; ++x) {
        heights_.push_back(surface(static_cast<float>(x)));
        highest_ = std::min(highest_, heights_.back());
    }
}

float Terrain::surface(float x) const {
    const float last = static_cast<float>(heights_.size() - 1);
    const float clamped = std::clamp(x, 0.0f, last);
    // Stops one short of the last sample so that left + 1 exists: with width 100, x = 100 uses
    // samples 99 and 100 at weight 1.
    const auto left = static_cast<std::size_t>(std::min(std::floor(clamped), last - 1));
    return lerp(heights_[left], heights_[left + 1], clamped - static_cast<float>(left));
}

float Terrain::distance(Point point) const {
    // Vertical distance to the surface, scaled by its slope to approximate
    // the true distance.
    const float slope = surface(point.x + 0.5f) - surface(point.x - 0.5f);
    const float to_surface = (surface(point.x) - point.y) / std::sqrt(1 + slope * slope);
    // The larger distance keeps only what is both below the surface and above the bottom.
    return std::max(to_surface, point.y - bottom_);
}

Bounds Terrain::bounds() const {
    return {0, highest_, static_cast<float>(heights_.size() - 1), bottom_};
}

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

RgbImage Canvas::to_image() const {
    RgbImage image{width_, height_, {}};
    image.samples.reserve(pixels_.size() * 3);
    const auto to_byte = [](float channel) {
        // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to
        // 128.
        return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255.0f));
    };
    for (const Colour& pixel : pixels_) {
        image.samples.push_back(to_byte(pixel.red));
        image.samples.push_back(to_byte(pixel.green));
        image.samples.push_back(to_byte(pixel.blue));
    }
    return image;
}

}  // namespace assetgen
