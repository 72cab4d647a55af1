#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "image.h"

namespace assetgen {

// Colour channels run 0..1; painting works directly on sRGB values.
struct Colour {
    float red = 0;
    float green = 0;
    float blue = 0;
};

constexpr Colour rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f};
}

Colour operator+(Colour first, Colour second);
Colour operator*(Colour colour, float factor);
Colour mix(Colour from, Colour to, float amount);

struct Point {
    float x = 0;
    float y = 0;
};

Point operator+(Point first, Point second);
Point operator-(Point first, Point second);
Point operator*(Point point, float factor);
float dot(Point first, Point second);
float length(Point point);

float clamp01(float value);
float smoothstep(float edge0, float edge1, float value);
// Linear interpolation between two numbers.
float lerp(float from, float to, float amount);

// A colour ramp with any number of stops over 0..1.
class Gradient {
public:
    struct Stop {
        float position;
        Colour colour;
    };

    Gradient(std::initializer_list<Stop> stops);
    Colour at(float position) const;

private:
    std::vector<Stop> stops_;
};

struct Bounds {
    float left;
    float top;
    float right;
    float bottom;
};

// Shapes report a signed distance in pixels, negative inside, and a box
// that holds them; the canvas turns the distance into edge coverage.
struct Circle {
    Point centre;
    float radius;

    float distance(Point point) const;
    Bounds bounds() const;
};

struct Ellipse {
    Point centre;
    Point radii;

    float distance(Point point) const;
    Bounds bounds() const;
};

// A stroke from one point to another whose radius changes along it.
struct Capsule {
    Point from;
    Point to;
    float from_radius;
    float to_radius;

    float distance(Point point) const;
    Bounds bounds() const;
};

struct RoundedBox {
    Bounds box;
    float corner_radius;

    float distance(Point point) const;
    Bounds bounds() const;
};

struct Polygon {
    std::vector<Point> corners;

    float distance(Point point) const;
    Bounds bounds() const;
};

// A circle's outline of the given thickness.
struct Ring {
    Point centre;
    float radius;
    float thickness;

    float distance(Point point) const;
    Bounds bounds() const;
};

// The part of a shape on the inner side of a straight line through point,
// whose normal points outwards.
template <class Shape>
struct Clipped {
    Shape shape;
    Point point;
    Point normal;

    float distance(Point where) const { return std::max(shape.distance(where), dot(where - point, normal)); }
    Bounds bounds() const { return shape.bounds(); }
};

// Everything below a surface line y = surface(x) across the canvas width:
// hills, dunes, waves, ridges.
class Terrain {
public:
    Terrain(int width, float bottom, const std::function<float(float)>& surface);

    float surface(float x) const;
    float distance(Point point) const;
    Bounds bounds() const;

private:
    std::vector<float> heights_;  // the surface sampled at every pixel edge
    float bottom_;
    float highest_;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const { return pixels_[index(x, y)]; }

    // Replaces every pixel by shader(pixel centre, current colour).
    template <class Shader>
    void shade(Shader shader) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Colour& pixel = pixels_[index(x, y)];
                pixel = shader(Point{x + 0.5f, y + 0.5f}, pixel);
            }
        }
    }

    // Blends paint (a colour, or a function of the pixel centre) over the
    // pixels that the shape covers. A feather wider than one pixel softens
    // the edge over that many pixels.
    template <class Shape, class Paint>
    void fill(const Shape& shape, const Paint& paint, float opacity = 1, float feather = 1) {
        const Bounds box = shape.bounds();
        const int left = std::max(0, static_cast<int>(std::floor(box.left - feather)));
        const int top = std::max(0, static_cast<int>(std::floor(box.top - feather)));
        const int right = std::min(width_, static_cast<int>(std::ceil(box.right + feather)));
        const int bottom = std::min(height_, static_cast<int>(std::ceil(box.bottom + feather)));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Point centre{x + 0.5f, y + 0.5f};
                const float coverage = clamp01(0.5f - shape.distance(centre) / feather) * opacity;
                if (coverage <= 0) {
                    continue;
                }
                Colour& pixel = pixels_[index(x, y)];
                if constexpr (std::is_invocable_r_v<Colour, Paint, Point>) {
                    pixel = mix(pixel, paint(centre), coverage);
                } else {
                    pixel = mix(pixel, paint, coverage);
                }
            }
        }
    }

    RgbImage to_image() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace assetgen
