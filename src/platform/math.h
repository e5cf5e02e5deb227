// Vector, quaternion, matrix and colour maths of the scene engine.
//
// Owns: the value types every layer passes around and the conventions they follow.
// Must not touch: the scene, input or anything with state.
//
// Conventions: rotation matrices are the usual right-handed ones (+90 degrees about z takes +x to
// +y, +90 degrees about y takes +x to -z). Euler angles are degrees and are applied z first, then
// x, then y; they read back in [0, 360).
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

namespace tv {

// [SECTION] Vectors

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 normalized(Vec3 a); ///< zero vector stays zero
bool is_finite(Vec3 a);

/// Clamps t to [0, 1] before mixing, as every animation of the app expects.
float clamp01(float t);
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);

// [SECTION] Rotations

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    /// Rotation from Euler angles in degrees: z first, then x, then y.
    static Quat from_euler(Vec3 degrees);
    /// Rotation of `degrees` about `axis` (need not be normalised).
    static Quat axis_angle(Vec3 axis, float degrees);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 euler() const;
    Vec3 rotate(Vec3 v) const;
    Quat conjugate() const { return {w, -x, -y, -z}; }
};

Quat operator*(Quat a, Quat b);
Quat normalized(Quat q);
/// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t);
/// Quat::from_euler of each of `degrees`, bit for bit, into the first degrees.size() of `out` (at
/// least as long): several at a time, far quicker for many.
void from_euler_each(std::span<const Vec3> degrees, std::span<Quat> out);

// [SECTION] Matrices

/// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    Vec3 transform_point(Vec3 p) const;
    Vec3 transform_vector(Vec3 v) const;
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
/// General inverse; a singular matrix returns the identity.
Mat4 inverse(const Mat4& a);

// [SECTION] Colours

/// Four components from 0 to 1 (red, green, blue, alpha); values outside are kept as computed.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

constexpr bool operator==(Color p, Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

/// Four 8-bit components (255 = full).
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

constexpr bool operator==(Color32 p, Color32 q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

Color to_color(Color32 c);
/// Clamps each channel to [0, 1] and rounds to the nearest 8-bit step (halves to even).
Color32 to_color32(Color c);
Color lerp(Color a, Color b, float t);
bool is_finite(Color c);

/// HSV to RGB with h, s and v in [0, 1]; alpha 1.
Color hsv_to_rgb(float h, float s, float v);

/// WCAG relative luminance of the colour's sRGB channels (alpha ignored): 0 black, 1 white.
float relative_luminance(Color c);
/// WCAG contrast ratio of two colours, lighter over darker: 1 (the same) to 21 (black on white).
float contrast_ratio(Color a, Color b);
/// `wanted` as it stands where it already reads at `least` to 1 on `background`; otherwise
/// moved towards black or white, whichever reaches it, just far enough (black or white
/// itself when neither does). Keeps the alpha of `wanted`.
Color readable_on(Color wanted, Color background, float least);

// [SECTION] Single-precision helpers

float sin_f(float radians);
float cos_f(float radians);
float pow_f(float base, float exponent);
/// Rounds to the nearest whole number, halves to the even neighbour.
float round_half_even(float value);

inline constexpr float pi_f = 3.1415927f;
/// Degrees per radian.
inline constexpr float rad_to_deg = 180.0f / pi_f;

} // namespace tv
