// Polynomials of low degree in one variable, in double precision, and their real roots on an
// interval.
//
// Owns: evaluation, derivative, product and root finding of polynomials up to degree 6.
// Must not touch: anything of the beam; the results code builds its curves from these.
#pragma once

#include <array>
#include <vector>

namespace tv {

/// c[0] + c[1] x + ... + c[6] x^6: a part load's deflection is of degree 5, the square of its
/// cubic moment of degree 6.
struct Poly {
    std::array<double, 7> c{};

    double at(double x) const {
        double v = 0;
        for (std::size_t i = c.size(); i-- > 0;) v = v * x + c[i];
        return v;
    }
    Poly derivative() const;
    Poly operator+(const Poly& o) const;
    Poly operator*(double k) const;
    /// Product of two polynomials; terms above degree 6 are dropped (callers multiply two
    /// cubics at most).
    Poly times(const Poly& o) const;
};

/// Every real root of `p` in the open interval (lo, hi), ascending, each to full double
/// precision: the roots of the derivative split the interval into monotone pieces, each piece
/// with a change of sign holds one root, found by bisection. A polynomial that is zero
/// everywhere has no roots here.
std::vector<double> roots_in(const Poly& p, double lo, double hi);

} // namespace tv
