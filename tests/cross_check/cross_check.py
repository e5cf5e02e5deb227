#!/usr/bin/python3
"""Random beam problems through the real app, every number compared with SymPy's beam solver.

    cross_check.py --app build/ci/src/trelvane [--problems 100] [--seed 1] [--jobs N]

Problem k of a run is drawn from seed SEED + k, so `--problems 1 --seed S` replays problem S.
A mismatch prints the seed, the problem in words, the script (kept on disk; the app replays it
with --headless --script) and the first value that differs; the run then exits 1.
"""

import argparse
import math
import multiprocessing
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from app_run import make_script, read_csv, run_app  # noqa: E402

from problems import draw_problem  # noqa: E402
try:
    from reference import Held, Reference, as_float, largest  # noqa: E402
except ImportError as missing:
    sys.exit(f"cross-check: {missing}: it needs SymPy for /usr/bin/python3 "
             "(Debian: apt-get install python3-sympy)")

# Single-precision results are compared relative to the plane's largest value. The dump's
# rotations are Euler angles in single-precision degrees in [0, 360): near 360 a step of
# 3.05e-5 degrees, so they carry no more than about 1e-6 rad however small the turn.
SINGLE = 1e-5
DOUBLE = 1e-9
EULER_RESOLUTION = 1e-6


class Comparison:
    """Collects the worst relative difference per quantity and the first mismatch."""

    def __init__(self):
        self.worst = {}
        self.mismatch = None

    def check(self, quantity, where, app, ref, scale, tol=SINGLE, slack=0.0):
        """Passes when |app - ref| <= tol x scale + slack; the worst is kept as |app - ref| /
        scale (the bare difference where the scale is 0)."""
        diff = abs(app - ref) if app is not None and math.isfinite(app) else math.inf
        rel = diff / scale if scale else diff
        self.worst[quantity] = max(self.worst.get(quantity, 0.0), rel)
        if diff > tol * scale + slack and self.mismatch is None:
            self.mismatch = (f"{quantity} {where}: app {app!r}, reference {ref!r} (difference "
                             f"{diff:.6g}, {rel:.3g} of the scale {scale:.6g}, allowed {tol:g}"
                             f"{f' + {slack:g}' if slack else ''})")

    def note(self, quantity, app, ref, scale):
        """Keeps the difference as a figure without judging it."""
        diff = abs(app - ref)
        self.worst[quantity] = max(self.worst.get(quantity, 0.0), diff / scale if scale else diff)

    def relative(self, quantity, where, app, ref, tol=SINGLE):
        self.check(quantity, where, app, ref, abs(ref), tol)


def turned(degrees, near):
    """An Euler angle of [0, 360) as the turn in radians nearest `near`: an angle holds a turn
    only up to whole turns, and a slope beyond half a turn is drawn folded."""
    turn = math.radians(degrees)
    return turn + 2 * math.pi * round((near - turn) / (2 * math.pi))


def extreme(values):
    """The value largest in magnitude."""
    return max(values, key=abs) if values else 0.0


def number_in(text):
    m = re.match(r"\s*(-?[0-9.]+)", text or "")
    return float(m.group(1)) if m else None


def compare_section(c, problem, ref, fields):
    c.relative("second moment Iz", "", fields["inertiaZ"], as_float(ref.iz))
    c.relative("second moment Iy", "", fields["inertiaY"], as_float(ref.iy))
    # A typed E holds for the engineering page's calculations only; the field keeps the
    # material's.
    if problem.material.kind != "typed":
        c.relative("E", "", fields["emod"], float(problem.material.emod), 1e-6)
    c.relative("volume", "", fields["volume"], as_float(ref.volume))
    c.relative("mass", "", fields["mass"], as_float(ref.mass))


def compare_slices(c, problem, ref, fields, slices, run=None):
    n = problem.slices
    c.check("slice count", "", float(len(slices)), float(n), 1.0, 0.0)
    c.check("slice count", "(totnumberslices)", float(fields["totnumberslices"]), float(n),
            1.0, 0.0)
    if len(slices) != n:
        return
    xs = ref.places(n)
    L = float(ref.length)
    planes = {"y": ref.y, "z": ref.z}
    defl = {p: [s.deflection(x) for x in xs] for p, s in planes.items()}
    slope = {p: [s.slope(x) for x in xs] for p, s in planes.items()}
    # The scale of a plane: its largest value, or that of its loads all pushing one way.
    dmax = {p: max(abs(g.deflection(x)) for x in xs) for p, g in ref.gross.items()}
    smax = {p: max(abs(g.slope(x)) for x in xs) for p, g in ref.gross.items()}
    for i, (x, s) in enumerate(zip(xs, slices)):
        where = f"at slice {i + 1} (x = {x:.9g} m)"
        pos, euler = s["position"], s["euler"]
        c.check("slice x", where, pos[0], x, L, 1e-6)
        c.check("deflection y", where, pos[1], defl["y"][i], dmax["y"])
        c.check("deflection z", where, pos[2], defl["z"][i], dmax["z"])
        rot_y = turned(euler[2], slope["y"][i])
        rot_z = -turned(euler[1], -slope["z"][i])
        c.check("slope y (Euler)", where, rot_y, slope["y"][i], smax["y"], slack=EULER_RESOLUTION)
        c.check("slope z (Euler)", where, rot_z, slope["z"][i], smax["z"], slack=EULER_RESOLUTION)
    # Where the dump carries the run's own results, every slice's slope is read there in full.
    record = (run or {}).get("slices") or []
    if record:
        c.check("run record slices", "", float(len(record)), float(n), 1.0, 0.0)
        for i, (x, r) in enumerate(zip(xs, record)):
            where = f"in the run's record, slice {i + 1} (x = {x:.9g} m)"
            for p in ("y", "z"):
                c.check(f"deflection {p} (record)", where, r[f"deflection_{p}"], defl[p][i],
                        dmax[p])
                c.check(f"slope {p} (record)", where, r[f"rotation_{p}"], slope[p][i], smax[p])
    # The run's own fields hold the free end's turn and the signed maxima in full single
    # precision.
    for p in ("y", "z"):
        c.check(f"slope {p} at the free end", "", fields[f"{p}posrot"], slope[p][-1], smax[p])
        c.check(f"deflection {p} at the free end", "", fields[f"{p}posdefl"], defl[p][-1], dmax[p])
        for what, values, scale in (("defl", defl[p], dmax[p]), ("rot", slope[p], smax[p])):
            app = fields[f"max{p}{what}"]
            ref_max = extreme(values)
            # On a near tie of opposite signs either end is the maximum.
            if abs(abs(min(values)) - abs(max(values))) <= SINGLE * scale:
                ref_max = math.copysign(abs(ref_max), app)
            c.check(f"largest {'deflection' if what == 'defl' else 'slope'} {p}", "", app,
                    ref_max, scale)
    return defl, slope


def compare_labels(c, problem, ref, labels, defl, slope):
    """What the results screen shows, to its own rounding."""
    volume, mass = as_float(ref.volume), as_float(ref.mass)
    shown = labels.get("Text_volume", "")
    parts = re.findall(r"-?[0-9]+\.[0-9]", shown)
    c.check("volume text (cm^3)", repr(shown), float(parts[0]) if parts else None,
            volume * 1e6, 1.0, 0.0, 0.05 + 1e-5 * volume * 1e6)
    c.check("mass text (kg)", repr(labels.get("Text_mass")), number_in(labels.get("Text_mass")),
            mass, 1.0, 0.0, 0.0005 + 1e-5 * mass)
    for p in ("y", "z"):
        text = labels.get(f"Text_deflection_{p}")
        c.check(f"deflection {p} text (mm)", repr(text), number_in(text), defl[p][-1] * 1000,
                1.0, 0.0, 0.05 + 1e-5 * abs(defl[p][-1]) * 1000)
        text = labels.get(f"Text_rotation_{p}")
        deg = abs(math.degrees(slope[p][-1]))
        c.check(f"rotation {p} text (degrees)", repr(text), number_in(text), deg, 1.0, 0.0,
                0.005 + 1e-5 * deg)


def compare_held(c, problem, notes):
    """The problem as the export says the app holds it, checked against the problem as typed
    to single precision; None when it is the typed problem exactly."""
    held = Held(notes)
    c.relative("E of the results", "(CSV)", float(notes["E_Pa"]), float(problem.material.emod),
               1e-6)
    c.relative("length held", "(CSV)", float(held.length), float(problem.length.si), 1e-6)
    for key, value in held.dims.items():
        if key in problem.dims:
            c.relative(f"{key} held", "(CSV)", float(value), float(problem.dims[key].si), 1e-6)
    c.check("loads held", "(CSV)", float(len(held.forces)), float(len(problem.forces)), 1.0, 0.0)
    if len(held.forces) != len(problem.forces):
        return None
    for i, (f, (newtons, place), span) in enumerate(zip(problem.forces, held.forces,
                                                         held.span_ends)):
        c.relative("force held", f"(load {i + 1})", float(newtons), float(f.newtons), 1e-6)
        if f.place:
            # A place typed as 0 is held as 0.
            c.check("place held", f"(load {i + 1})", float(place), float(f.place.si),
                    float(problem.length.si), 1e-6)
        if f.kind == "partial":
            c.relative("q2 held", f"(load {i + 1})", float(span[0]), float(f.newtons2), 1e-6)
            c.relative("end held", f"(load {i + 1})", float(span[1]), float(f.end.si), 1e-6)
    typed = (held.length == problem.length.si and
             all(held.dims[k] == v.si for k, v in problem.dims.items() if k in held.dims) and
             all(n == f.newtons and (not f.place or p == f.place.si) and
                 (not f.end or span == (f.newtons2, f.end.si))
                 for f, (n, p), span in zip(problem.forces, held.forces, held.span_ends)))
    return None if typed else held


def beside(f, x, jumps, app, length):
    """f at x; where f jumps at x by a load of `jumps` ((place, value): a point force in the
    shear, a couple in the moment), the side nearest the app's value. The sides differ by the
    loads there exactly: x may lie a rounding off the place, on either side of it."""
    here, jump = f(x), sum(value for a, value in jumps if abs(x - a) <= DOUBLE * length)
    return min((here, here + jump, here - jump), key=lambda v: abs(v - app))


def compare_export(c, problem, ref, held, notes, rows):
    """The exported CSV: a row at the clamp and one per slice, computed in double precision.
    Deflections and slopes carry the single-precision second moments the run used. Shear,
    moment and the reactions depend on the loads and the lengths alone and must agree to 1e-9
    with the problem as the app holds it (`held`); how far that lies from the problem as typed
    is kept as a figure of its own."""
    n = problem.slices
    c.check("CSV rows", "", float(len(rows)), float(n + 1), 1.0, 0.0)
    if len(rows) != n + 1:
        return
    xs, held_xs = [0.0] + ref.places(n), [0.0] + held.places(n)
    L = float(held.length)
    for i, (x, row) in enumerate(zip(held_xs, rows)):
        c.check("CSV x", f"in CSV row {i + 1}", row["x_m"], x, L, DOUBLE)
    for p in ("y", "z"):
        solution, gross = getattr(ref, p), ref.gross[p]
        exact, exact_gross = getattr(held, p), held.gross[p]
        scale = {what: max(abs(getattr(gross, what)(x)) for x in xs)
                 for what in ("deflection", "slope")}
        scale.update({what: max(abs(getattr(exact_gross, what)(x)) for x in held_xs)
                      for what in ("shear", "moment")})
        for i, (x, hx, row) in enumerate(zip(xs, held_xs, rows)):
            where = f"in CSV row {i + 1} (x = {hx:.9g} m)"
            c.check(f"CSV deflection {p}", where, row[f"deflection_{p}_m"], solution.deflection(x),
                    scale["deflection"])
            c.check(f"CSV slope {p}", where, row[f"slope_{p}"], solution.slope(x), scale["slope"])
            # On a couple the moment jumps: either side is its value there.
            moment = row[f"moment_{p}_Nm"]
            c.check(f"CSV moment {p}", where, moment,
                    beside(exact.moment, hx, held.couples[p], moment, L), scale["moment"],
                    DOUBLE)
            c.note(f"CSV moment {p} (as typed)", moment, solution.moment(x), scale["moment"])
            # On a point force the shear jumps: either side is its value there.
            shear = row[f"shear_{p}_N"]
            c.check(f"CSV shear {p}", where, shear,
                    beside(exact.shear, hx, held.points[p], shear, L), scale["shear"],
                    DOUBLE)
        for what, name, scale_of in (("force", "N", "shear"), ("moment", "moment", "moment")):
            app = float(notes[f"reaction_{p}_N" if what == "force" else
                              f"reaction_moment_{p}_Nm"])
            # A couple at the clamp bends nothing along the beam: its reaction is its own scale.
            held_reaction = getattr(exact, f"reaction_{what}")
            reaction_scale = max(scale[scale_of], abs(float(held_reaction)))
            c.check(f"reaction {what} {p}", "(CSV)", app, held_reaction, reaction_scale, DOUBLE)
            c.note(f"reaction {what} {p} (as typed)", app, getattr(solution, f"reaction_{what}"),
                   reaction_scale)
    # On a couple the stress jumps with the moment (at the free end, too): either side.
    couples = ref.couple_places["y"] + ref.couple_places["z"]

    def stress_at(x, app):
        sides = [ref.stress(x)]
        if any(abs(x - a) <= DOUBLE * L for a in couples):
            sides += [ref.stress(x - DOUBLE * L), ref.stress(x + DOUBLE * L)]
        return min(sides, key=lambda v: abs(v - app))
    stress = [stress_at(x, row["stress_Pa"]) for x, row in zip(xs, rows)]
    top = max(stress)
    for i, (x, row) in enumerate(zip(xs, rows)):
        where = f"in CSV row {i + 1} (x = {x:.9g} m)"
        c.check("CSV stress", where, row["stress_Pa"], stress[i], top)
        c.check("CSV utilisation", where, row["utilisation"], stress[i] / ref.yield_stress,
                top / ref.yield_stress)


def compare_summary(c, problem, ref, held, results):
    """The dump's summary: each curve's largest value in magnitude, for shear and moment also
    that the curve reaches it at the place given; the largest stress, the utilisation and the
    safety factor."""
    maxima = results["maxima"]
    for p in ("y", "z"):
        solution, places = getattr(ref, p), ref.edges[p]
        for name, key, derivative in (("deflection", f"deflection_{p}_m", "slope"),
                                      ("slope", f"slope_{p}", "moment")):
            value, _ = largest(getattr(solution, name), ref.length, places,
                               getattr(solution, derivative))
            scale = abs(largest(getattr(ref.gross[p], name), ref.length, places)[0])
            c.check(f"largest {name} {p} (summary)", "", maxima[key]["value"], value, scale)
        exact, places = getattr(held, p), held.edges[p]
        for name, key, derivative in (("shear", f"shear_{p}_N", None),
                                      ("moment", f"moment_{p}_Nm", "shear")):
            f = getattr(exact, name)
            value, _ = largest(f, held.length, places,
                               getattr(exact, derivative) if derivative else None)
            scale = abs(largest(getattr(held.gross[p], name), held.length, places)[0])
            shown = maxima[key]
            c.check(f"largest {name} {p} (summary)", "", shown["value"], value, scale, DOUBLE)
            # On either side of a point force or couple, whose place may differ in the last
            # digit.
            x, step = shown["x_m"], 1e-12 * float(held.length)
            there = min((f(x - step), f(x), f(x + step)), key=lambda v: abs(v - value))
            c.check(f"largest {name} {p} at its place (summary)", f"x = {x!r} m", there, value,
                    scale, DOUBLE)
    stress, _ = largest(ref.stress, ref.length, ref.edges["y"] + ref.edges["z"])
    c.check("largest stress (summary)", "", maxima["stress_Pa"]["value"], stress, stress)
    c.check("utilisation (summary)", "", results["utilisation"], stress / ref.yield_stress,
            stress / ref.yield_stress)
    if stress > 0:
        c.check("safety factor (summary)", "", results["safety_factor"],
                ref.yield_stress / stress, ref.yield_stress / stress)


def check_problem(args):
    """Runs one problem; returns (seed, worst per quantity, mismatch text or None, seconds)."""
    seed, app, keep = args
    started = time.time()
    problem = draw_problem(seed)
    script = make_script(problem)
    folder = tempfile.mkdtemp(prefix=f"cross-check-{seed}-")
    c = Comparison()
    try:
        dump, error = run_app(app, script, folder)
        if dump is None:
            c.mismatch = error
        else:
            ref = Reference(problem)
            fields = dump["fields"]
            compare_section(c, problem, ref, fields)
            curves = compare_slices(c, problem, ref, fields, dump["children"]["parentsim"],
                                    dump.get("run"))
            if problem.mode == "normal" and curves:
                compare_labels(c, problem, ref, dump["labels"], *curves)
            notes, rows = read_csv(os.path.join(folder, "out.csv"))
            held = compare_held(c, problem, notes)
            held = Reference(problem, held) if held else ref
            compare_export(c, problem, ref, held, notes, rows)
            compare_summary(c, problem, ref, held, dump["results"])
    except Exception as e:  # a crash of the check itself is reported like a mismatch
        c.mismatch = f"the check failed: {type(e).__name__}: {e}"
    report = None
    if c.mismatch:
        kept = os.path.join(keep, f"problem-{seed}.script")
        os.makedirs(keep, exist_ok=True)
        with open(kept, "w") as f:
            f.write(script)
        report = (f"MISMATCH seed {seed}\n  problem: {problem.words()}\n"
                  f"  first difference: {c.mismatch}\n  script: {kept}\n"
                  f"  replay: {app} --headless --script {kept} (writes out.json and "
                  f"out.csv here), or "
                  f"scripts/cross-check.sh 1 {seed}\n" + "".join(
                      f"    | {line}\n" for line in script.splitlines()))
    shutil.rmtree(folder, ignore_errors=True)
    return seed, c.worst, report, time.time() - started


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--app", required=True, help="the trelvane program")
    ap.add_argument("--problems", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "trelvane-cross-check"),
                    help="folder for the scripts of mismatching problems")
    opts = ap.parse_args()
    opts.app = os.path.abspath(opts.app)
    started = time.time()
    seeds = range(opts.seed, opts.seed + opts.problems)
    worst, mismatches, done = {}, [], 0
    with multiprocessing.Pool(max(1, opts.jobs)) as pool:
        for seed, w, report, _ in pool.imap_unordered(
                check_problem, [(s, opts.app, opts.keep) for s in seeds]):
            done += 1
            for k, v in w.items():
                if v >= worst.get(k, (-1, 0))[0]:
                    worst[k] = (v, seed)
            if report:
                mismatches.append(report)
                print(report, flush=True)
    elapsed = time.time() - started
    print(f"cross-check: {done} problems (seeds {opts.seed} to {opts.seed + opts.problems - 1}), "
          f"{len(mismatches)} mismatching, {elapsed:.1f} s on {opts.jobs} jobs")
    print("worst difference per quantity (relative to its scale; seed):")
    for k in sorted(worst):
        print(f"  {k:34} {worst[k][0]:.3g}  (seed {worst[k][1]})")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
