// The field registry: named fields of behaviours that the headless driver can read and write
// (the dump, and the script's `set FIELD VALUE`).
//
// Owns: name -> accessor pairs, each tied to the object whose behaviour holds the field.
// Must not touch: the fields' meaning; it only reads and writes them.
#pragma once

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/math.h"
#include "platform/value_range.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Object;

/// A vector as a JSON array of three numbers.
Json vec3_json(Vec3 v);

class FieldRegistry {
  public:
    struct Field {
        std::function<Json()> get;
        std::function<bool(std::string_view)> set; ///< empty for read-only fields
        Handle owner;
        std::optional<ValueRange> range; ///< a number outside it is refused
    };

    /// Registers a field; the registry reads it only while `owner` exists. A number field with
    /// a range takes only the values inside it; without one, any value of its type.
    void add(std::string name, Object& owner, float* field, std::optional<ValueRange> range = {});
    void add(std::string name, Object& owner, int* field, std::optional<ValueRange> range = {});
    void add(std::string name, Object& owner, bool* field);
    void add(std::string name, Object& owner, std::string* field);
    void add(std::string name, Object& owner, Vec3* field);
    /// An object reference, dumped as the object's name (null when empty); read-only.
    void add(std::string name, Object& owner, Handle* field);
    void add(std::string name, Object& owner, std::optional<std::string>* field);
    void add_custom(std::string name, Object& owner, Field field);

    /// Writes a field from text; false when the name is unknown, read-only, the text does not
    /// parse as the field's type or the value lies outside the field's range.
    bool set(std::string_view name, std::string_view text);
    /// The range of a number field, if it has one.
    std::optional<ValueRange> range(std::string_view name) const;
    std::optional<Json> get(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;
    /// Every live field by name, in registration order.
    Json dump() const;

  private:
    Field* lookup(std::string_view name);
    const Field* lookup(std::string_view name) const;
    std::vector<std::pair<std::string, Field>> fields_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

} // namespace tv
