/*
 * Reads JSON text into Json values and writes them back as text. Json::parse runs a recursive
 * descent Parser whose methods share one cursor; the first failure is recorded with its position,
 * and an empty result then travels up through the callers. Json::dump walks the value recursively
 * and appends to a single string. The two directions treat bad UTF-8 differently: the parser
 * refuses it, the writer replaces it.
 */
#include "platform/json.h"

#include "platform/float_text.h"
#include "platform/utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace tv {

// [SECTION] UTF-8

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Picks the shortest of the four UTF-8 lengths: the lead byte carries the top bits and each
// further byte six more. 0x20AC becomes E2 82 AC and 0x1F600 becomes F0 9F 98 80. The code point
// is not checked, so callers must not pass a surrogate.
void append_utf8(std::string& out, char32_t code) {
    const auto put = [&](unsigned value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

// [SECTION] Writer helpers

void write_string(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // char may be signed, in which case bytes from 0x80 up would compare as negative and be
        // taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = utf8_sequence_length(text, pos);
            if (length == 0) {
                // Only one byte is skipped, so reading resumes at the very next byte and valid
                // text after a bad one is kept.
                append_utf8(out, replacement_character);
                ++pos;
            } else {
                out.append(text, pos, length);
                pos += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
        ++pos;
    }
    out += '"';
}

void write_number(std::string& out, double value, bool single) {
    if (!std::isfinite(value)) {
        // JSON has no notation for NaN or infinity, so such a number reads back as null.
        out += "null";
        return;
    }
    // Whole numbers are written without point or exponent. The bound keeps the cast well inside
    // the range of int64_t; 1e15 itself goes to shortest_text and comes out as "1e+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                          static_cast<std::int64_t>(value));
        out.append(buffer.data(), result.ptr);
    } else if (single) {
        // The model is single precision: the shortest text that reads back as the same float
        // keeps dumps readable ("0.1", not "0.100000001490116").
        out += shortest_text(static_cast<float>(value));
    } else {
        // A double keeps all it holds: a number read from text writes back as the same number.
        out += shortest_text(value);
    }
}

void new_line(std::string& out, int indent, int depth) {
    // A negative indent means compact output on one line. Zero still breaks lines but adds no
    // spaces.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

// [SECTION] Parser

constexpr int max_depth = 256;

// pos_ is the only reading state. Each parse method starts with it on the first character of its
// item and, on success, leaves it just past the last one; callers skip the whitespace between
// items.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Json> parse_document() {
        skip_whitespace();
        std::optional<Json> value = parse_value(0);
        if (!value) return std::nullopt;
        skip_whitespace();
        // A document is exactly one value, so "1 2" fails here although its first number parsed
        // well.
        if (pos_ != text_.size()) return fail("unexpected text after the value");
        return value;
    }

    std::string error_message() const {
        std::size_t line = 1;
        std::size_t column = 1;
        // Lines and columns count from 1, and columns count bytes, so a two-byte character moves
        // the column by two. The position is worked out only when a message is asked for, which
        // keeps parsing free of line counting.
        for (std::size_t i = 0; i < error_pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               error_;
    }

  private:
    std::nullopt_t fail(std::string message) {
        // Only the first failure is stored. Returning nullopt lets a method that yields an
        // optional report and leave in one statement.
        if (error_.empty()) {
            error_ = std::move(message);
            error_pos_ = pos_;
        }
        return std::nullopt;
    }

    bool at_end() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters the grammar looks for, so callers can
    // compare the result without testing for the end first.
    char peek() const { return at_end() ? '\0' : text_[pos_]; }

    void skip_whitespace() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++pos_;
    }

    std::optional<Json> parse_value(int depth) {
        if (at_end()) return fail("unexpected end of text");
        switch (peek()) {
        case '{':
            // Only containers raise the depth; the outermost one has depth 1.
            return parse_object(depth + 1);
        case '[':
            return parse_array(depth + 1);
        case '"': {
            std::string text;
            if (!parse_string(text)) return std::nullopt;
            return Json(std::move(text));
        }
        case 't':
            return parse_literal("true", Json(true));
        case 'f':
            return parse_literal("false", Json(false));
        case 'n':
            return parse_literal("null", Json());
        default:
            // A leading '+' or '.' starts no JSON number and is refused here.
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parse_number();
            return fail("expected a value");
        }
    }

    std::optional<Json> parse_literal(std::string_view word, Json value) {
        // Only the word itself is compared. In "nullx" the literal matches, and the caller then
        // refuses the x as unexpected text.
        if (text_.substr(pos_, word.size()) != word) return fail("expected a value");
        pos_ += word.size();
        return value;
    }

    std::optional<Json> parse_object(int depth) {
        // The limit bounds the recursion, so deeply nested input gives an error instead of
        // exhausting the stack. 256 levels are accepted and the next one fails.
        if (depth > max_depth) return fail("nesting too deep");
        ++pos_; // '{'
        Json object = Json::object();
        skip_whitespace();
        if (peek() == '}') {
            ++pos_;
            return object;
        }
        while (true) {
            skip_whitespace();
            // A key is required after each comma as well, so a trailing comma as in {"a":1,} is an
            // error.
            if (peek() != '"') return fail("expected a string key");
            std::string key;
            if (!parse_string(key)) return std::nullopt;
            skip_whitespace();
            if (peek() != ':') return fail("expected ':'");
            ++pos_;
            skip_whitespace();
            std::optional<Json> value = parse_value(depth);
            if (!value) return std::nullopt;
            // set replaces the value of a key it already has, so the last duplicate wins but keeps
            // the first one's place: {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
            object.set(std::move(key), std::move(*value));
            skip_whitespace();
            if (peek() == ',') {
                ++pos_;
            } else if (peek() == '}') {
                ++pos_;
                return object;
            } else {
                return fail("expected ',' or '}'");
            }
        }
    }

    std::optional<Json> parse_array(int depth) {
        if (depth > max_depth) return fail("nesting too deep");
        ++pos_; // '['
        Json array = Json::array();
        skip_whitespace();
        if (peek() == ']') {
            ++pos_;
            return array;
        }
        while (true) {
            skip_whitespace();
            std::optional<Json> value = parse_value(depth);
            // The failing inner call has already recorded its message and position, so nothing is
            // added here. In "[1,]" that call is the one that meets the ']' and reports a missing
            // value.
            if (!value) return std::nullopt;
            array.push(std::move(*value));
            skip_whitespace();
            if (peek() == ',') {
                ++pos_;
            } else if (peek() == ']') {
                ++pos_;
                return array;
            } else {
                return fail("expected ',' or ']'");
            }
        }
    }

    std::optional<Json> parse_number() {
        const std::size_t start = pos_;
        const auto digits = [&] {
            const std::size_t from = pos_;
            while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
            return pos_ - from;
        };
        if (peek() == '-') ++pos_;
        // A leading zero stands alone, as JSON demands. In "01" the number ends after the 0, and
        // the caller trips over the 1.
        if (peek() == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return fail("expected a digit");
        }
        if (peek() == '.') {
            ++pos_;
            if (digits() == 0) return fail("expected a digit after '.'");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (digits() == 0) return fail("expected a digit in the exponent");
        }
        // The scan above settles the grammar, so read_double can fail only on size: "1e999" is too
        // large and "1e-999" too small.
        const std::optional<double> value = read_double(text_.substr(start, pos_ - start));
        if (!value) {
            // Going back to the start makes the message point at the number instead of at the text
            // after it.
            pos_ = start;
            return fail("number out of range");
        }
        return Json(*value);
    }

    std::optional<unsigned> parse_hex4() {
        if (pos_ + 4 > text_.size()) return fail("expected four hex digits");
        unsigned value = 0;
        const auto [end, ec] =
            std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so "12G4" would
        // pass as 0x12 without the test of the end.
        if (ec != std::errc() || end != text_.data() + pos_ + 4)
            return fail("expected four hex digits");
        pos_ += 4;
        return value;
    }

    // Reads the escape after a backslash (pos_ on the character after it) into `out`.
    bool parse_escape(std::string& out) {
        const char c = peek();
        ++pos_;
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the error position is on the character that is not a valid
            // escape.
            --pos_;
            fail("invalid escape");
            return false;
        }
        // The cursor is past the 'u', so two back is the backslash; surrogate errors point there.
        const std::size_t escape_start = pos_ - 2;
        const std::optional<unsigned> first = parse_hex4();
        if (!first) return false;
        char32_t code = *first;
        // A low half may only follow a high one, which the branch below consumes together with its
        // partner. One met here has none.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            pos_ = escape_start;
            fail("lone low surrogate");
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // Near the end of the text substr returns fewer characters, so a missing second half
            // fails the comparison as well.
            if (text_.substr(pos_, 2) != "\\u") {
                pos_ = escape_start;
                fail("high surrogate without its low half");
                return false;
            }
            pos_ += 2;
            const std::optional<unsigned> second = parse_hex4();
            if (!second) return false;
            if (*second < 0xDC00 || *second > 0xDFFF) {
                pos_ = escape_start;
                fail("high surrogate without its low half");
                return false;
            }
            // Each half carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (*second - 0xDC00);
        }
        append_utf8(out, code);
        return true;
    }

    // Appends to out, so callers pass an empty string; after a failure it may hold the part read
    // so far.
    bool parse_string(std::string& out) {
        ++pos_; // opening quote
        while (true) {
            // Tested before peek, whose '\0' would otherwise be reported as a control character.
            if (at_end()) {
                fail("unterminated string");
                return false;
            }
            const auto byte = static_cast<unsigned char>(peek());
            if (byte == '"') {
                ++pos_;
                return true;
            }
            if (byte == '\\') {
                ++pos_;
                if (!parse_escape(out)) return false;
            } else if (byte < 0x20) {
                fail("control character in string");
                return false;
            } else {
                const std::size_t length = utf8_sequence_length(text_, pos_);
                if (length == 0) {
                    fail("invalid UTF-8");
                    return false;
                }
                // Whole sequences are copied, so no byte of a longer character is examined as if
                // it stood alone.
                out.append(text_, pos_, length);
                pos_ += length;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t error_pos_ = 0;
};

// One shared null lives as long as the program, so lookups that find nothing can return a
// reference that stays valid.
const Json& null_json() {
    static const Json null;
    return null;
}

} // namespace

// [SECTION] Json

Json Json::array() {
    Json value;
    value.type_ = Type::array;
    return value;
}

Json Json::object() {
    Json value;
    value.type_ = Type::object;
    return value;
}

Json& Json::set(std::string key, Json value) {
    // Setting a key on a value of another type discards that value and starts an empty object.
    if (!is_object()) *this = object();
    // Keys are searched in order, which keeps insertion order for dump but makes each set cost
    // time in proportion to the number of members.
    for (Member& member : members_) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

void Json::push(Json value) {
    if (!is_array()) *this = array();
    elements_.push_back(std::move(value));
}

// A missing key yields the shared null, so lookups can be chained without testing each step. The
// reference to a found value lasts only until the object is changed.
const Json& Json::operator[](std::string_view key) const {
    for (const Member& member : members_) {
        if (member.first == key) return member.second;
    }
    return null_json();
}

const Json& Json::at(std::size_t index) const {
    return index < elements_.size() ? elements_[index] : null_json();
}

bool Json::contains(std::string_view key) const {
    for (const Member& member : members_) {
        if (member.first == key) return true;
    }
    return false;
}

std::size_t Json::size() const {
    if (is_array()) return elements_.size();
    if (is_object()) return members_.size();
    return 0;
}

// NaN compares unequal to every number, so a value of the wrong type cannot pass for a real one
// such as 0.
double Json::as_number() const { return is_number() ? number_ : std::nan(""); }

const std::string& Json::as_string() const { return string_; }

const std::vector<Json::Member>& Json::items() const { return members_; }

const std::vector<Json>& Json::elements() const { return elements_; }

// Members are compared in order, so objects with the same keys in a different order are unequal.
// Whether a number is single precision plays no part, and a NaN is unequal even to itself.
bool Json::operator==(const Json& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::null:
        return true;
    case Type::boolean:
        return bool_ == other.bool_;
    case Type::number:
        return number_ == other.number_;
    case Type::string:
        return string_ == other.string_;
    case Type::array:
        return elements_ == other.elements_;
    case Type::object:
        return members_ == other.members_;
    }
    return false;
}

std::string Json::dump(int indent) const {
    std::string out;
    dump_to(out, indent, 0);
    return out;
}

void Json::dump_to(std::string& out, int indent, int depth) const {
    switch (type_) {
    case Type::null:
        out += "null";
        return;
    case Type::boolean:
        out += bool_ ? "true" : "false";
        return;
    case Type::number:
        write_number(out, number_, single_);
        return;
    case Type::string:
        write_string(out, string_);
        return;
    case Type::array:
        // Empty containers stay on one line even when indenting.
        if (elements_.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            if (i > 0) out += ',';
            new_line(out, indent, depth + 1);
            elements_[i].dump_to(out, indent, depth + 1);
        }
        // The closing bracket goes back to the depth of its container: [1] with indent 2 puts the
        // 1 after two spaces and the bracket at the margin.
        new_line(out, indent, depth);
        out += ']';
        return;
    case Type::object:
        if (members_.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (i > 0) out += ',';
            new_line(out, indent, depth + 1);
            write_string(out, members_[i].first);
            out += indent < 0 ? ":" : ": ";
            members_[i].second.dump_to(out, indent, depth + 1);
        }
        new_line(out, indent, depth);
        out += '}';
        return;
    }
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Parser parser(text);
    std::optional<Json> value = parser.parse_document();
    // The error string is written only on failure, so after a success it still holds what the
    // caller had in it.
    if (!value && error) *error = parser.error_message();
    return value;
}

} // namespace tv
