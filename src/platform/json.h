// A small ordered JSON value: what the headless run dumps and what tests read back.
//
// Owns: the value type, its writer and a strict parser. Objects keep their keys in insertion
// order so that a dump reads in the order it was built and diffs stay stable.
// Must not touch: files, the scene or any global state; callers do their own I/O.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

class Json {
  public:
    enum class Type { null, boolean, number, string, array, object };
    using Member = std::pair<std::string, Json>;

    /// A null value.
    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : type_(Type::boolean), bool_(value) {}
    /// Any integer type; stored as a double, so exact up to 2^53.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value)
        : type_(Type::number), number_(static_cast<double>(value)) {}
    /// A single-precision number: written with the fewest digits that read back as this float.
    Json(float value) : type_(Type::number), number_(value), single_(true) {}
    Json(double value) : type_(Type::number), number_(value) {}
    Json(const char* value) : type_(Type::string), string_(value) {}
    Json(std::string_view value) : type_(Type::string), string_(value) {}
    Json(std::string value) : type_(Type::string), string_(std::move(value)) {}

    /// An empty array.
    static Json array();
    /// An empty object.
    static Json object();

    /// Sets member `key` and returns *this for chaining. An existing key keeps its place and
    /// gets the new value; a new key goes last. A value that is not an object becomes an
    /// empty object first.
    Json& set(std::string key, Json value);
    /// Appends an element. A value that is not an array becomes an empty array first.
    void push(Json value);

    /// The member `key`, or a null value when it is missing or this is not an object.
    const Json& operator[](std::string_view key) const;
    /// Element `index`, or a null value when it is out of range or this is not an array.
    const Json& at(std::size_t index) const;
    /// Whether this is an object with member `key`.
    bool contains(std::string_view key) const;
    /// Number of elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::null; }
    bool is_bool() const { return type_ == Type::boolean; }
    bool is_number() const { return type_ == Type::number; }
    bool is_string() const { return type_ == Type::string; }
    bool is_array() const { return type_ == Type::array; }
    bool is_object() const { return type_ == Type::object; }

    /// The boolean; false for any other type.
    bool as_bool() const { return is_bool() && bool_; }
    /// The number; NaN for any other type, so a missing value never passes for a zero.
    double as_number() const;
    /// The string; empty for any other type.
    const std::string& as_string() const;
    /// The members of an object in insertion order; empty for any other type.
    const std::vector<Member>& items() const;
    /// The elements of an array; empty for any other type.
    const std::vector<Json>& elements() const;

    /// Same type and value; object members are compared in order.
    bool operator==(const Json& other) const;

    /// JSON text. `indent` > 0 puts each element on its own line indented by that many spaces
    /// per level, 0 writes newlines without indentation and a negative value writes one compact
    /// line. Numbers made from a float carry enough digits to read back the same float, all
    /// others (those read from text included) the same double; whole numbers have no decimal point;
    /// NaN and infinities are written as null. Invalid UTF-8 in strings is written as U+FFFD, so
    /// the text is always valid JSON.
    std::string dump(int indent = 2) const;

    /// Reads one JSON value (RFC 8259, nothing accepted beyond it) surrounded by optional
    /// whitespace. Nesting deeper than 256 levels, invalid UTF-8, lone surrogates and numbers
    /// beyond the range of a double are rejected. On failure returns nullopt and, if `error`
    /// is given, a message with the line and column.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

  private:
    void dump_to(std::string& out, int indent, int depth) const;

    Type type_ = Type::null;
    bool bool_ = false;
    double number_ = 0.0;
    bool single_ = false; ///< made from a float: written in single precision
    std::string string_;
    std::vector<Json> elements_;
    std::vector<Member> members_;
};

} // namespace tv
