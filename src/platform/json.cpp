#include "platform/json.h"

#include "platform/float_text.h"

#include <cmath>

namespace tv {

// [SECTION] Numbers

double single_precision_number(float value) {
    // A whole number below 1e15 is written exactly, as the integer it is.
    if (!std::isfinite(value) || (value == std::trunc(value) && std::fabs(value) < 1e15f))
        return value;
    return read_double(shortest_text(value)).value_or(value);
}

namespace {

void write_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
    } else if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        out += std::to_string(static_cast<std::int64_t>(value));
    } else {
        out += shortest_text(value);
    }
}

// [SECTION] Writer

void write_string(std::string& out, const std::string& text) {
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void new_line(std::string& out, int indent, int depth) {
    // A negative indent means compact output on one line. Zero still breaks lines but adds no
    // spaces.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

void write_value(std::string& out, const Json& value, int indent, int depth) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        write_number(out, value.get<double>());
        return;
    case Json::value_t::string:
        write_string(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first) out += ',';
            first = false;
            new_line(out, indent, depth + 1);
            write_value(out, element, indent, depth + 1);
        }
        new_line(out, indent, depth);
        out += ']';
        return;
    }
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            new_line(out, indent, depth + 1);
            write_string(out, key);
            out += indent < 0 ? ":" : ": ";
            write_value(out, member, indent, depth + 1);
        }
        new_line(out, indent, depth);
        out += '}';
        return;
    }
    }
}

constexpr int max_depth = 256;

// "line 3, column 7: " of byte `at` (from 0) of `text`.
std::string place_of(std::string_view text, std::size_t at) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// The library's message without its own prefix and place:
// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
std::string fault_of(std::string_view what) {
    const std::size_t bracket = what.find("] ");
    if (bracket != std::string_view::npos) what.remove_prefix(bracket + 2);
    const std::size_t place = what.find(": ");
    if (what.starts_with("parse error") && place != std::string_view::npos)
        what.remove_prefix(place + 2);
    return std::string(what);
}

} // namespace

std::string json_text(const Json& value, int indent) {
    std::string out;
    write_value(out, value, indent, 0);
    return out;
}

// [SECTION] Reader

std::optional<Json> parse_json(std::string_view text, std::string* error) {
    // The library reads without limits; the callback sees every value as it is made, so a
    // nesting too deep or a number beyond a double is stopped there.
    std::string limit;
    const auto within_limits = [&limit](int depth, Json::parse_event_t event, Json& parsed) {
        if (!limit.empty()) return false;
        if (depth >= max_depth) {
            limit = "nesting deeper than " + std::to_string(max_depth) + " levels";
        } else if (event == Json::parse_event_t::value && parsed.is_number_float() &&
                   !std::isfinite(parsed.get<double>())) {
            limit = "a number out of range";
        }
        return limit.empty();
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), within_limits);
        if (limit.empty()) return value;
        if (error) *error = limit;
    } catch (const Json::parse_error& e) {
        // The library counts lines and columns from where its scanner stands, past the token
        // at fault; the byte it names is placed again in our own terms.
        if (error) *error = place_of(text, e.byte == 0 ? 0 : e.byte - 1) + fault_of(e.what());
    } catch (const Json::exception& e) {
        if (error) *error = fault_of(e.what()); // a number beyond the range of a double
    }
    return std::nullopt;
}

} // namespace tv
