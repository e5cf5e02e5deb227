/*
 * Coefficient arithmetic on fixed five-term polynomials, and a root finder that calls itself on
 * the derivative. Each level takes the derivative's roots as split points and bisects between
 * them, until a straight line is solved directly.
 */
#include "model/polynomial.h"

#include <cmath>

namespace tv {

Poly Poly::derivative() const {
    Poly d;
    for (std::size_t i = 1; i < c.size(); ++i) d.c[i - 1] = c[i] * static_cast<double>(i);
    return d;
}

Poly Poly::operator+(const Poly& o) const {
    Poly s;
    for (std::size_t i = 0; i < c.size(); ++i) s.c[i] = c[i] + o.c[i];
    return s;
}

Poly Poly::operator*(double k) const {
    Poly s;
    for (std::size_t i = 0; i < c.size(); ++i) s.c[i] = c[i] * k;
    return s;
}

Poly Poly::times(const Poly& o) const {
    Poly p;
    for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = 0; i + j < c.size(); ++j) p.c[i + j] += c[i] * o.c[j];
    return p;
}

namespace {

// Highest index with a nonzero coefficient, or -1 for the zero polynomial. The test is exact, so a
// tiny leading coefficient still counts.
int degree(const Poly& p) {
    for (int i = static_cast<int>(p.c.size()) - 1; i >= 0; --i)
        if (p.c[static_cast<std::size_t>(i)] != 0) return i;
    return -1;
}

// The root of a continuous function with f(lo) and f(hi) of opposite signs.
double bisect(const Poly& p, double lo, double hi) {
    double flo = p.at(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        // The midpoint has rounded onto an end, so no double is left between lo and hi.
        if (mid <= lo || mid >= hi) break;
        const double fm = p.at(mid);
        if (fm == 0) return mid;
        // lo moves only to points with its own sign, which keeps the sign change between lo and
        // hi.
        if ((fm < 0) == (flo < 0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

} // namespace

std::vector<double> roots_in(const Poly& p, double lo, double hi) {
    std::vector<double> out;
    // Written as a negation so that a NaN bound also gives no roots.
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
    const int deg = degree(p);
    if (deg <= 0) return out;
    if (deg == 1) {
        const double r = -p.c[0] / p.c[1];
        if (r > lo && r < hi) out.push_back(r);
        return out;
    }
    // For x^2 - 1 on (-2, 3) the derivative's root 0 gives edges -2, 0, 3 with values 3, -1, 8,
    // hence one root in each piece.
    std::vector<double> edges{lo};
    for (double r : roots_in(p.derivative(), lo, hi)) edges.push_back(r);
    edges.push_back(hi);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double a = edges[i], b = edges[i + 1];
        const double fa = p.at(a), fb = p.at(b);
        // A stationary point that touches zero is a root itself.
        if (fa == 0 && a > lo && (out.empty() || out.back() != a)) out.push_back(a);
        if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) out.push_back(bisect(p, a, b));
    }
    return out;
}

} // namespace tv
