// Fuzzes the problem file reader: any text is either refused with a fault named or read as a
// problem that writes back as a file that reads as the same problem.
#include "model/problem_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tv::ProblemReading r = tv::read_problem(text);
    if (!r.problem) {
        if (r.fault.empty()) std::abort();
        return 0;
    }
    const std::string written = tv::json_text(tv::problem_json(*r.problem));
    const tv::ProblemReading again = tv::read_problem(written);
    if (!again.problem || tv::json_text(tv::problem_json(*again.problem)) != written) std::abort();
    return 0;
}
