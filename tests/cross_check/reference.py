"""The same problem solved without any of the app's formulas.

Each plane is a SymPy `Beam` fixed at x = 0 (a reaction force and a reaction moment found by
`solve_for_reaction_loads` from zero deflection and slope at the clamp) carrying the problem's
point loads, its moments (order -2), for the spread forces and the own weight uniform loads over
the whole length, and for each part load a ramp: order 0 and order 1 from its start to its end.
The section's area and second moments come from SymPy's polygon and circle geometry. All of it
is exact rational arithmetic from the numbers as typed, then evaluated in double precision.

Signs: a load's value is + up (y) or + to the right (z); SymPy's deflection and slope then have
the same sign as the loads that cause them. SymPy's shear at x is the sum of the loads beyond x,
as ours is; its bending moment has the opposite sign of ours (it integrates the loads from the
clamp with the reactions included), so moments are negated here.
"""

from collections import namedtuple
from decimal import Decimal
from fractions import Fraction
from functools import cached_property
import math

from sympy import (Circle, Piecewise, Point, Polygon, Rational, SingularityFunction, lambdify,
                   symbols)
from sympy.physics.continuum_mechanics.beam import Beam

from problems import GRAVITY


def q(value):
    if isinstance(value, Fraction):
        return Rational(value.numerator, value.denominator)
    return Rational(value)


# [SECTION] Section geometry, in (z, y) with the origin at mid-width and mid-height


def box(z0, y0, z1, y1):
    return [(z0, y0), (z1, y0), (z1, y1), (z0, y1)]


def outline(shape, b, h, t):
    """The outline of a plated section, counter-clockwise, as the shape screen describes it."""
    zb, yh = b / 2, h / 2
    if shape == "rectangle":
        return box(-zb, -yh, zb, yh)
    if shape == "u":  # two legs of full height on a base plate at the bottom
        return [(-zb, -yh), (zb, -yh), (zb, yh), (zb - t, yh), (zb - t, -yh + t),
                (-zb + t, -yh + t), (-zb + t, yh), (-zb, yh)]
    if shape == "h":  # two uprights of full height joined at mid-height by a bar
        w = t / 2
        return [(-zb, -yh), (-zb + t, -yh), (-zb + t, -w), (zb - t, -w), (zb - t, -yh), (zb, -yh),
                (zb, yh), (zb - t, yh), (zb - t, w), (-zb + t, w), (-zb + t, yh), (-zb, yh)]
    if shape == "i":  # flanges of full width joined by a web of full height
        w = t / 2
        return [(-zb, -yh), (zb, -yh), (zb, -yh + t), (w, -yh + t), (w, yh - t), (zb, yh - t),
                (zb, yh), (-zb, yh), (-zb, yh - t), (-w, yh - t), (-w, -yh + t), (-zb, -yh + t)]
    raise ValueError(shape)


def polygon_properties(points):
    p = Polygon(*[Point(q(z), q(y)) for z, y in points])
    ixx, iyy, _ = p.second_moment_of_area(Point(0, 0))
    return p.area, ixx, iyy, p.centroid.y


Section = namedtuple("Section", "area iz iy fibre_y fibre_z round")
Section.__doc__ = """Area; I about the horizontal axis through the centroid (bending in y) and
about the vertical axis through mid-width (bending in z); the farthest fibres from those axes;
whether the section is round. Exact SymPy numbers."""


def section_properties(problem, dims=None):
    """The section of `problem`, with its dimensions as typed or as given in `dims` (m). Only
    the U-channel's centroid lies off mid-height."""
    d = dims or {k: v.si for k, v in problem.dims.items()}
    shape = problem.shape
    if shape in ("circle", "tube"):
        r = q(d["outerradius"])
        outer = Circle(Point(0, 0), r)
        area, inertia = outer.area, outer.second_moment_of_area()[0]
        if shape == "tube" and d["diktetube"] < d["outerradius"]:
            inner = Circle(Point(0, 0), q(d["outerradius"] - d["diktetube"]))
            area -= inner.area
            inertia -= inner.second_moment_of_area()[0]
        return Section(area, inertia, inertia, r, r, True)
    b, h = d["breedte"], d["hoogte"]
    corners = box(-b / 2, -h / 2, b / 2, h / 2)
    if shape == "hollow_rectangle":
        t = d["dikte"]
        a1, x1, y1, _ = polygon_properties(corners)
        a2, x2, y2, _ = polygon_properties(box(-b / 2 + t, -h / 2 + t, b / 2 - t, h / 2 - t))
        return Section(a1 - a2, x1 - x2, y1 - y2, q(h / 2), q(b / 2), False)
    points = outline(shape, b, h, d.get("dikte", 0))
    area, iz, iy, cy = polygon_properties(points)
    fibre_y = max(abs(q(y) - cy) for _, y in points)
    return Section(area, iz - area * cy**2, iy, fibre_y, q(b / 2), False)


# [SECTION] Beams


def right_continuous(expr):
    """`expr` with each <x - a>^n read as its value just beyond a: at a point load the shear
    is that of the loads beyond it, and at the clamp the reactions' spikes (orders -1 and -2)
    are left out."""
    def piece(e):
        x, a, n = e.args
        if n.is_negative:
            return 0
        return Piecewise(((x - a)**n, x >= a), (0, True))
    return expr.replace(lambda e: isinstance(e, SingularityFunction), piece)


class PlaneSolution:
    """Deflection, slope, shear and moment of one plane as functions of x (floats), each
    compiled when first asked for, and the clamp's reactions."""

    def __init__(self, length, emod, inertia, point_loads, spread_loads, couples=(), parts=()):
        """`couples`: (value, place), + bending the free end up (or to the right) as a force
        of that sign does; `parts`: (q1, q2, start, end) in N/m and m, signed like a force."""
        self.x = symbols("x")
        self.beam = beam = Beam(length, emod, inertia, variable=self.x)
        r, m = symbols("R M")
        beam.apply_load(r, 0, -1)
        beam.apply_load(m, 0, -2)
        for value, at in point_loads:
            beam.apply_load(value, at, -1)
        for value in spread_loads:
            beam.apply_load(value, 0, 0, end=length)
        for value, at in couples:
            # SymPy's moment load turns the other way (see the reaction moment below).
            beam.apply_load(-value, at, -2)
        for q1, q2, start, end in parts:
            if q1:
                beam.apply_load(q1, start, 0, end=end)
            if q2 != q1:
                beam.apply_load((q2 - q1) / (end - start), start, 1, end=end)
        beam.bc_deflection = [(0, 0)]
        beam.bc_slope = [(0, 0)]
        beam.solve_for_reaction_loads(r, m)
        self.reaction_force = float(beam.reaction_loads[r])
        # SymPy counts a moment load clockwise; ours turns counter-clockwise, like M.
        self.reaction_moment = -float(beam.reaction_loads[m])

    def _compiled(self, expr):
        return lambdify(self.x, right_continuous(expr), "math")

    @cached_property
    def deflection(self):
        return self._compiled(self.beam.deflection())

    @cached_property
    def slope(self):
        return self._compiled(self.beam.slope())

    @cached_property
    def shear(self):
        return self._compiled(self.beam.shear_force())

    @cached_property
    def moment(self):
        return self._compiled(-self.beam.bending_moment())


class Held:
    """What the app holds of a problem, as its export writes it: the length and dimensions
    (m) and each load's size (N, a moment's N m, a part load's q1 in N/m) and place (m), and a
    part load's q2 and end, exact fractions of the numbers written."""

    DIMENSIONS = {"width_m": "breedte", "height_m": "hoogte", "thickness_m": "dikte",
                  "outer_radius_m": "outerradius", "wall_m": "diktetube"}

    def __init__(self, notes):
        exact = lambda text: Fraction(Decimal(text))  # noqa: E731
        self.length = exact(notes["length_m"])
        self.dims = {key: exact(notes[name]) for name, key in self.DIMENSIONS.items()
                     if name in notes}
        self.forces = [(exact(l.get("force_N") or l.get("moment_Nm") or l["q1_N_per_m"]),
                        exact(l.get("place_m") or l.get("start_m", "0")))
                       for l in notes["load lines"]]
        # A part load's q2 (N/m) and end (m); None for the other kinds.
        self.span_ends = [(exact(l["q2_N_per_m"]), exact(l["end_m"])) if "end_m" in l else None
                          for l in notes["load lines"]]


class Reference:
    """The whole problem solved: section, volume, mass, and one `PlaneSolution` per plane."""

    def __init__(self, problem, held=None):
        """`held`: the length, dimensions and forces as the app holds them (`Held`) instead of
        as typed."""
        self.section = section = section_properties(problem, held and held.dims)
        self.area, self.iz, self.iy = section.area, section.iz, section.iy
        self.yield_stress = float(problem.material.yield_stress)
        L = held.length if held else problem.length.si
        self.length = L
        self.volume = self.area * q(L)
        self.mass = self.volume * q(problem.material.density)
        e = q(problem.material.emod)
        # Per plane: point forces, spread loads, couples, part loads.
        loads = {"y": ([], [], [], []), "z": ([], [], [], [])}
        for i, f in enumerate(problem.forces):
            value = q(held.forces[i][0] if held else f.newtons) * f.sign
            place = q(held.forces[i][1] if held else f.place.si) if f.place else None
            points, spread, couples, parts = loads[f.plane]
            if f.kind == "end":
                points.append((value, q(L)))
            elif f.kind == "middle":
                points.append((value, place))
            elif f.kind == "moment":
                couples.append((value, place))
            elif f.kind == "partial":
                q2, end = held.span_ends[i] if held else (f.newtons2, f.end.si)
                parts.append((value, q(q2) * f.sign, place, q(end)))
            else:
                spread.append(value / q(L))
        if problem.own_weight:
            loads["y"][1].append(-self.area * q(problem.material.density) * q(GRAVITY))
        # (place, value) of the point forces and couples: where the shear and the moment jump.
        self.points = {p: [(float(a), float(v)) for v, a in loads[p][0]] for p in loads}
        self.couples = {p: [(float(a), float(v)) for v, a in loads[p][2]] for p in loads}
        self.point_places = {p: [a for a, _ in self.points[p]] for p in loads}
        self.couple_places = {p: [a for a, _ in self.couples[p]] for p in loads}
        # Where the curves change formula: point forces, couples, part loads' ends.
        self.edges = {p: self.point_places[p] + self.couple_places[p] +
                      [float(x) for _, _, a, b in loads[p][3] for x in (a, b)] for p in loads}
        self.y = PlaneSolution(q(L), e, self.iz, *loads["y"])
        self.z = PlaneSolution(q(L), e, self.iy, *loads["z"])
        # Where loads of both signs share a plane, rounding in single precision goes with the
        # size of what is summed, not with what is left: the same loads all pushing one way
        # give the scale.
        self.gross = {}
        for plane, inertia, solution in (("y", self.iz, self.y), ("z", self.iy, self.z)):
            points, spread, couples, parts = loads[plane]
            values = ([v for v, _ in points] + spread + [v for v, _ in couples] +
                      [v for q1, q2, _, _ in parts for v in (q1, q2)])
            if any(v > 0 for v in values) and any(v < 0 for v in values):
                self.gross[plane] = PlaneSolution(
                    q(L), e, inertia, [(abs(v), a) for v, a in points], [abs(v) for v in spread],
                    [(abs(v), a) for v, a in couples],
                    [(abs(q1), abs(q2), a, b) for q1, q2, a, b in parts])
            else:
                self.gross[plane] = solution

    def stress(self, x):
        """The largest normal stress at x (Pa): a corner carries both planes' stresses, a
        round section the resultant moment."""
        my, mz = self.y.moment(x), self.z.moment(x)
        s = self.section
        if s.round:
            return math.hypot(my, mz) * self._fibre_y / self._iz
        return abs(my) * self._fibre_y / self._iz + abs(mz) * self._fibre_z / self._iy

    @cached_property
    def _fibre_y(self):
        return as_float(self.section.fibre_y)

    @cached_property
    def _fibre_z(self):
        return as_float(self.section.fibre_z)

    @cached_property
    def _iz(self):
        return as_float(self.iz)

    @cached_property
    def _iy(self):
        return as_float(self.iy)

    def places(self, slices):
        """x of every slice: L / N x i for i = 1 ... N."""
        return [float(self.length * i / slices) for i in range(1, slices + 1)]


def as_float(value):
    return float(value.evalf(30)) if hasattr(value, "evalf") else float(value)


# [SECTION] Extremes


def stretches(length, places):
    """The stretches between the clamp, every place inside the beam where a curve changes
    formula (a point force, a couple, a part load's start or end) and the free end."""
    L = float(length)
    edges = sorted({0.0, L, *[a for a in places if 0 < a < L]})
    return list(zip(edges, edges[1:]))


def largest(f, length, places, derivative=None, samples=64):
    """(value, place) of f largest in magnitude over [0, L]: at both ends of every stretch and
    where `derivative` changes sign inside one (found by bisection); without a derivative, the
    best of `samples` points a stretch refined by golden-section search."""
    candidates = []
    for a, b in stretches(length, places):
        inside = b - 1e-12 * float(length)  # the left side of a point force
        candidates += [(f(a), a), (f(inside), b)]
        # The last point on the near side of the stretch's end, where a couple's jump or a
        # point force's may lie (at the free end, too).
        grid = [a + (b - a) * k / samples for k in range(samples)] + [inside]
        if derivative:
            for lo, hi in zip(grid, grid[1:]):
                if derivative(lo) == 0:
                    candidates.append((f(lo), lo))
                elif derivative(lo) * derivative(hi) < 0:
                    for _ in range(60):
                        mid = (lo + hi) / 2
                        lo, hi = (mid, hi) if derivative(lo) * derivative(mid) > 0 else (lo, mid)
                    candidates.append((f(lo), lo))
        else:
            best = max(range(len(grid)), key=lambda k: abs(f(grid[k])))
            lo, hi = grid[max(best - 1, 0)], grid[min(best + 1, samples)]
            for _ in range(80):
                m1, m2 = hi - (hi - lo) * 0.618, lo + (hi - lo) * 0.618
                lo, hi = (lo, m2) if abs(f(m1)) > abs(f(m2)) else (m1, hi)
            candidates.append((f(lo), lo))
    return max(candidates, key=lambda c: abs(c[0]))
