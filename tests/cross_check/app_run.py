"""Entering a problem through the app's own widgets, running it headless and reading its dump.

The script does what a person does: confirm the disclaimer, set the render quality in the
settings, then either walk the wizard of the normal mode (material, shape, dimensions, length,
loads, results) or fill in the engineering page and press Calculate.
"""

import json
import os
import subprocess

from problems import LENGTH_UNITS

SUBMENU = {"end": "Sub-menu-force-end-of-beam(Clone)", "middle": "Sub-menu-force-middle(Clone)",
           "uniform": "Sub-menu-force-uniform(Clone)", "moment": "Sub-menu-moment(Clone)",
           "partial": "Sub-menu-force-partial(Clone)"}
VALUE_FIELD = {"end": "endforce", "middle": "middleforce", "uniform": "uniformforce",
               "moment": "moment", "partial": "partialq1"}
UNIT_DROPDOWN = {"partial": "partialq"}
KIND_BUTTON = {"end": "Button_force_end", "middle": "Button_force_middle",
               "uniform": "Button_force_uniform", "moment": "Button_force_moment",
               "partial": "Button_force_partial"}
PLACE_FIELD = {"middle": "loca", "moment": "momentloc", "partial": "partialstart"}
DIMENSION_ORDER = ["breedte", "hoogte", "dikte", "outerradius", "diktetube"]


def quoted(token):
    return f'"{token}"' if " " in token or "(" in token else token


def length_entry(lines, rng, key, length, suffix=""):
    """Types a length and picks its unit, in either order: both must store the same value."""
    field = f"InputField_{key}{suffix}"
    unit = f"Dropdown_unit_{key}{suffix}"
    steps = [f"type {field} {length.text}", f"select {unit} {LENGTH_UNITS.index(length.unit)}"]
    if rng.random() < 0.5:
        steps.reverse()
    lines += steps


def force_entries(lines, problem, add_button):
    seen = {kind: 0 for kind in SUBMENU}
    for f in problem.forces:
        menu = f"{SUBMENU[f.kind]}#{seen[f.kind]}"
        seen[f.kind] += 1
        unit = UNIT_DROPDOWN.get(f.kind, VALUE_FIELD[f.kind])
        lines += [f"click {add_button}", f"click {KIND_BUTTON[f.kind]}",
                  f'type "{menu}/InputField_{VALUE_FIELD[f.kind]}" {f.text}',
                  f'select "{menu}/Dropdown_{unit}" "{f.unit}"',
                  f'select "{menu}/Dropdown_orientation" "{f.orientation}"']
        if f.kind == "partial":
            lines += [f'type "{menu}/InputField_partialq2" {f.text2}',
                      f'type "{menu}/InputField_partialend" {f.end.text}',
                      f'select "{menu}/Dropdown_partialend" {f.end.unit}']
        if f.kind in PLACE_FIELD:
            field = PLACE_FIELD[f.kind]
            lines += [f'type "{menu}/InputField_{field}" {f.place.text}',
                      f'select "{menu}/Dropdown_{field}" {f.place.unit}']


def render_quality(lines, problem):
    """The settings slider sets N = value x 500; the main menu is out at launch."""
    lines += ["click Button_settings", "wait 0.6",
              f"slide Slider_render_quality {problem.slices / 500:.3f}",
              "click Button_close_settings", "wait 0.6"]


def normal_mode(lines, rng, problem, outputs):
    lines += ["click Button_menu", "wait 0.6"] if problem.slices == 100 else []
    m = problem.material
    lines += ["swipe left", "wait 0.6"]
    if m.kind == "custom":
        lines += ["click Button_new_material", f"type InputField_name {m.name}",
                  f"type InputField_emod {m.e_text}", f"type InputField_yield {m.yield_text}",
                  f"type InputField_density {m.density_text}", "click Button_new_material_save",
                  'click "0"']
    else:
        lines.append(f"click Button_{m.button}")
    lines += ["swipe left", "wait 0.6", f"click Button_shape_{problem.shape}"]
    lines += ["swipe left", "wait 0.6"]
    for key in DIMENSION_ORDER:
        if key in problem.dims:
            length_entry(lines, rng, key, problem.dims[key])
    lines += ["swipe left", "wait 0.6"]
    length_entry(lines, rng, "length", problem.length)
    lines += ["swipe left", "wait 0.6"]
    force_entries(lines, problem, "Button_add_force")
    lines += ["swipe left", "wait 1.5"]
    if not problem.own_weight:
        lines += ["toggle Toggle_own_weight off", "click Button_realistic", "wait 1.5"]
    outputs(lines)


def engineering_mode(lines, rng, problem, outputs):
    if problem.slices != 100:
        lines += ["click Button_menu", "wait 0.6"]
    lines += ["click Button_engineering_mode", "wait 0.6"]
    m = problem.material
    if m.kind == "typed":
        lines.append(f"type InputField_emod_eng {m.e_text}")
    else:
        lines += ["click Button_eng_materials", "wait 0.4", f"click Button_page_{m.button}",
                  "click Button_materials_done", "wait 0.4"]
    lines.append(f"click Button_eng_shape_{problem.shape}")
    for key in DIMENSION_ORDER:
        if key in problem.dims:
            length_entry(lines, rng, key, problem.dims[key], "_eng")
    length_entry(lines, rng, "length", problem.length, "_eng")
    force_entries(lines, problem, "Button_add_force_eng")
    lines += ["click Button_calculate", "wait 1.5"]
    outputs(lines)


def make_script(problem, dump_name="out.json", csv_name="out.csv"):
    """The action script that enters `problem`, dumps its results and exports them."""
    import random
    rng = random.Random(problem.seed * 7919 + 1)  # entry order only; the problem has its own
    lines = [f"# {problem.words()}", "wait 3.6", "click Button_disclaimer_confirm"]
    if problem.slices != 100:
        render_quality(lines, problem)

    def outputs(ls):
        ls += [f"dump {dump_name} parentsim", f"export {csv_name}"]

    (normal_mode if problem.mode == "normal" else engineering_mode)(lines, rng, problem, outputs)
    return "\n".join(lines) + "\n"


def run_app(app, script_text, folder, timeout=120):
    """Runs the script headless in `folder`; returns (dump or None, error text). The export
    is left in out.csv."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "problem.script")
    with open(path, "w") as f:
        f.write(script_text)
    proc = subprocess.run(
        [app, "--headless", "--quiet", "--prefs", os.path.join(folder, "prefs"), "--script",
         "problem.script"], cwd=folder, capture_output=True, text=True, timeout=timeout)
    if proc.returncode != 0:
        return None, f"the app exited with {proc.returncode}: {proc.stderr.strip()}"
    with open(os.path.join(folder, "out.json")) as f:
        return json.load(f), ""


def read_csv(path):
    """The exported results: the `#` lines as one dict of the `name: value` pairs they hold
    (each load's line as a dict of its `name=value` pairs, under "load lines"), and the rows
    as dicts by column name."""
    notes, rows, columns = {"load lines": []}, [], None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("# load "):
                pairs = line.split(": ", 1)[1].split(", ")
                notes["load lines"].append(dict(p.split("=", 1) for p in pairs if "=" in p))
            elif line.startswith("#"):
                for pair in line[1:].split(", "):
                    name, sep, value = pair.partition(": ")
                    if sep:
                        notes[name.strip()] = value.strip()
            elif columns is None:
                columns = line.split(",")
            elif line:
                rows.append(dict(zip(columns, map(float, line.split(",")))))
    return notes, rows
