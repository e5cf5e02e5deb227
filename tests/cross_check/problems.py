"""Random but valid beam problems, each drawn from one seed.

A problem is what a person types: every number is kept as the text entered and the unit chosen
beside it, and its value in SI units follows exactly from those (as a fraction), so the
reference solver sees the problem as typed and not as the app stored it.
"""

from dataclasses import dataclass, field
from decimal import Decimal
from fractions import Fraction
import math
import random

GRAVITY = Fraction("9.81")

# The built-in materials: button name, shown name, E (Pa), yield stress (Pa), density (kg/m^3).
MATERIALS = [
    ("aluminium", "aluminium", 69e9, 9.5e7, 2700),
    ("steel", "steel", 209e9, 4e8, 7700),
    ("brass", "brass", 112e9, 2e8, 8600),
    ("wood", "wood", 11e9, 3e7, 700),
    ("carbon", "carbon fibre", 181e9, 1e9, 1430),
    ("titanium", "titanium", 110e9, 8.3e8, 4540),
    ("polypropylene", "polypropylene", 1.7e9, 2e7, 1175),
    ("copper", "copper", 117e9, 7e7, 8940),
    ("stainlesssteel", "stainless steel", 190e9, 5.2e8, 8000),
    ("aramid", "aramid", 90e9, 3.62e9, 1420),
    ("castiron", "cast iron", 110e9, 2.6e8, 7100),
    ("gold", "gold", 80e9, 1.8e8, 19400),
    ("lead", "lead", 14e9, 1.1e7, 10500),
    ("silver", "silver", 71e9, 2.5e8, 10500),
    ("tin", "tin", 43e9, 1.1e7, 7260),
    ("zinc", "zinc", 80e9, 2e8, 6000),
    ("nickelcomposition", "nickel composition", 200e9, 2e8, 8900),
    ("ABS", "ABS", 2e9, 4e7, 1100),
    ("PET", "PET", 3.5e9, 6e7, 1300),
    ("acrylicPMMA", "acrylic (PMMA)", 3e9, 6e7, 1180),
    ("polystyrene", "polystyrene", 1.8e9, 3e7, 1050),
]
ALUMINIUM = MATERIALS[0]

SHAPES = ["rectangle", "u", "h", "i", "hollow_rectangle", "circle", "tube"]
SHAPE_WORDS = {
    "rectangle": "solid rectangle", "u": "U-channel", "h": "H-section", "i": "I-beam",
    "hollow_rectangle": "hollow box", "circle": "round bar", "tube": "tube",
}
# Drop-down index order: SI first, then US customary (1 in = 0.0254 m, 1 ft = 0.3048 m).
LENGTH_UNITS = ["m", "dm", "cm", "mm", "in", "ft"]
LENGTH_DIVISOR = {"m": Fraction(1), "dm": Fraction(10), "cm": Fraction(100), "mm": Fraction(1000),
                  "in": 1 / Fraction("0.0254"), "ft": 1 / Fraction("0.3048")}
# 1 lbf = 4.4482216152605 N, a kip is 1000 lbf; a pound as a weight is taken with the app's g.
POUND_FORCE = Fraction("4.4482216152605")
FORCE_UNITS = ["N", "KN", "Kg", "g", "lbf", "kip", "lb"]
FORCE_FACTOR = {"N": Fraction(1), "KN": Fraction(1000), "Kg": GRAVITY, "g": GRAVITY / 1000,
                "lbf": POUND_FORCE, "kip": POUND_FORCE * 1000,
                "lb": Fraction("0.45359237") * GRAVITY}
MOMENT_UNITS = ["N m", "kN m", "lbf ft", "kip ft"]
MOMENT_FACTOR = {"N m": Fraction(1), "kN m": Fraction(1000),
                 "lbf ft": POUND_FORCE * Fraction("0.3048"),
                 "kip ft": POUND_FORCE * 1000 * Fraction("0.3048")}
INTENSITY_UNITS = ["N/m", "kN/m", "kg/m", "lbf/ft", "kip/ft"]
INTENSITY_FACTOR = {"N/m": Fraction(1), "kN/m": Fraction(1000), "kg/m": GRAVITY,
                    "lbf/ft": POUND_FORCE / Fraction("0.3048"),
                    "kip/ft": POUND_FORCE * 1000 / Fraction("0.3048")}
ORIENTATIONS = ["Downwards", "Upwards", "To the right", "To the left"]
KINDS = ["end", "middle", "uniform", "moment", "partial"]


def parse_typed(text):
    """The exact value of a typed decimal (a comma may stand for the point)."""
    return Fraction(Decimal(text.replace(",", ".")))


@dataclass
class Length:
    """A length as typed: its text and the unit chosen beside it."""
    text: str
    unit: str

    @property
    def si(self):
        return parse_typed(self.text) / LENGTH_DIVISOR[self.unit]

    def words(self):
        return f"{self.text} {self.unit}"


@dataclass
class Force:
    kind: str            # end, middle, uniform, moment or partial
    text: str            # the value as typed (a part load's q1)
    unit: str            # a caption of FORCE_UNITS, MOMENT_UNITS or INTENSITY_UNITS by kind
    orientation: str
    place: Length = None  # middle forces and moments; a part load's start
    end: Length = None    # a part load's end
    text2: str = ""       # a part load's q2 as typed

    @property
    def factor(self):
        return {"moment": MOMENT_FACTOR, "partial": INTENSITY_FACTOR}.get(
            self.kind, FORCE_FACTOR)[self.unit]

    @property
    def newtons(self):
        """The size in SI units: N, a moment's N m, a part load's q1 in N/m."""
        return parse_typed(self.text) * self.factor

    @property
    def newtons2(self):
        """A part load's q2 in N/m."""
        return parse_typed(self.text2) * self.factor

    @property
    def plane(self):
        return "y" if self.orientation in ("Downwards", "Upwards") else "z"

    @property
    def sign(self):
        return 1 if self.orientation in ("Upwards", "To the right") else -1

    def words(self):
        where = {"end": "at the free end", "uniform": "spread over the length"}.get(self.kind)
        if self.kind == "partial":
            return (f"part load {self.text} to {self.text2} {self.unit} "
                    f"{self.orientation.lower()} from {self.place.words()} to {self.end.words()}")
        if where is None:
            where = f"at {self.place.words()} from the clamp"
        what = "moment " if self.kind == "moment" else ""
        return f"{what}{self.text} {self.unit} {self.orientation.lower()} {where}"


@dataclass
class Material:
    kind: str            # builtin, custom, or typed (E typed in the engineering mode)
    name: str
    button: str = ""     # built-in: the short name of its button
    e_text: str = ""     # custom: GPa; typed: Pa
    yield_text: str = ""
    density_text: str = ""

    @property
    def emod(self):
        if self.kind == "builtin":
            return Fraction(self.entry[2])
        if self.kind == "custom":
            return parse_typed(self.e_text) * 10**9
        return parse_typed(self.e_text)

    @property
    def yield_stress(self):
        if self.kind == "custom":
            return parse_typed(self.yield_text) * 10**6
        return Fraction(self.entry[3])

    @property
    def density(self):
        if self.kind == "custom":
            return parse_typed(self.density_text)
        # A typed E keeps the density of the material chosen before, aluminium at start-up.
        return Fraction(self.entry[4])

    @property
    def entry(self):
        return next(m for m in MATERIALS if m[0] == self.button) if self.button else ALUMINIUM

    def words(self):
        if self.kind == "builtin":
            return self.name
        if self.kind == "custom":
            return (f"custom material {self.name} (E {self.e_text} GPa, yield {self.yield_text} "
                    f"MPa, density {self.density_text} kg/m^3)")
        return f"E typed as {self.e_text} Pa (density of aluminium)"


@dataclass
class Problem:
    seed: int
    mode: str            # normal or engineering
    material: Material
    shape: str
    dims: dict           # breedte, hoogte, dikte, outerradius, diktetube -> Length
    length: Length
    forces: list = field(default_factory=list)
    own_weight: bool = True
    slices: int = 100

    def words(self):
        dims = ", ".join(f"{k} {v.words()}" for k, v in self.dims.items())
        forces = "; ".join(f.words() for f in self.forces) or "no forces"
        return (f"seed {self.seed}, {self.mode} mode: {self.material.words()}, "
                f"{SHAPE_WORDS[self.shape]} ({dims}), length {self.length.words()}, "
                f"{forces}, own weight {'on' if self.own_weight else 'off'}, "
                f"{self.slices} slices")


# [SECTION] Drawing numbers


def typed(rng, value, unit_divisor=1, digits=None):
    """The text a person would type for `value` (SI) in a unit of the given divisor, rounded
    to a few significant digits; a comma now and then, as some keyboards give."""
    digits = digits or rng.randint(1, 4)
    scaled = Decimal(repr(float(value) * unit_divisor))
    exponent = scaled.adjusted() - digits + 1
    text = format(scaled.scaleb(-exponent).quantize(Decimal(1)).scaleb(exponent), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if rng.random() < 0.1 and "." in text:
        text = text.replace(".", ",")
    return text


def log_uniform(rng, low, high):
    return math.exp(rng.uniform(math.log(low), math.log(high)))


def draw_length(rng, value, cap=None):
    """A length near `value` metres in a random unit, never above `cap`."""
    while True:
        unit = rng.choice(LENGTH_UNITS)
        l = Length(typed(rng, value, LENGTH_DIVISOR[unit]), unit)
        if l.si > 0 and (cap is None or l.si <= cap):
            return l
        value *= 0.9


def draw_part(rng, whole, low, high, keep):
    """A length between `low` and `high` times `whole`, as typed, kept above 0 and below
    `keep` times `whole` once rounded to what a person types."""
    while True:
        part = draw_length(rng, float(whole) * rng.uniform(low, high))
        if 0 < part.si < whole * keep:
            return part


# [SECTION] Sections


def rough_section(shape, d):
    """Area and smaller second moment, only to size the loads: not the solver's numbers."""
    if shape in ("circle", "tube"):
        r = float(d["outerradius"].si)
        ri = r - float(d["diktetube"].si) if shape == "tube" else 0.0
        return math.pi * (r * r - ri * ri), math.pi / 4 * (r**4 - ri**4)
    b, h = float(d["breedte"].si), float(d["hoogte"].si)
    if shape == "rectangle":
        return b * h, min(b * h**3, h * b**3) / 12
    t = float(d["dikte"].si)
    bi, hi = b - 2 * t, h - 2 * t
    if shape == "hollow_rectangle":
        return b * h - bi * hi, min(b * h**3 - bi * hi**3, h * b**3 - hi * bi**3) / 12
    # Thin-walled open shapes: at least the stiffness of their thinnest plate pair.
    area = 2 * t * h + max(bi, 0) * t
    return area, min(t * h**3 / 6, t * b**3 / 12 + h * t**3 / 6)


def draw_section(rng, shape, length):
    """Dimensions of a sensible section for a beam of `length` metres."""
    height = length / log_uniform(rng, 4, 150)
    dims = {}
    if shape in ("circle", "tube"):
        dims["outerradius"] = draw_length(rng, height / 2)
        if shape == "tube":
            dims["diktetube"] = draw_part(rng, dims["outerradius"].si, 0.03, 0.9,
                                          Fraction(95, 100))
        return dims
    dims["breedte"] = draw_length(rng, height * log_uniform(rng, 0.25, 4))
    dims["hoogte"] = draw_length(rng, height)
    if shape != "rectangle":
        b, h = dims["breedte"].si, dims["hoogte"].si
        # The largest wall the shape's own check lets through, kept clear of it.
        limit = {"u": min(b / 2, h), "h": min(b / 2, h), "hollow_rectangle": min(b, h) / 2,
                 "i": min(b, h / 2)}[shape]
        dims["dikte"] = draw_part(rng, limit, 0.03, 0.85, Fraction(9, 10))
    return dims


# [SECTION] Problems


def draw_material(rng, mode):
    pick = rng.random()
    if mode == "normal" and pick < 0.25:
        e = log_uniform(rng, 1, 250)
        return Material("custom", rng.choice(["Oak", "Mine", "Alloy 7", "Test"]),
                        e_text=typed(rng, e, digits=3),
                        yield_text=typed(rng, log_uniform(rng, 10, 1000), digits=3),
                        density_text=typed(rng, log_uniform(rng, 300, 20000), digits=4))
    if mode == "engineering" and pick < 0.25:
        return Material("typed", "typed E", e_text=typed(rng, log_uniform(rng, 1e9, 2.5e11)))
    m = rng.choice(MATERIALS)
    return Material("builtin", m[1], button=m[0])


def draw_place(rng, length, whole):
    """A place on a beam of `length` (as typed, `whole` m): now and then the clamp or the free
    end exactly, else somewhere between."""
    pick = rng.random()
    if pick < 0.1:
        return Length("0", rng.choice(LENGTH_UNITS))
    if pick < 0.2:
        return Length(length.text, length.unit)
    return draw_part(rng, whole, 0.02, 0.98, 1)


def draw_span(rng, length, whole):
    """A part load's start and end, the start before the end."""
    while True:
        a, b = draw_place(rng, length, whole), draw_place(rng, length, whole)
        if a.si > b.si:
            a, b = b, a
        if a.si < b.si:
            return a, b


def draw_forces(rng, length, count, scale):
    """`length` as typed; `scale` the force (N) that alone would turn the tip enough."""
    forces = []
    whole = length.si
    for _ in range(count):
        kind = rng.choice(KINDS)
        size = scale * log_uniform(rng, 1e-3, 1) / max(count, 1)
        orientation = rng.choice(ORIENTATIONS)
        if kind == "moment":
            # A couple M turns the tip by M L / EI, a tip force P by P L^2 / 2EI.
            unit = rng.choice(MOMENT_UNITS)
            f = Force(kind, typed(rng, size * float(whole) / 2 / float(MOMENT_FACTOR[unit])),
                      unit, orientation, draw_place(rng, length, whole))
        elif kind == "partial":
            unit = rng.choice(INTENSITY_UNITS)
            a, b = draw_span(rng, length, whole)
            per_metre = size / float(b.si - a.si) / float(INTENSITY_FACTOR[unit])
            # A triangle either way round, a uniform part or a trapezium.
            shape = rng.choice(["up", "down", "even", "any"])
            q1 = "0" if shape == "up" else typed(rng, per_metre * rng.uniform(0.2, 2))
            q2 = ("0" if shape == "down" else q1 if shape == "even"
                  else typed(rng, per_metre * rng.uniform(0.2, 2)))
            f = Force(kind, q1, unit, orientation, a, b, q2)
            if parse_typed(f.text) == 0 and parse_typed(f.text2) == 0:
                f.text2 = "1"
        else:
            unit = rng.choice(FORCE_UNITS)
            f = Force(kind, typed(rng, size / float(FORCE_FACTOR[unit])), unit, orientation)
            if kind == "middle":
                f.place = draw_part(rng, whole, 0.02, 0.98, 1)
        if kind != "partial" and parse_typed(f.text) == 0:
            f.text = "1"
        forces.append(f)
    return forces


def draw_problem(seed):
    """The problem of one seed; the same seed always gives the same problem."""
    rng = random.Random(seed)
    mode = "engineering" if rng.random() < 0.3 else "normal"
    material = draw_material(rng, mode)
    shape = rng.choice(SHAPES)
    length = draw_length(rng, log_uniform(rng, 0.05, 20), cap=20)
    L = float(length.si)
    e = float(material.emod)
    # The section is drawn again while its own weight would bend it beyond small slopes.
    for _ in range(60):
        dims = draw_section(rng, shape, L)
        area, inertia = rough_section(shape, dims)
        weight_slope = float(material.density) * area * 9.81 * L**3 / (6 * e * inertia)
        if weight_slope < 0.1:
            break
    own_weight = mode == "engineering" or rng.random() < 0.6
    # Forces sized so that all together turn the tip by a few hundredths of a radian at most.
    scale = 2 * e * inertia * 0.03 / L**2
    forces = draw_forces(rng, length, rng.randint(0, 12), scale)
    slices = rng.choice([100, rng.randint(10, 500), rng.randint(10, 500)])
    return Problem(seed, mode, material, shape, dims, length, forces, own_weight, slices)
