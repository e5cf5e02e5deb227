#include "shell/url_escape.h"

namespace tv {

namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

bool needs_percent(unsigned char byte) {
    return byte < 32 || byte > 126 || kReserved.find(static_cast<char>(byte)) != kReserved.npos;
}

} // namespace

std::string escape_url(std::string_view text) {
    constexpr std::string_view hex = "0123456789abcdef";

    // First pass: the classic form encoding, where a space is "+".
    std::string form;
    form.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            form += '+';
        } else if (needs_percent(byte)) {
            form += '%';
            form += hex[byte >> 4];
            form += hex[byte & 0x0f];
        } else {
            form += ch;
        }
    }

    // Second pass: mail clients show "+" literally, so spaces go out as %20. A "+" typed by the
    // user was already turned into %2b, so only spaces are affected.
    std::string escaped;
    escaped.reserve(form.size());
    for (const char ch : form) {
        if (ch == '+') {
            escaped += "%20";
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

} // namespace tv
