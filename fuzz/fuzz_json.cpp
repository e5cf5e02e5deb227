// Fuzzes our side of JSON: the limits the reader adds to the library's parser, and the writer
// of numbers and layout on what the reader accepts: written text reads back as the same value,
// compact or indented.
#include "platform/json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = tv::parse_json(text, &error);
    if (!value) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int indent : {-1, 0, 2}) {
        const auto again = tv::parse_json(tv::json_text(*value, indent));
        if (!again || !(*again == *value)) std::abort();
    }
    return 0;
}
