/*
 * Turns a Problem into a JSON document and reads such a text back. Writing checks nothing, while
 * reading goes from the cheapest test to the most specific: size, JSON syntax, format, version,
 * then the problem's own keys. One Reader is handed through the reading helpers and holds the
 * first fault; a helper that returns false or a null pointer has set it, and read_problem then
 * drops the half-filled problem and returns that fault alone.
 */
#include "model/problem_file.h"

#include "platform/utf8.h"
#include "platform/widget.h"

#include <cmath>

namespace tv {

// [SECTION] Writing

namespace {

Json length_json(const ProblemLength& l) {
    Json j = Json::object();
    j["text"] = l.text;
    j["unit"] = l.unit;
    // An unset length in metres leaves the key out instead of writing null, because the reader
    // takes a missing value_m as unset but reports a null as not a number.
    if (l.metres) j["value_m"] = *l.metres;
    return j;
}

Json named_json(const NamedTexts& texts) {
    Json j = Json::object();
    // Names act as object keys, so a name that occurs twice keeps only its last text.
    for (const auto& [name, text] : texts) j[name] = text;
    return j;
}

} // namespace

Json problem_json(const Problem& p) {
    Json d = Json::object();
    d["format"] = problem_format;
    d["version"] = problem_version;
    Json material = Json::object();
    material["name"] = p.material.name;
    // A built-in material is stored by its name alone. The reader takes a missing "custom" as
    // false and then asks for none of the three numbers.
    if (p.material.custom) {
        material["custom"] = true;
        material["E_GPa"] = p.material.emod_gpa;
        material["yield_MPa"] = p.material.yield_mpa;
        material["density_kg_m3"] = p.material.density;
    }
    d["material"] = std::move(material);
    d["shape"] = p.shape;
    Json dimensions = Json::object();
    for (const auto& [name, l] : p.dimensions) dimensions[name] = length_json(l);
    d["dimensions"] = std::move(dimensions);
    d["length"] = length_json(p.length);
    Json loads = Json::array();
    for (const ProblemLoad& l : p.loads) {
        Json j = Json::object();
        j["kind"] = l.kind;
        // The order r, g, b, a is part of the format: read_loads assigns the four numbers by
        // position.
        j["colour"] = Json::array({l.colour.r, l.colour.g, l.colour.b, l.colour.a});
        j["fields"] = named_json(l.fields);
        j["choices"] = named_json(l.choices);
        loads.push_back(std::move(j));
    }
    d["loads"] = std::move(loads);
    d["own_weight"] = p.own_weight;
    d["render_quality"] = p.render_quality;
    // Written even when both values are unset, since read_engineering requires the object and only
    // its two keys are optional.
    Json engineering = Json::object();
    if (p.typed_emod) engineering["E_Pa"] = *p.typed_emod;
    if (p.typed_inertia) engineering["I_m4"] = *p.typed_inertia;
    d["engineering"] = std::move(engineering);
    return d;
}

// [SECTION] Reading

namespace {

// Walks the document and keeps the first fault, named by the key's path ("loads[2].kind").
class Reader {
  public:
    // Empty means no fault so far, so every message passed to fail must have some text.
    std::string fault;

    bool failed() const { return !fault.empty(); }

    // Later messages are dropped, so the fault nearest the cause survives. The result is false in
    // every case, which lets a check end with "return fail(...)".
    bool fail(std::string message) {
        if (fault.empty()) fault = std::move(message);
        return false;
    }

    /// Member `key` of `object` of the wanted kind, or nullptr with the fault set.
    const Json* member(const Json& object, const std::string& path, const char* key,
                       Json::value_t kind, const char* kind_name) {
        // The top level has an empty path, so its keys are named bare ("material"); deeper ones
        // get a dot, as in "loads[2].kind".
        const std::string where = path.empty() ? key : path + "." + key;
        const auto it = object.find(key);
        if (it == object.end()) {
            fail("no key \"" + where + "\"");
            return nullptr;
        }
        if (!of_kind(*it, kind)) {
            fail("\"" + where + "\" is not " + kind_name);
            return nullptr;
        }
        // Points into the caller's document and is valid only as long as that document lives
        // unchanged.
        return &*it;
    }

    // The parser stores 1 as an integer and 1.0 as a float, so number_float stands here for a
    // number of either sort. Other kinds must match exactly.
    static bool of_kind(const Json& value, Json::value_t kind) {
        if (kind == Json::value_t::number_float) return value.is_number();
        return value.type() == kind;
    }

    /// A text as a control holds it: a string the app could have typed or shown.
    bool text(const Json& object, const std::string& path, const char* key, std::string& out) {
        const Json* v = member(object, path, key, Json::value_t::string, "a string");
        return v && control_text(*v, path.empty() ? key : path + "." + key, out);
    }

    // Split from text() for named(), which already holds the value and has not checked its type.
    // The limit counts characters, not bytes, and out is already overwritten when it is exceeded.
    bool control_text(const Json& v, const std::string& where, std::string& out) {
        if (!v.is_string()) return fail("\"" + where + "\" is not a string");
        out = v.get<std::string>();
        if (character_count(out) > longest_field_text)
            return fail("\"" + where + "\" is longer than a field holds");
        return true;
    }

    /// A finite number a float holds.
    bool number(const Json& object, const std::string& path, const char* key, float& out) {
        const Json* v = member(object, path, key, Json::value_t::number_float, "a number");
        if (!v) return false;
        return finite(*v, path.empty() ? key : path + "." + key, out);
    }

    // The caller must have made sure that v is a number. Both precisions are tested because 1e39
    // is finite as a double but lies beyond the largest float, about 3.4e38.
    bool finite(const Json& v, const std::string& where, float& out) {
        const double d = v.get<double>();
        out = static_cast<float>(d);
        if (!std::isfinite(d) || !std::isfinite(out))
            return fail("\"" + where + "\" is not a finite number");
        return true;
    }

    bool length(const Json& object, const std::string& path, const char* key, ProblemLength& out) {
        const std::string where = path.empty() ? key : path + "." + key;
        const Json* v = member(object, path, key, Json::value_t::object, "an object");
        if (!v || !text(*v, where, "text", out.text) || !text(*v, where, "unit", out.unit))
            return false;
        // Optional: a problem written by hand may give the text alone.
        if (!v->contains("value_m")) return true;
        // Read into a local first, so that metres stays unset if the number is faulty.
        float metres = 0;
        if (!number(*v, where, "value_m", metres)) return false;
        out.metres = metres;
        return true;
    }

    // Needs a non-empty path, as the dot is always added. Entries are appended to out, and names
    // are taken as they come.
    bool named(const Json& object, const std::string& path, const char* key, NamedTexts& out) {
        const std::string where = path + "." + key;
        const Json* v = member(object, path, key, Json::value_t::object, "an object");
        if (!v) return false;
        for (const auto& [name, value] : v->items()) {
            std::string t;
            if (!control_text(value, where + "." + name, t)) return false;
            out.emplace_back(name, std::move(t));
        }
        return true;
    }
};

bool read_material(Reader& r, const Json& d, ProblemMaterial& m) {
    const Json* v = r.member(d, "", "material", Json::value_t::object, "an object");
    if (!v || !r.text(*v, "material", "name", m.name)) return false;
    if (const auto c = v->find("custom"); c != v->end()) {
        if (!c->is_boolean()) return r.fail("\"material.custom\" is not true or false");
        m.custom = c->get<bool>();
    }
    // Without "custom": true the three numbers are neither required nor looked at, even if the
    // file has them.
    return !m.custom || (r.number(*v, "material", "E_GPa", m.emod_gpa) &&
                         r.number(*v, "material", "yield_MPa", m.yield_mpa) &&
                         r.number(*v, "material", "density_kg_m3", m.density));
}

bool read_loads(Reader& r, const Json& d, std::vector<ProblemLoad>& loads) {
    const Json* v = r.member(d, "", "loads", Json::value_t::array, "a list");
    if (!v) return false;
    // Tested before any load is built; exactly 1000 loads still pass.
    if (v->size() > most_problem_loads)
        return r.fail("more than " + std::to_string(most_problem_loads) + " loads");
    for (std::size_t i = 0; i < v->size(); ++i) {
        const std::string where = "loads[" + std::to_string(i) + "]";
        const Json& one = (*v)[i];
        if (!one.is_object()) return r.fail("\"" + where + "\" is not an object");
        ProblemLoad load;
        if (!r.text(one, where, "kind", load.kind)) return false;
        const Json* colour = r.member(one, where, "colour", Json::value_t::array, "a list");
        if (!colour) return false;
        if (colour->size() != 4) return r.fail("\"" + where + ".colour\" is not four numbers");
        float* parts[] = {&load.colour.r, &load.colour.g, &load.colour.b, &load.colour.a};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string at = where + ".colour[" + std::to_string(k) + "]";
            // finite() converts without looking at the type, and the conversion throws on a
            // string, so the type is settled here.
            if (!(*colour)[k].is_number()) return r.fail("\"" + at + "\" is not a number");
            if (!r.finite((*colour)[k], at, *parts[k])) return false;
        }
        if (!r.named(one, where, "fields", load.fields) ||
            !r.named(one, where, "choices", load.choices))
            return false;
        // Reached only by a load whose parts were all read.
        loads.push_back(std::move(load));
    }
    return true;
}

bool read_engineering(Reader& r, const Json& d, Problem& p) {
    const Json* v = r.member(d, "", "engineering", Json::value_t::object, "an object");
    if (!v) return false;
    for (auto [key, into] : {std::pair{"E_Pa", &p.typed_emod}, {"I_m4", &p.typed_inertia}}) {
        // A missing key leaves the optional unset, meaning nothing was typed; a key that is
        // present must hold a finite number.
        if (!v->contains(key)) continue;
        float value = 0;
        if (!r.number(*v, "engineering", key, value)) return false;
        *into = value;
    }
    return true;
}

} // namespace

ProblemReading read_problem(std::string_view text) {
    // Tested before parsing, so an oversized text costs no parsing work. The limit itself, 1048576
    // bytes, is accepted.
    if (text.size() > largest_problem_file) return {{}, "larger than 1 MB"};
    std::string error;
    const std::optional<Json> doc = parse_json(text, &error);
    if (!doc) return {{}, "not JSON (" + error + ")"};
    if (!doc->is_object()) return {{}, "not a problem file (no JSON object)"};
    Reader r;
    std::string format;
    // Format and version come before the other keys, so that a foreign or newer file is reported
    // as such and not by some key it lacks.
    if (!r.text(*doc, "", "format", format)) return {{}, r.fault};
    if (format != problem_format)
        return {{}, "not a problem file (its format is \"" + format + "\")"};
    const Json* version = r.member(*doc, "", "version", Json::value_t::number_float, "a number");
    if (!version) return {{}, r.fault};
    const double v = version->get<double>();
    // The whole-number test comes first: 2.5 and 0 are unknown, while 2 passes on to the next test
    // and is reported as newer.
    if (v != std::trunc(v) || v < 1) return {{}, "version " + json_text(*version) + " is unknown"};
    if (v > problem_version)
        return {{},
                "version " + json_text(*version) + " is newer than this app reads (" +
                    std::to_string(problem_version) + ")"};
    Problem p;
    const Json& d = *doc;
    if (!read_material(r, d, p.material) || !r.text(d, "", "shape", p.shape)) return {{}, r.fault};
    const Json* dims = r.member(d, "", "dimensions", Json::value_t::object, "an object");
    if (!dims) return {{}, r.fault};
    for (const auto& [name, value] : dims->items()) {
        ProblemLength l;
        // Looks the entry up again by its name, so that a fault carries the full path, such as
        // "dimensions." plus the name and ".unit".
        if (!r.length(*dims, "dimensions", name.c_str(), l)) return {{}, r.fault};
        p.dimensions.emplace_back(name, std::move(l));
    }
    if (!r.length(d, "", "length", p.length) || !read_loads(r, d, p.loads)) return {{}, r.fault};
    const Json* weight = r.member(d, "", "own_weight", Json::value_t::boolean, "true or false");
    if (!weight) return {{}, r.fault};
    p.own_weight = weight->get<bool>();
    if (!r.number(d, "", "render_quality", p.render_quality) || !read_engineering(r, d, p))
        return {{}, r.fault};
    return {std::move(p), {}};
}

} // namespace tv
