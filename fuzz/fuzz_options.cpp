// Fuzzes the command line: the input is split into arguments at NUL bytes. Whatever it holds,
// parsing ends with options or a short message, and accepted options are within their ranges.
#include "app/options.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const tv::OptionsResult r = tv::parse_options(args);
    // A message echoes a huge argument cut short.
    if (r.error.size() > 300) std::abort();
    if (!r.error.empty()) return 0;
    const tv::Options& o = r.options;
    if (o.width < 64 || o.width > 4096 || o.height < 64 || o.height > 4096) std::abort();
    if ((o.frames && (*o.frames < 0 || *o.frames > 1000000)) ||
        (o.seconds && !(*o.seconds >= 0 && *o.seconds <= 3600)))
        std::abort();
    if (o.frames && o.seconds) std::abort();
    if (o.exercise && (*o.exercise < 0 || o.script || !o.headless)) std::abort();
    return 0;
}
