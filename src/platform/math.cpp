#include "platform/math.h"

#include "platform/float_sin_cos.h"

#include <algorithm>
#include <cstring>
#include <optional>

#ifdef __SSE__
#include <xmmintrin.h>
#endif

namespace tv {

namespace {

constexpr double deg_to_rad = 3.14159265358979323846 / 180.0;

// fmod keeps the sign of its input, so negatives get one more turn: 725 gives 5 and -90 gives 270.
// NaN or infinity comes out as NaN.
float wrap_degrees(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    float f = static_cast<float>(a);
    // Tiny negative angles wrap to exactly 360 in single precision; that is 0.
    if (f >= 360.0f) f = 0.0f;
    return f;
}

} // namespace

Vec3 normalized(Vec3 a) {
    float len = length(a);
    return len > 0 ? a / len : Vec3{};
}

bool is_finite(Vec3 a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

float clamp01(float t) { return t < 0 ? 0.0f : (t > 1 ? 1.0f : t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// [SECTION] Rotations

namespace {

// Each of these is written once for one quaternion of floats and for quaternions of lanes, four
// slices side by side: the same operations in the same order, so the same numbers in every lane.
// Inline in from_euler: returned through the stack three times, the quaternions cost more than
// their sines.

// The double half angle of `degrees`, the float promoted first.
template <class D> inline auto half_angle(D degrees) { return degrees * deg_to_rad * 0.5; }

// The turn about the unit axis `n` whose half angle has these sines. The axis's zeros are
// multiplied too: their signs are those of the sine's.
template <class Q, class T> inline Q turn_about_unit(Vec3 n, T t) {
    return {t.cos, n.x * t.sin, n.y * t.sin, n.z * t.sin};
}

// Here rather than in operator* and normalized alone, so that from_euler has them inline.
template <class Q> inline Q product(Q a, Q b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// Applied z, then x, then y: the y turn is outermost. Normalising the unit axes would give them
// back as they are.
template <class Q, class T> inline Q euler_turn(T y, T x, T z) {
    return product(product(turn_about_unit<Q>({0, 1, 0}, y), turn_about_unit<Q>({1, 0, 0}, x)),
                   turn_about_unit<Q>({0, 0, 1}, z));
}

template <class Q> inline auto squared_norm(Q q) {
    return q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
}

template <class Q, class F> inline Q divided(Q q, F n) {
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

// The turn of `degrees` about the unit axis `n`, its sines those of the double half angle
// rounded to float, as they always were.
inline Quat turn_about_unit(Vec3 n, float degrees) {
    return turn_about_unit<Quat>(n, float_sin_cos(half_angle(degrees)));
}

inline Quat unit(Quat q) {
    float n = std::sqrt(squared_norm(q));
    if (!(n > 0) || !std::isfinite(n)) return {};
    return divided(q, n);
}

// Four slices side by side.

using sin_cos_detail::Floats4;
using sin_cos_detail::Ints4;

struct Quats4 {
    Floats4 w, x, y, z;
};

// The sines of the half angles of one of the three angles of the four slices from `d`.
[[gnu::always_inline]] inline SinCos4 sin_cos_4(const Vec3* d, float Vec3::*angle) {
    using sin_cos_detail::Doubles;
    return float_sin_cos_near(half_angle(Doubles{d[0].*angle, d[1].*angle}),
                              half_angle(Doubles{d[2].*angle, d[3].*angle}));
}

// The four quaternions one after another from `out` on: the lanes' rows become columns.
inline void store_each(const Quats4& q, Quat* out) {
    static_assert(sizeof(Quat) == sizeof(Floats4));
    const Floats4 wx01 = __builtin_shufflevector(q.w, q.x, 0, 4, 1, 5);
    const Floats4 yz01 = __builtin_shufflevector(q.y, q.z, 0, 4, 1, 5);
    const Floats4 wx23 = __builtin_shufflevector(q.w, q.x, 2, 6, 3, 7);
    const Floats4 yz23 = __builtin_shufflevector(q.y, q.z, 2, 6, 3, 7);
    const Floats4 each[4] = {__builtin_shufflevector(wx01, yz01, 0, 1, 4, 5),
                             __builtin_shufflevector(wx01, yz01, 2, 3, 6, 7),
                             __builtin_shufflevector(wx23, yz23, 0, 1, 4, 5),
                             __builtin_shufflevector(wx23, yz23, 2, 3, 6, 7)};
    std::memcpy(static_cast<void*>(out), each, sizeof each);
}

// Correctly rounded, as std::sqrt of each.
inline Floats4 square_roots(Floats4 v) {
#ifdef __SSE__
    return _mm_sqrt_ps(v);
#else
    return Floats4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

} // namespace

Quat Quat::axis_angle(Vec3 axis, float degrees) {
    return turn_about_unit(normalized(axis), degrees);
}

Quat Quat::from_euler(Vec3 d) {
    return unit(euler_turn<Quat>(float_sin_cos(half_angle(d.y)), float_sin_cos(half_angle(d.x)),
                                 float_sin_cos(half_angle(d.z))));
}

void from_euler_each(std::span<const Vec3> degrees, std::span<Quat> out) {
    const std::size_t n = degrees.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Vec3* d = &degrees[i];
        const SinCos4 y = sin_cos_4(d, &Vec3::y), x = sin_cos_4(d, &Vec3::x),
                      z = sin_cos_4(d, &Vec3::z);
        const Quats4 q = euler_turn<Quats4>(y, x, z);
        const Floats4 norm = square_roots(squared_norm(q));
        const Quats4 u = divided(q, norm);
        // A slice whose sines the polynomials cannot vouch for, or whose norm is zero or not
        // finite (it never is when they can), is turned by from_euler alone: rare.
        const Ints4 fast = y.answered & x.answered & z.answered & (norm > 0) & (norm - norm == 0);
        store_each(u, &out[i]);
        const sin_cos_detail::Bits both = reinterpret_cast<sin_cos_detail::Bits>(fast);
        if ((both[0] & both[1]) != -1) [[unlikely]]
            for (int k = 0; k < 4; ++k)
                if (!fast[k]) out[i + k] = Quat::from_euler(d[k]);
    }
    for (; i < n; ++i) out[i] = Quat::from_euler(degrees[i]);
}

Vec3 Quat::euler() const {
    double qw = w, qx = x, qy = y, qz = z;
    double n = qw * qw + qx * qx + qy * qy + qz * qz;
    if (n <= 0 || !std::isfinite(n)) return {};
    // Dividing by the squared length lets a quaternion that isn't unit length give the same
    // angles.
    double s = 2.0 / n;
    // Rotation matrix entries R[row][col] of R = Ry * Rx * Rz.
    double r00 = 1 - s * (qy * qy + qz * qz);
    double r02 = s * (qx * qz + qw * qy);
    double r10 = s * (qx * qy + qw * qz);
    double r11 = 1 - s * (qx * qx + qz * qz);
    double r12 = s * (qy * qz - qw * qx);
    double r20 = s * (qx * qz - qw * qy);
    double r22 = 1 - s * (qx * qx + qy * qy);
    // Rounding can push the sine of x just past 1, where asin would return NaN.
    double sx = std::clamp(-r12, -1.0, 1.0);
    double ax = std::asin(sx), ay, az;
    // Near x = 90 or -90, cos x nears zero and takes both atan2 arguments with it, so y and z
    // can't be told apart. At x = 90 only y - z matters: from_euler({90, 30, 10}) reads back as
    // about (90, 20, 0).
    if (std::abs(sx) < 0.9999999) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: put the whole turn about the vertical into y.
        ay = std::atan2(-r20, r00);
        az = 0;
    }
    return {wrap_degrees(ax / deg_to_rad), wrap_degrees(ay / deg_to_rad),
            wrap_degrees(az / deg_to_rad)};
}

// Expands the product q v q* into two cross products, which holds only for a unit quaternion;
// other lengths distort the result.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = 2.0f * cross(u, v);
    return v + w * t + cross(u, t);
}

Quat operator*(Quat a, Quat b) { return product(a, b); }

Quat normalized(Quat q) { return unit(q); }

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // q and -q are the same rotation, so flipping b picks the shorter way round. It also keeps a
    // blend of two unit quaternions from cancelling to zero length.
    if (d < 0) b = {-b.w, -b.x, -b.y, -b.z};
    return normalized({a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                       a.z + (b.z - a.z) * t});
}

// [SECTION] Matrices

Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
    // The columns are the scaled images of the axes, so a point is scaled, then rotated, then
    // moved.
    Vec3 cx = q.rotate({1, 0, 0}) * s.x;
    Vec3 cy = q.rotate({0, 1, 0}) * s.y;
    Vec3 cz = q.rotate({0, 0, 1}) * s.z;
    Mat4 r;
    r.m[0] = cx.x, r.m[1] = cx.y, r.m[2] = cx.z, r.m[3] = 0;
    r.m[4] = cy.x, r.m[5] = cy.y, r.m[6] = cy.z, r.m[7] = 0;
    r.m[8] = cz.x, r.m[9] = cz.y, r.m[10] = cz.z, r.m[11] = 0;
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
    return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transform_vector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Mat4 inverse(const Mat4& a) {
    // Gauss-Jordan elimination with partial pivoting, in double for robustness.
    double w[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            w[r][c] = a.at(r, c);
            w[r][c + 4] = r == c ? 1 : 0;
        }
    // Each pass turns one column of the left half into an identity column; the same row steps turn
    // the right half into the inverse.
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(w[r][col]) > std::abs(w[pivot][col])) pivot = r;
        if (std::abs(w[pivot][col]) < 1e-30) return {};
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(w[pivot][c], w[col][c]);
        double inv = 1.0 / w[col][col];
        for (int c = 0; c < 8; ++c) w[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = w[r][col];
            for (int c = 0; c < 8; ++c) w[r][c] -= f * w[col][c];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(w[r][c + 4]);
    return out;
}

// [SECTION] Colours

Color to_color(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Color32 to_color32(Color c) {
    auto channel = [](float v) {
        // Must come before the cast, as converting NaN to an integer is undefined. Positive
        // infinity becomes 0 as well, not 255.
        if (!std::isfinite(v)) v = 0;
        return static_cast<std::uint8_t>(round_half_even(clamp01(v) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool is_finite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

Color hsv_to_rgb(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    // Hue wraps, so 1.25 equals 0.25. With h = 0.5 and s = v = 1, hh is 3 and f is 0, giving cyan
    // (0, 1, 1).
    float hh = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(hh);
    float f = hh - static_cast<float>(sector);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to a full turn, making sector 6; the modulo brings it back
    // to red.
    switch (sector % 6) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

float relative_luminance(Color c) {
    auto linear = [](float v) {
        v = clamp01(v);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast_ratio(Color a, Color b) {
    const float la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color readable_on(Color wanted, Color background, float least) {
    if (contrast_ratio(wanted, background) >= least) return wanted;
    // Contrast grows steadily along the way to either end, so the least step is found by
    // halving; the end nearer in steps keeps most of the wanted hue.
    std::optional<Color> best;
    float best_step = 2;
    for (Color end : {Color{0, 0, 0, wanted.a}, Color{1, 1, 1, wanted.a}}) {
        if (contrast_ratio(end, background) < least) continue;
        float lo = 0, hi = 1;
        for (int i = 0; i < 24; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (contrast_ratio(lerp(wanted, end, mid), background) >= least ? hi : lo) = mid;
        }
        if (hi < best_step) {
            best_step = hi;
            best = lerp(wanted, end, hi);
        }
    }
    if (best) return *best;
    const Color black{0, 0, 0, wanted.a}, white{1, 1, 1, wanted.a};
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

// [SECTION] Single-precision helpers

float sin_f(float radians) { return std::sin(radians); }
float cos_f(float radians) { return std::cos(radians); }
float pow_f(float base, float exponent) { return std::pow(base, exponent); }
// nearbyint follows the current rounding mode; under the default one, 2.5 gives 2 and 3.5 gives 4.
float round_half_even(float value) { return std::nearbyint(value); }

} // namespace tv
