// Fuzzes the preferences reader through the store itself: whatever the file holds, the store
// starts, and a store that read a file writes back one that reads the same.
#include "platform/prefs.h"
#include "scratch_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch_file("preferences", data, size);
    tv::PrefStore store(file);
    const auto before = store.all();
    if (!store.set_int("fuzz", 1)) std::abort(); // a regular file in our own folder is writable
    auto expected = before;
    expected["fuzz"] = 1;
    if (tv::PrefStore(file).all() != expected) std::abort();
    return 0;
}
