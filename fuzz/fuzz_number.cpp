// Fuzzes the one number parser of the app and the two display formats on what it accepts.
#include "platform/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto v = tv::parse_number(text)) {
        // Whatever parses is a finite number, and its formats read back as numbers.
        if (!std::isfinite(*v)) std::abort();
        if (!tv::parse_number(tv::format_general(*v))) std::abort();
        if (!tv::parse_number(tv::format_fixed(*v, 3))) std::abort();
    }
    (void)tv::parse_int(text);
    return 0;
}
