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
// Four angles' floats, for those who work out several at once.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int __attribute__((vector_size(16)));

inline Doubles magnitude(Doubles v) {
    return reinterpret_cast<Doubles>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffffLL);
}

/// The floats of a's two lanes, then b's. Through a vector of all four (its own operations
/// where the target has no such registers): two 8-byte vectors of floats would each be cleared
/// above on the way.
inline Floats4 to_floats(Doubles a, Doubles b) {
    return __builtin_convertvector(__builtin_shufflevector(a, b, 0, 1, 2, 3), Floats4);
}

/// The masks of two comparisons of Doubles, a's two lanes then b's, each lane -1 or 0.
template <class Mask> inline Ints4 to_ints(Mask a, Mask b) {
    return __builtin_convertvector(__builtin_shufflevector(a, b, 0, 1, 2, 3), Ints4);
}

// Twice the bound and 2^-51 more, so that the roundings of w and of r -+ w cannot bring
// either end inside the bound: fl(r + w) > r + relative |r|, and likewise below.
inline Doubles rounding_margin(Doubles value, double relative) {
    return magnitude(value) * (2 * relative + 0x1p-51);
}

// -1 where the floats below and above are one float, and that float is neither zero nor
// infinite (low - low is 0 only where it is finite), else 0.
template <class F> inline auto one_float(F low, F high) {
    return (low == high) & (low != 0) & (low - low == 0);
}

} // namespace sin_cos_detail

/// The floats that every real number within `relative` (>= 0) times |r.sin| of r.sin, and every
/// one within as much of r.cos, round to; nothing where for either they do not all round to one
/// float (a rounding boundary within the bound, or a little further), or it is zero or not
/// finite.
inline std::optional<SinCos> floats_of_all_within(SinCosNear r, double relative) {
    using namespace sin_cos_detail;
    const Doubles value = {r.sin, r.cos};
    const Doubles w = rounding_margin(value, relative);
    const Floats low = __builtin_convertvector(value - w, Floats);
    const Floats high = __builtin_convertvector(value + w, Floats);
    const FloatBits one = one_float(low, high);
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

namespace sin_cos_detail {

/// sin_cos_near(x), its sine beside its cosine.
inline Doubles sine_beside_cosine(double x) {
    const double z = x * x;
    const Doubles z1 = {z, z}, z2 = z1 * z1, z4 = z2 * z2;
    // The sine's terms x^3 to x^15 over x^3, beside the cosine's x^2 to x^14 over x^2.
    const Doubles p =
        (Doubles{-1.0 / 6, -1.0 / 2} + z1 * Doubles{1.0 / 120, 1.0 / 24}) +
        z2 * (Doubles{-1.0 / 5040, -1.0 / 720} + z1 * Doubles{1.0 / 362880, 1.0 / 40320}) +
        z4 * ((Doubles{-1.0 / 39916800, -1.0 / 3628800} +
               z1 * Doubles{1.0 / 6227020800, 1.0 / 479001600}) +
              z2 * Doubles{-1.0 / 1307674368000, -1.0 / 87178291200});
    return Doubles{x, 1} + Doubles{x * z, z} * p;
}

} // namespace sin_cos_detail

/// Taylor polynomials of sin and cos in double for |x| <= sin_cos_near_limit, evaluated by pairs
/// of terms (Estrin's scheme) for a short chain of dependent operations.
inline SinCosNear sin_cos_near(double x) {
    const sin_cos_detail::Doubles r = sin_cos_detail::sine_beside_cosine(x);
    return {r[0], r[1]};
}

/// The floats of float_sin_cos for four angles at once, and for each whether they are its floats
/// (-1) or only the library can say (0).
struct SinCos4 {
    sin_cos_detail::Floats4 sin, cos;
    sin_cos_detail::Ints4 answered;
};

/// float_sin_cos of the angles x01[0], x01[1], x23[0] and x23[1] wherever it needs no library:
/// each lane goes through the operations that float_sin_cos puts its angle through, and the four
/// through the rule at once.
[[gnu::always_inline]] inline SinCos4 float_sin_cos_near(sin_cos_detail::Doubles x01,
                                                         sin_cos_detail::Doubles x23) {
    using namespace sin_cos_detail;
    // As in float_sin_cos: a turn of nothing keeps its zero's sign and a cosine of 1, whatever
    // the polynomials say; four of them need no polynomials (a slice seldom turns about x).
    const Ints4 zero = to_ints(x01 == 0, x23 == 0);
    const Floats4 zero_sin = to_floats(x01, x23);
    if (zero[0] && zero[1] && zero[2] && zero[3]) return {zero_sin, Floats4{1, 1, 1, 1}, zero};
    // Sines beside cosines, angle after angle.
    const Doubles r0 = sine_beside_cosine(x01[0]), r1 = sine_beside_cosine(x01[1]);
    const Doubles r2 = sine_beside_cosine(x23[0]), r3 = sine_beside_cosine(x23[1]);
    const Doubles w0 = rounding_margin(r0, sin_cos_near_error);
    const Doubles w1 = rounding_margin(r1, sin_cos_near_error);
    const Doubles w2 = rounding_margin(r2, sin_cos_near_error);
    const Doubles w3 = rounding_margin(r3, sin_cos_near_error);
    const Ints4 one01 = one_float(to_floats(r0 - w0, r1 - w1), to_floats(r0 + w0, r1 + w1));
    const Ints4 one23 = one_float(to_floats(r2 - w2, r3 - w3), to_floats(r2 + w2, r3 + w3));
    const Floats4 near01 = to_floats(r0, r1), near23 = to_floats(r2, r3);
    const Ints4 one = __builtin_shufflevector(one01, one23, 0, 2, 4, 6) &
                      __builtin_shufflevector(one01, one23, 1, 3, 5, 7);
    const Floats4 sin = __builtin_shufflevector(near01, near23, 0, 2, 4, 6);
    const Floats4 cos = __builtin_shufflevector(near01, near23, 1, 3, 5, 7);
    // Beyond their range (and for NaN) the polynomials say nothing.
    const Ints4 near =
        to_ints(magnitude(x01) <= sin_cos_near_limit, magnitude(x23) <= sin_cos_near_limit);
    const Ints4 sine_bits =
        (zero & reinterpret_cast<Ints4>(zero_sin)) | (~zero & reinterpret_cast<Ints4>(sin));
    return {reinterpret_cast<Floats4>(sine_bits), cos, zero | (near & one)};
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
