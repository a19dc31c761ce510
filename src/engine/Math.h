/*
 * Does plain float arithmetic on small structs that are passed and returned by value, with no
 * shared state. Equality is defaulted member by member, so it is exact, without a tolerance.
 */
#pragma once
// Small value types shared by the run time: vectors, colours and axis-aligned rectangles.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Multiplies per component and is not a dot product: (2, 3) * (4, 5) gives (8, 15). Layout
    // code uses it to scale a size by a pivot.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    // Needs no square root, so it is the cheaper choice for comparing lengths.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// Colour channels are floats 0-1, as the app stores them.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color, Color) = default;
    // The float divisor avoids integer division: 51 becomes 0.2 and 255 becomes 1. Inputs are not
    // clamped, so 510 would give 2.
    static Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0;  // left
    float y = 0;  // bottom
    float width = 0;
    float height = 0;

    friend bool operator==(Rect, Rect) = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Half-open on both axes: with x 0 and width 10, 0 is inside and 10 is not. Rectangles that
    // share an edge therefore don't both claim a point on it, and a zero-sized one contains
    // nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// t is not clamped, so values outside 0-1 extrapolate: Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Each axis has its own t, which lets a pivot pick a point between two anchors.
inline Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }

}  // namespace engine
