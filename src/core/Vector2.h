/*
 * A pair of floats taken by value, with component-wise arithmetic that can run at compile time;
 * the compound operators change the left side in place, the others return a new pair.
 */
#pragma once

namespace pixelora {

// A position or offset in board units (one unit is one dot).
struct Vector2 {
    float x { 0.0f };
    float y { 0.0f };

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue)
        : x(xValue)
        , y(yValue)
    {
    }

    constexpr Vector2 operator+(Vector2 other) const { return { x + other.x, y + other.y }; }
    constexpr Vector2 operator-(Vector2 other) const { return { x - other.x, y - other.y }; }
    constexpr Vector2 operator*(float factor) const { return { x * factor, y * factor }; }
    constexpr Vector2& operator+=(Vector2 other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    // Compares both components exactly, without tolerance: results reached by different sums may
    // differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;
};

} // namespace pixelora
