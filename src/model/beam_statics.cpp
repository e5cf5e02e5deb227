#include "model/beam_statics.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// A point force P at a, on a stretch beyond which it still lies (a > x).
void add_point_ahead(PlaneCurves& c, double P, double a, double EI) {
    c.shear.c[0] += P;
    c.moment.c[0] += P * a;
    c.moment.c[1] -= P;
    // P x (2a - x) / (2 EI) and P x^2 (3a - x) / (6 EI)
    c.slope.c[1] += P * a / EI;
    c.slope.c[2] -= P / (2 * EI);
    c.deflection.c[2] += P * a / (2 * EI);
    c.deflection.c[3] -= P / (6 * EI);
}

// A point force P at a, on a stretch past it (x >= a): the beam runs straight there.
void add_point_behind(PlaneCurves& c, double P, double a, double EI) {
    // P a^2 / (2 EI) and P a^2 (3x - a) / (6 EI)
    c.slope.c[0] += P * a * a / (2 * EI);
    c.deflection.c[0] -= P * a * a * a / (6 * EI);
    c.deflection.c[1] += P * a * a / (2 * EI);
}

// A load w per metre over the whole length L.
void add_spread(PlaneCurves& c, double w, double L, double EI) {
    c.shear.c[0] += w * L;
    c.shear.c[1] -= w;
    c.moment.c[0] += w * L * L / 2;
    c.moment.c[1] -= w * L;
    c.moment.c[2] += w / 2;
    // w x (x^2 + 3L^2 - 3L x) / (6 EI) and w x^2 (x^2 + 6L^2 - 4L x) / (24 EI)
    c.slope.c[1] += w * L * L / (2 * EI);
    c.slope.c[2] -= w * L / (2 * EI);
    c.slope.c[3] += w / (6 * EI);
    c.deflection.c[2] += w * L * L / (4 * EI);
    c.deflection.c[3] -= w * L / (6 * EI);
    c.deflection.c[4] += w / (24 * EI);
}

// A couple C at a, on a stretch before it (x < a): a constant curvature C / EI.
void add_couple_ahead(PlaneCurves& c, double C, double EI) {
    c.moment.c[0] += C;
    c.slope.c[1] += C / EI;
    c.deflection.c[2] += C / (2 * EI);
}

// A couple C at a, on a stretch past it: the beam runs straight, C a / EI and C a (2x - a) / 2EI.
void add_couple_behind(PlaneCurves& c, double C, double a, double EI) {
    c.slope.c[0] += C * a / EI;
    c.deflection.c[0] -= C * a * a / (2 * EI);
    c.deflection.c[1] += C * a / EI;
}

// factor x^k as a polynomial.
Poly power(std::size_t k, double factor) {
    Poly p;
    p.c[k] = factor;
    return p;
}

// The integral of q(t) t^k dt from the load's start to x, q(t) = alpha + beta t, as a
// polynomial in x (0 at the start).
Poly load_moment_to_x(double alpha, double beta, std::size_t k, double start) {
    const double kk = static_cast<double>(k);
    Poly p = power(k + 1, alpha / (kk + 1)) + power(k + 2, beta / (kk + 2));
    p.c[0] -= p.at(start);
    return p;
}

// A part load on a stretch. Each strip q(t) dt is a point force at t: the strips beyond x add
// as add_point_ahead does, with P and P a summed to R_k = the integral of q t^k beyond x; those
// behind x as add_point_behind does, with P a^2 and P a^3 summed to T_2 and T_3 behind x:
//   V = R0, M = R1 - R0 x, EI slope = R1 x - R0 x^2 / 2 + T2 / 2,
//   EI v = R1 x^2 / 2 - R0 x^3 / 6 + T2 x / 2 - T3 / 6.
// On the stretch before the load R_k are constants and T_k are 0; past it the other way round;
// under it both are polynomials in x, which makes the shear a parabola and the moment a cubic.
void add_part(PlaneCurves& c, const PartLoad& l, double x, double EI) {
    const double beta = (l.q2 - l.q1) / (l.end - l.start), alpha = l.q1 - beta * l.start;
    Poly behind[4], ahead[2];
    for (std::size_t k = 0; k < 4; ++k) {
        const Poly to_x = load_moment_to_x(alpha, beta, k, l.start);
        const double whole = to_x.at(l.end);
        if (x <= l.start) {
            behind[k] = Poly{};
            if (k < 2) ahead[k].c[0] = whole;
        } else if (x >= l.end) {
            behind[k].c[0] = whole;
        } else {
            behind[k] = to_x;
            if (k < 2) ahead[k] = power(0, whole) + to_x * -1.0;
        }
    }
    const Poly X = power(1, 1), X2 = power(2, 1), X3 = power(3, 1);
    c.shear = c.shear + ahead[0];
    c.moment = c.moment + ahead[1] + ahead[0].times(X) * -1.0;
    c.slope =
        c.slope + (ahead[1].times(X) + ahead[0].times(X2) * -0.5 + behind[2] * 0.5) * (1 / EI);
    c.deflection = c.deflection + (ahead[1].times(X2) * 0.5 + ahead[0].times(X3) * (-1.0 / 6) +
                                   behind[2].times(X) * 0.5 + behind[3] * (-1.0 / 6)) *
                                      (1 / EI);
}

void consider(Extreme& best, bool& any, double value, double place) {
    if (!any || std::abs(value) > std::abs(best.value) ||
        (std::abs(value) == std::abs(best.value) && place < best.place)) {
        best = {value, place};
        any = true;
    }
}

} // namespace

const Poly& PlaneCurves::of(Curve curve) const {
    switch (curve) {
    case Curve::Shear:
        return shear;
    case Curve::Moment:
        return moment;
    case Curve::Slope:
        return slope;
    case Curve::Deflection:
        return deflection;
    }
    return shear;
}

PlaneCurves curves_at(const PlaneLoads& loads, double L, double EI, double x) {
    PlaneCurves c;
    for (const PointForce& p : loads.points) {
        if (p.place > x)
            add_point_ahead(c, p.value, p.place, EI);
        else
            add_point_behind(c, p.value, p.place, EI);
    }
    if (loads.spread != 0) add_spread(c, loads.spread, L, EI);
    for (const PointMoment& m : loads.couples) {
        if (m.place > x)
            add_couple_ahead(c, m.value, EI);
        else
            add_couple_behind(c, m.value, m.place, EI);
    }
    for (const PartLoad& l : loads.parts) add_part(c, l, x, EI);
    return c;
}

CurveWalker::CurveWalker(const PlaneLoads& loads, double L, double EI)
    : loads_(loads), L_(L), EI_(EI), edges_(stretch_edges(loads, L)) {}

const PlaneCurves& CurveWalker::at(double x) {
    // On an edge (the clamp, a force's place, the free end) the forces there count as behind
    // x, which no stretch's own polynomials say: such places are worked out on their own.
    while (stretch_ + 1 < edges_.size() && edges_[stretch_ + 1] <= x) {
        ++stretch_;
        cached_ = false;
    }
    const bool inside = stretch_ + 1 < edges_.size() && edges_[stretch_] < x;
    if (!inside) {
        cached_ = false;
        curves_ = curves_at(loads_, L_, EI_, x);
        return curves_;
    }
    if (!cached_) {
        curves_ = curves_at(loads_, L_, EI_, 0.5 * (edges_[stretch_] + edges_[stretch_ + 1]));
        cached_ = true;
    }
    return curves_;
}

double shear_at(const PlaneLoads& loads, double L, double x) {
    return curves_at(loads, L, 1, x).shear.at(x);
}

double moment_at(const PlaneLoads& loads, double L, double x) {
    return curves_at(loads, L, 1, x).moment.at(x);
}

double slope_at(const PlaneLoads& loads, double L, double EI, double x) {
    return curves_at(loads, L, EI, x).slope.at(x);
}

double deflection_at(const PlaneLoads& loads, double L, double EI, double x) {
    return curves_at(loads, L, EI, x).deflection.at(x);
}

ClampReaction clamp_reaction(const PlaneLoads& loads, double L) {
    double force = loads.spread * L, moment = loads.spread * L * L / 2;
    for (const PointForce& p : loads.points) {
        if (!(p.place >= 0)) continue;
        force += p.value;
        moment += p.value * p.place;
    }
    for (const PointMoment& m : loads.couples)
        if (m.place >= 0) moment += m.value;
    for (const PartLoad& l : loads.parts) {
        const double d = l.end - l.start, R = (l.q1 + l.q2) * d / 2;
        force += R;
        moment += R * l.start + d * d * (l.q1 + 2 * l.q2) / 6;
    }
    // + 0.0: no load reads 0, not -0.
    return {-force + 0.0, -moment + 0.0};
}

std::vector<double> stretch_edges(const PlaneLoads& loads, double L) {
    std::vector<double> edges;
    if (!(L > 0) || !std::isfinite(L)) return edges;
    edges.push_back(0);
    const auto edge = [&](double place) {
        if (place > 0 && place < L) edges.push_back(place);
    };
    for (const PointForce& p : loads.points) edge(p.place);
    for (const PointMoment& m : loads.couples) edge(m.place);
    for (const PartLoad& l : loads.parts) {
        edge(l.start);
        edge(l.end);
    }
    edges.push_back(L);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

Extreme curve_extreme(const PlaneLoads& loads, double L, double EI, Curve curve) {
    Extreme best;
    bool any = false;
    const std::vector<double> edges = stretch_edges(loads, L);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double lo = edges[i], hi = edges[i + 1];
        const PlaneCurves curves = curves_at(loads, L, EI, 0.5 * (lo + hi));
        const Poly& p = curves.of(curve);
        consider(best, any, p.at(lo), lo);
        for (double r : roots_in(p.derivative(), lo, hi)) consider(best, any, p.at(r), r);
        consider(best, any, p.at(hi), hi);
    }
    return best;
}

} // namespace tv
