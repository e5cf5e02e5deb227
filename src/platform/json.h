// JSON as the program reads and writes it: the library's ordered value, our number text.
//
// Owns: the value type (nlohmann's, with objects keeping their keys in insertion order so that
// a dump reads in the order it was built and diffs stay stable), the writer of its text and the
// strict reader. The library does the values, the parsing and the string escapes; what it cannot
// do is write a number as this program always has: the model is single precision, and a float
// goes out in the fewest digits that read back as that float ("0.1", not "0.10000000149011612"),
// whole numbers without a decimal point, exponents as "1e-04".
// Must not touch: files, the scene or any global state; callers do their own I/O.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// The double whose shortest text is that of `value`: how a float is held in a Json, so that
/// it writes back in the float's own digits. NaN and infinities stay what they are.
double single_precision_number(float value);

/// The library's conversions, but a float is stored through single_precision_number.
template <typename T, typename SFINAE = void>
struct JsonConversion : nlohmann::adl_serializer<T, SFINAE> {};

template <> struct JsonConversion<float> : nlohmann::adl_serializer<float> {
    template <typename BasicJson> static void to_json(BasicJson& json, float value) {
        json = single_precision_number(value);
    }
};

using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                         std::uint64_t, double, std::allocator, JsonConversion>;

/// JSON text of `value`. `indent` > 0 puts each element on its own line indented by that many
/// spaces per level, 0 writes newlines without indentation and a negative value writes one
/// compact line. A number writes in the fewest digits that read back as the same double (a
/// float, held as above, in its own digits); whole numbers below 1e15 have no decimal point;
/// NaN and infinities are written as null. Invalid UTF-8 in strings is written as U+FFFD, so the
/// text is always valid JSON. Use this, never the library's dump(), for what the program writes.
std::string json_text(const Json& value, int indent = 2);

/// Reads one JSON value (RFC 8259, nothing accepted beyond it) surrounded by optional
/// whitespace. Nesting deeper than 256 levels, invalid UTF-8, lone surrogates and numbers
/// beyond the range of a double are rejected. On failure returns nullopt and, if `error` is
/// given, a message with the line and column.
std::optional<Json> parse_json(std::string_view text, std::string* error = nullptr);

} // namespace tv
