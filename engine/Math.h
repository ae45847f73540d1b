#pragma once

#include <cmath>

// Small value types of the engine's 2D layout. Canvas units, y pointing up (as anchored positions).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Component-wise product.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// A colour with channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// An axis-aligned rectangle: `x`, `y` is its lower-left corner in canvas units (y up), or its upper-left
// corner in screen pixels (y down) where a caller says so.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // The overlap of both rectangles; zero-sized when they do not meet.
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = x > o.x ? x : o.x;
        float y0 = y > o.y ? y : o.y;
        float x1 = (x + width) < (o.x + o.width) ? (x + width) : (o.x + o.width);
        float y1 = (y + height) < (o.y + o.height) ? (y + height) : (o.y + o.height);
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    constexpr bool operator==(const Rect&) const = default;
};
