#include "model/load_list.h"

#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/object.h"

namespace tv {

namespace {

// A typed number: empty and "x" are the two texts with a meaning of their own.
enum class Typed { Empty, Keep, Number, Garbage };

// Writes `into` for a parsed number only. Typing "x" therefore reuses whatever the field held
// before, such as the force of the sub-menu read previously.
Typed read_typed(const SubmenuPart& part, float& into) {
    if (part.text.empty()) return Typed::Empty;
    if (part.text == "x") return Typed::Keep;
    if (part.number) {
        into = *part.number;
        return Typed::Number;
    }
    return Typed::Garbage;
}

PartRole role_of(const std::string& name, LoadKind kind) {
    if (name == "Label_orientation") return PartRole::Orientation;
    for (const LoadField& f : load_kind_row(kind).fields) {
        if (name == f.text) return f.role;
        // A field's unit caption takes the role of the field it sets.
        if (!f.unit_label.empty() && name == f.unit_label)
            return f.role == PartRole::Location ? PartRole::LocationUnit
                   : f.role == PartRole::End    ? PartRole::EndUnit
                                                : PartRole::Unit;
    }
    return PartRole::Other;
}

// Reads one typed field into `into`; returns false for text that is no number. The set-up
// counts an empty field, and counts a field it cannot read the same way, so the wizard keeps
// the user on the load screen until every field holds a number.
bool read_number_field(MainScript& ms, const SubmenuPart& part, float& into, Reading mode) {
    Typed t = read_typed(part, into);
    if (mode == Reading::SetUp && (t == Typed::Empty || t == Typed::Garbage)) {
        into = 0;
        ++ms.numberemptyfieldswipe04;
    }
    // An empty field passes in SetUp, where it has just been counted and zeroed, but fails in Run,
    // so a load without a number is not applied. "x" passes in both modes.
    return t != Typed::Garbage && !(mode == Reading::Run && t == Typed::Empty);
}

void read_orientation(MainScript& ms, const SubmenuTexts& s, Reading mode) {
    for (const SubmenuPart& p : s.parts) {
        if (p.role != PartRole::Orientation) continue;
        auto o = orientation_from_caption(p.text);
        if (!o) continue;
        if (mode == Reading::Run) {
            ms.plusofmin1 = o->sign;
            if (!ms.yofz || (*ms.yofz)[0] != o->plane) ms.yofz = std::string(1, o->plane);
        } else {
            ms.orientationweight = p.text;
        }
    }
}

void read_unit(MainScript& ms, const SubmenuTexts& s, Reading mode) {
    for (const SubmenuPart& p : s.parts) {
        if (p.role != PartRole::Unit) continue;
        auto u = force_from_caption(ms.iforce, p.text);
        if (!u) continue;
        ms.force = u->newtons;
        if (mode == Reading::SetUp) ms.weightstring = format_general(ms.iforce) + u->suffix;
    }
}

// A moment's or part load's readings: the direction as every kind reads it, and in the set-up
// one empty field counted for every field that holds no number ("x" keeps nothing here).
bool read_span_submenu(MainScript& ms, const SubmenuTexts& s, Reading mode) {
    read_orientation(ms, s, mode);
    bool usable = true;
    for (const SubmenuPart& p : s.parts) {
        if (!typed_role(p.role) || (p.number && p.text != "x")) continue;
        usable = false;
        if (mode == Reading::SetUp) ++ms.numberemptyfieldswipe04;
    }
    return usable;
}

} // namespace

bool reads_own_fields(LoadKind kind) { return load_kind_row(kind).own_fields; }

std::optional<SpanLoad<float>> read_span_load(const SubmenuTexts& s) {
    return read_span_load<float>(s, [](const SubmenuPart& p) { return p.number; });
}

bool typed_role(PartRole role) {
    return role == PartRole::Value || role == PartRole::Value2 || role == PartRole::Location ||
           role == PartRole::End;
}

bool unread_number(std::string_view text) {
    return !text.empty() && text != "x" && !parse_number(text);
}

std::optional<LoadKind> load_kind(std::string_view name) {
    if (!name.ends_with(clone_suffix)) return std::nullopt;
    name.remove_suffix(clone_suffix.size());
    for (const LoadKindRow& row : load_kinds)
        if (name == row.name) return row.kind;
    return std::nullopt;
}

std::vector<Object*> load_list(const Object& container) {
    std::vector<Object*> out;
    for (Object* c : container.children())
        if (load_kind(c->name())) out.push_back(c);
    return out;
}

SubmenuTexts snapshot_submenu(const Object& submenu, LoadKind kind) {
    SubmenuTexts s;
    s.kind = kind;
    s.parts.reserve(8);
    for (Object* o : submenu.descendants(true)) {
        if (!o->widget || o->widget->kind != WidgetKind::Label) continue;
        SubmenuPart p;
        p.role = role_of(o->name(), kind);
        // A label no reading looks at (the kind's caption) is left out.
        if (p.role == PartRole::Other) continue;
        p.text = o->widget->text;
        if (typed_role(p.role)) p.number = parse_number(p.text);
        s.parts.push_back(std::move(p));
    }
    return s;
}

bool read_submenu(MainScript& ms, const SubmenuTexts& s, Reading mode) {
    if (reads_own_fields(s.kind)) return read_span_submenu(ms, s, mode);
    bool usable = true;
    read_orientation(ms, s, mode);
    for (const SubmenuPart& p : s.parts) {
        // The middle kind tests each part for both of its typed fields in one pass.
        if (p.role == PartRole::Value) usable = read_number_field(ms, p, ms.iforce, mode) && usable;
        if (p.role == PartRole::Location)
            usable = read_number_field(ms, p, ms.ilocforce, mode) && usable;
    }
    read_unit(ms, s, mode);
    if (s.kind == LoadKind::Middle) {
        for (const SubmenuPart& p : s.parts)
            if (p.role == PartRole::LocationUnit)
                if (auto m = location_from_caption(ms.ilocforce, p.text)) ms.locforce = *m;
        ms.a = ms.locforce;
    }
    return usable;
}

} // namespace tv
