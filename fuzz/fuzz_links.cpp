// Fuzzes the links-file reader through its public entry point: whatever the file holds, every
// value it lets through is of its setting's form, since those values go into URLs.
#include "scratch_file.h"
#include "shell/link_settings.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch_file("links.conf", data, size);
    tv::LinkSettings settings;
    std::vector<std::string> problems;
    tv::read_link_settings(file, settings, problems);
    if (!tv::valid_feedback_address(settings.feedback_address) ||
        !tv::valid_store_package(settings.store_package) ||
        !tv::valid_web_address(settings.privacy_policy_url))
        std::abort();
    return 0;
}
