"""The reference's own signs and geometry, on textbook cases worked by hand."""

from fractions import Fraction as F
import unittest

from problems import Force, Length, Material, Problem
from reference import PlaneSolution, Reference, as_float, largest, section_properties


def problem(shape, dims, forces=(), own_weight=False, length=("2", "m")):
    return Problem(1, "normal", Material("custom", "test", e_text="1", yield_text="1",
                                         density_text="1000"),
                   shape, {k: Length(*v) for k, v in dims.items()}, Length(*length),
                   list(forces), own_weight, 10)


class PlaneSigns(unittest.TestCase):
    def test_end_load_up(self):
        # P = 3 N up at the tip of a 2 m beam, EI = 1: tip deflection PL^3/3, slope PL^2/2,
        # shear P all along, moment P(L - x), the clamp pushes down and turns clockwise.
        s = PlaneSolution(2, 1, 1, [(3, 2)], [])
        for got, want in [(s.deflection(2), 8), (s.slope(2), 6), (s.shear(0.5), 3),
                          (s.moment(0.5), 4.5), (s.reaction_force, -3), (s.reaction_moment, -6)]:
            self.assertAlmostEqual(got, want, places=12)

    def test_uniform_load_down(self):
        # w = -2 N/m over 2 m: tip deflection wL^4/8, slope wL^3/6, shear and moment at the clamp
        # wL and wL^2/2.
        s = PlaneSolution(2, 1, 1, [], [-2])
        for got, want in [(s.deflection(2), -4), (s.slope(2), -8 / 3), (s.shear(0), -4),
                          (s.moment(0), -4), (s.reaction_force, 4), (s.reaction_moment, 4)]:
            self.assertAlmostEqual(got, want, places=12)


class CouplesAndRamps(unittest.TestCase):
    def test_couple_up(self):
        # C = 3 N m at 1 m of a 2 m beam, EI = 1, bending the free end up: v = C x^2 / 2 up to
        # it, C a (2x - a) / 2 beyond; the moment C before it, nothing past; no shear; the clamp
        # holds -C.
        s = PlaneSolution(2, 1, 1, [], [], [(3, 1)])
        for got, want in [(s.deflection(0.5), 0.375), (s.deflection(2), 4.5), (s.slope(2), 3),
                          (s.moment(0.5), 3), (s.moment(1.5), 0), (s.shear(0.5), 0),
                          (s.reaction_force, 0), (s.reaction_moment, -3)]:
            self.assertAlmostEqual(got, want, places=12)

    def test_ramp_down(self):
        # 1 N/m at 0.5 m rising to 3 N/m at 1.5 m, downwards: the clamp carries
        # R = (q1 + q2)(b - a) / 2 = 2 and R a + (b - a)^2 (q1 + 2 q2) / 6 = 13 / 6; nothing
        # beyond its end.
        s = PlaneSolution(2, 1, 1, [], [], [], [(-1, -3, F(1, 2), F(3, 2))])
        for got, want in [(s.shear(0.2), -2), (s.moment(0), -13 / 6), (s.shear(1.8), 0),
                          (s.moment(1.8), 0), (s.reaction_force, 2), (s.reaction_moment, 13 / 6)]:
            self.assertAlmostEqual(got, want, places=12)

    def test_slope_turns_just_before_a_couple_at_the_free_end(self):
        # 3 N up at the tip and a couple of 1 N m down there: the moment 3 (2 - x) - 1 changes
        # sign at x = 5/3, where the slope is largest, not at the tip.
        s = PlaneSolution(2, 1, 1, [(3, 2)], [], [(-1, 2)])
        value, place = largest(s.slope, 2, [2], s.moment)
        self.assertAlmostEqual(place, 5 / 3, places=9)
        self.assertAlmostEqual(value, 3 * (5 / 3) * (4 - 5 / 3) / 2 - 5 / 3, places=9)


class Extremes(unittest.TestCase):
    def test_inside_a_stretch_and_beside_a_point_force(self):
        # 2 N/m up over 2 m and 3 N down at the tip: M = u^2 - 3u with u = L - x is largest
        # in size at u = 1.5 (-2.25 N m), above the clamp's -2; the shear of 3 N up at 1 m
        # stands from the clamp to just before the force.
        s = PlaneSolution(2, 1, 1, [(-3, 2)], [2])
        value, place = largest(s.moment, 2, [2], s.shear)
        self.assertAlmostEqual(value, -2.25, places=12)
        self.assertAlmostEqual(place, 0.5, places=9)
        s = PlaneSolution(2, 1, 1, [(3, 1)], [])
        self.assertEqual(largest(s.shear, 2, [1]), (3.0, 0.0))


class Sections(unittest.TestCase):
    def test_table(self):
        b, h, t = F(1, 10), F(1, 5), F(1, 100)
        cm = lambda v: (str(v * 100), "cm")  # noqa: E731
        # U: legs 2 x t x h, base (b - 2t) x t at the bottom, bending about its centroid.
        base = (b - 2 * t) * t
        area_u = 2 * t * h + base
        ybar = -base * (h - t) / 2 / area_u
        iz_mid = 2 * t * h**3 / 12 + (b - 2 * t) * t**3 / 12 + base * ((h - t) / 2)**2
        cases = [
            ("rectangle", {"breedte": cm(b), "hoogte": cm(h)}, b * h, b * h**3 / 12, h * b**3 / 12),
            ("u", {"breedte": cm(b), "hoogte": cm(h), "dikte": cm(t)}, area_u,
             iz_mid - area_u * ybar**2,
             2 * (h * t**3 / 12 + h * t * ((b - t) / 2)**2) + t * (b - 2 * t)**3 / 12),
            ("i", {"breedte": cm(b), "hoogte": cm(h), "dikte": cm(t)},
             2 * b * t + t * (h - 2 * t),
             t * (h - 2 * t)**3 / 12 + 2 * (b * t**3 / 12 + b * t * ((h - t) / 2)**2),
             (h - 2 * t) * t**3 / 12 + 2 * t * b**3 / 12),
            ("hollow_rectangle", {"breedte": cm(b), "hoogte": cm(h), "dikte": cm(t)},
             b * h - (b - 2 * t) * (h - 2 * t), (b * h**3 - (b - 2 * t) * (h - 2 * t)**3) / 12,
             (h * b**3 - (h - 2 * t) * (b - 2 * t)**3) / 12),
        ]
        for shape, dims, area, iz, iy in cases:
            with self.subTest(shape):
                got = section_properties(problem(shape, dims))
                self.assertEqual([F(str(v)) for v in got[:3]], [area, iz, iy])

    def test_farthest_fibres(self):
        # The U's centroid lies below mid-height, so its farthest fibres are the legs' tips.
        b, h, t = F(1, 10), F(1, 5), F(1, 100)
        base = (b - 2 * t) * t
        ybar = -base * (h - t) / 2 / (2 * t * h + base)
        u = section_properties(problem("u", {"breedte": ("10", "cm"), "hoogte": ("20", "cm"),
                                             "dikte": ("1", "cm")}))
        self.assertEqual((F(str(u.fibre_y)), F(str(u.fibre_z))), (h / 2 - ybar, b / 2))

    def test_tube_with_full_wall_is_a_round_bar(self):
        bar = section_properties(problem("circle", {"outerradius": ("3", "cm")}))
        tube = section_properties(problem("tube", {"outerradius": ("3", "cm"),
                                                   "diktetube": ("30", "mm")}))
        self.assertEqual([as_float(v) for v in bar[:3]], [as_float(v) for v in tube[:3]])


class Problems(unittest.TestCase):
    def test_own_weight_and_forces_go_to_their_planes(self):
        # A 1 m bar of 10 x 10 cm and density 1000 kg/m^3: own weight 98.1 N/m downwards;
        # 5 Kg to the right at 50 cm acts in z only.
        p = problem("rectangle", {"breedte": ("10", "cm"), "hoogte": ("1", "dm")},
                    [Force("middle", "5", "Kg", "To the right", Length("50", "cm"))],
                    own_weight=True, length=("1", "m"))
        ref = Reference(p)
        self.assertAlmostEqual(ref.y.shear(0), -98.1, places=9)
        self.assertAlmostEqual(ref.z.shear(0), 49.05, places=9)
        self.assertAlmostEqual(ref.z.shear(0.75), 0, places=12)
        self.assertAlmostEqual(as_float(ref.mass), 10, places=12)


if __name__ == "__main__":
    unittest.main()
