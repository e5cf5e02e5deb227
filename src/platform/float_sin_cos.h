// The sine and cosine of a double angle, each rounded to float: bit for bit what
// static_cast<float>(std::sin(x)) and static_cast<float>(std::cos(x)) give, with every libm the
// app is built with (glibc natively, musl in the browser), but for the small angles slices turn
// by without the library's sines.
//
// Owns: the short polynomials, their error bound and the rule that decides when the float of a
// polynomial may stand for the float of the library's value.
// Must not touch: anything that needs the double sines themselves; that calls the library.
//
// Why the rule is sound. Rounding to the nearest float is monotonic: a <= b gives float(a) <=
// float(b). The library's double sine y lies within 2 ulp of the true sine (glibc and musl claim
// under 1) and the polynomial's r within E_poly of it, so |y - r| <= E. Let lo and hi be r - w
// and r + w as computed in double, w wide enough that their rounding cannot bring them inside
// r -+ E: lo < y < hi. If float(lo) and float(hi) are one float, float(y) lies between them and
// is that float too, and so is float(r). The cast knows where the spacing halves at a power of two
// and that it stays even among the subnormals; a float of zero goes to the library for its sign and
// underflow, as does every angle outside the polynomials' range, NaN and the infinities.
#pragma once

#include <cmath>
#include <optional>

namespace tv {

struct SinCos {
    float sin = 0, cos = 1;
};

/// A sine and a cosine in double.
struct SinCosNear {
    double sin = 0, cos = 1;
};

namespace sin_cos_detail {

// The sine and the cosine go through the same operations side by side, two to a register where
// the target has such registers (elsewhere the compiler makes two of each operation). Each lane
// rounds as the one operation would on its own.
using Doubles = double __attribute__((vector_size(16)));
using Floats = float __attribute__((vector_size(8)));
using Bits = long long __attribute__((vector_size(16)));
using FloatBits = int __attribute__((vector_size(8)));

inline Doubles magnitude(Doubles v) {
    return reinterpret_cast<Doubles>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffffLL);
}

} // namespace sin_cos_detail

/// The floats that every real number within `relative` (>= 0) times |r.sin| of r.sin, and every
/// one within as much of r.cos, round to; nothing where for either they do not all round to one
/// float (a rounding boundary within the bound, or a little further), or it is zero or not
/// finite.
inline std::optional<SinCos> floats_of_all_within(SinCosNear r, double relative) {
    using namespace sin_cos_detail;
    const Doubles value = {r.sin, r.cos};
    // Twice the bound and 2^-51 more, so that the roundings of w and of r -+ w cannot bring
    // either end inside the bound: fl(r + w) > r + relative |r|, and likewise below.
    const Doubles w = magnitude(value) * (2 * relative + 0x1p-51);
    const Floats low = __builtin_convertvector(value - w, Floats);
    const Floats high = __builtin_convertvector(value + w, Floats);
    // Finite where low - low is 0: for an infinity it is NaN.
    const FloatBits one = (low == high) & (low != 0) & (low - low == 0);
    if (!(one[0] && one[1])) return std::nullopt;
    // The same float as low's, but it need not wait for the check's arithmetic.
    const Floats nearest = __builtin_convertvector(value, Floats);
    return SinCos{nearest[0], nearest[1]};
}

/// The largest angle the polynomials answer for: the double just below pi/4.
inline constexpr double sin_cos_near_limit = 0.785398163397448279;

/// How far, relative to its own magnitude, each value of sin_cos_near may lie from the library's
/// double sine or cosine, generously. For |x| <= pi/4, every derivative of sin and cos being at
/// most 1 in magnitude:
/// - the sine stops after x^15, off by at most |x|^17/17!, below 2^-53 |sin x| as |sin x| >=
///   0.9 |x|; the cosine stops after x^14, off by at most x^16/16! < 1.1e-15, below 2^-49
///   cos x as cos x >= 0.707;
/// - each correction (x z p and z p, lane by lane) goes through fewer than 20 roundings of at most
/// 2^-53 each,
///   which leaves it off by less than 20 2^-53 times the sum of its terms' magnitudes (below
///   0.12 |x| and 0.34), under 3 and 10 times 2^-53 of the value; the last addition adds one
///   more: under 2^-49.5;
/// - the library's 2 ulp are at most 2^-51.
/// Together under 2^-48; 2^-44 leaves a factor of 16, and sends only a few values in a million
/// to the library.
inline constexpr double sin_cos_near_error = 0x1p-44;

/// Taylor polynomials of sin and cos in double for |x| <= sin_cos_near_limit, evaluated by pairs
/// of terms (Estrin's scheme) for a short chain of dependent operations.
inline SinCosNear sin_cos_near(double x) {
    using sin_cos_detail::Doubles;
    const double z = x * x;
    const Doubles z1 = {z, z}, z2 = z1 * z1, z4 = z2 * z2;
    // The sine's terms x^3 to x^15 over x^3, beside the cosine's x^2 to x^14 over x^2.
    const Doubles p =
        (Doubles{-1.0 / 6, -1.0 / 2} + z1 * Doubles{1.0 / 120, 1.0 / 24}) +
        z2 * (Doubles{-1.0 / 5040, -1.0 / 720} + z1 * Doubles{1.0 / 362880, 1.0 / 40320}) +
        z4 * ((Doubles{-1.0 / 39916800, -1.0 / 3628800} +
               z1 * Doubles{1.0 / 6227020800, 1.0 / 479001600}) +
              z2 * Doubles{-1.0 / 1307674368000, -1.0 / 87178291200});
    const Doubles r = Doubles{x, 1} + Doubles{x * z, z} * p;
    return {r[0], r[1]};
}

/// static_cast<float> of std::sin(x) and of std::cos(x), to the bit, on every x.
inline SinCos float_sin_cos(double x) {
    // A turn of nothing needs no sine: sin(+-0) is +-0 and cos(+-0) is 1 (a run turns 500
    // slices, most of them about one axis only).
    if (x == 0) return {static_cast<float>(x), 1.0f};
    if (std::abs(x) <= sin_cos_near_limit) [[likely]] { // false for NaN
        const std::optional<SinCos> f = floats_of_all_within(sin_cos_near(x), sin_cos_near_error);
        if (f) [[likely]]
            return *f;
    }
    return {static_cast<float>(std::sin(x)), static_cast<float>(std::cos(x))};
}

} // namespace tv
