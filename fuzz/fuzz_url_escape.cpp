// Fuzzes the URL escaper: the result must be plain printable ASCII with no byte that means
// something in a URL query.
#include "shell/url_escape.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string out = tv::escape_url(std::string_view(reinterpret_cast<const char*>(data), size));
    for (char c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 33 || u > 126) std::abort();
        if (c == '&' || c == '=' || c == '?' || c == '#' || c == ' ' || c == '+' || c == '"' ||
            c == '\'')
            std::abort();
    }
    return 0;
}
