/*
 * Keeps named accessors to variables that live elsewhere, reading them as Json and writing them
 * from text. Each typed add wraps a raw pointer in a getter and, except for handles, a setter, and
 * passes both to add_custom. Entries sit in fields_ in registration order, and index_ maps a name
 * to its position there. Reads and writes by name go through lookup, which hides an entry whose
 * owner handle is empty, so the pointer behind it is not followed.
 */
#include "platform/fields.h"

#include "platform/numbers.h"
#include "platform/object.h"

namespace tv {

Json vec3_json(Vec3 v) {
    Json a = Json::array();
    a.push_back(Json(v.x));
    a.push_back(Json(v.y));
    a.push_back(Json(v.z));
    return a;
}

namespace {

// "x y z" or "x,y,z" with the app's number syntax for each part.
std::optional<Vec3> parse_vec3(std::string_view text) {
    // Spaces and semicolons may both stand before a part, but only spaces may follow the last:
    // "1;2; 3 " gives (1, 2, 3), while "1 2 3;" stops at the final semicolon and is refused, as is
    // a fourth part.
    float parts[3];
    int n = 0;
    std::size_t i = 0;
    while (i < text.size() && n < 3) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ';')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ';') ++j;
        // Only separators were left, so there is no part to parse; the count below then refuses
        // the text unless three were found.
        if (j == i) break;
        auto v = parse_number(text.substr(i, j - i));
        if (!v) return std::nullopt;
        parts[n++] = *v;
        i = j;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (n != 3 || i != text.size()) return std::nullopt;
    return Vec3{parts[0], parts[1], parts[2]};
}

} // namespace

void FieldRegistry::add_custom(std::string name, Object& owner, Field field) {
    field.owner = &owner;
    // A known name keeps its position and gets the new accessors and owner, so index_ stays valid.
    // Entries are never erased, not even when their owner is gone, because that would shift the
    // positions index_ holds.
    if (auto it = index_.find(name); it != index_.end()) {
        fields_[it->second].second = std::move(field);
        return;
    }
    // The size before the append is the new entry's position, so this comes first; it also copies
    // the name before the next line moves it.
    index_.emplace(name, fields_.size());
    fields_.emplace_back(std::move(name), std::move(field));
}

// The lambdas hold the raw pointer, so the variable must stay at its address for as long as the
// owner's handle is set. The range goes both into the setter, which enforces it, and into the
// entry, where range reads it.
void FieldRegistry::add(std::string name, Object& owner, float* f,
                        std::optional<ValueRange> range) {
    add_custom(std::move(name), owner,
               {[f] { return Json(*f); },
                [f, range](std::string_view t) {
                    auto v = parse_number(t);
                    // Parsing and range are checked before the write, so refused text leaves the
                    // old value in place.
                    if (!v || (range && !range->admits(*v))) return false;
                    *f = *v;
                    return true;
                },
                {},
                range});
}

void FieldRegistry::add(std::string name, Object& owner, int* f, std::optional<ValueRange> range) {
    add_custom(std::move(name), owner,
               {[f] { return Json(*f); },
                [f, range](std::string_view t) {
                    auto v = parse_int(t);
                    if (!v || (range && !range->admits(*v))) return false;
                    *f = *v;
                    return true;
                },
                {},
                range});
}

void FieldRegistry::add(std::string name, Object& owner, bool* f) {
    add_custom(std::move(name), owner,
               {[f] { return Json(*f); },
                [f](std::string_view t) {
                    // The match is exact: "True" or " on" is refused and the flag keeps its value.
                    if (t == "true" || t == "1" || t == "on")
                        *f = true;
                    else if (t == "false" || t == "0" || t == "off")
                        *f = false;
                    else
                        return false;
                    return true;
                },
                {},
                {}});
}

void FieldRegistry::add(std::string name, Object& owner, std::string* f) {
    add_custom(std::move(name), owner,
               {[f] { return Json(*f); },
                [f](std::string_view t) {
                    *f = std::string(t);
                    return true;
                },
                {},
                {}});
}

// An empty optional reads as null. Setting always fills it, so empty text stores an empty string
// and null cannot be restored through set.
void FieldRegistry::add(std::string name, Object& owner, std::optional<std::string>* f) {
    add_custom(std::move(name), owner,
               {[f] { return *f ? Json(**f) : Json(); },
                [f](std::string_view t) {
                    *f = std::string(t);
                    return true;
                },
                {},
                {}});
}

void FieldRegistry::add(std::string name, Object& owner, Vec3* f) {
    add_custom(std::move(name), owner,
               {[f] { return vec3_json(*f); },
                [f](std::string_view t) {
                    auto v = parse_vec3(t);
                    if (v) *f = *v;
                    return v.has_value();
                },
                {},
                {}});
}

void FieldRegistry::add(std::string name, Object& owner, Handle* f) {
    // With no setter given, set returns false for this field; an empty handle is tested first
    // because its name could not be read.
    add_custom(std::move(name), owner,
               {[f] { return *f ? Json((*f)->name()) : Json(); }, {}, {}, {}});
}

// The pointer leads into fields_, so it must not be kept across a registration, which may
// reallocate the vector.
FieldRegistry::Field* FieldRegistry::lookup(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    Field& f = fields_[it->second].second;
    return f.owner ? &f : nullptr;
}

const FieldRegistry::Field* FieldRegistry::lookup(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    const Field& f = fields_[it->second].second;
    return f.owner ? &f : nullptr;
}

bool FieldRegistry::set(std::string_view name, std::string_view text) {
    Field* f = lookup(name);
    // The empty setter of a read-only field is tested before the call, since calling an empty
    // std::function throws.
    return f && f->set && f->set(text);
}

// Nothing means an unknown name or a missing owner; a field that is merely empty comes back as a
// Json null instead.
std::optional<Json> FieldRegistry::get(std::string_view name) const {
    const Field* f = lookup(name);
    if (!f) return std::nullopt;
    return f->get();
}

std::optional<ValueRange> FieldRegistry::range(std::string_view name) const {
    const Field* f = lookup(name);
    return f ? f->range : std::nullopt;
}

bool FieldRegistry::contains(std::string_view name) const { return lookup(name) != nullptr; }

std::vector<std::string> FieldRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : fields_)
        if (f.owner) out.push_back(n);
    return out;
}

Json FieldRegistry::dump() const {
    Json o = Json::object();
    for (auto& [n, f] : fields_)
        if (f.owner) o[n] = f.get();
    return o;
}

} // namespace tv
