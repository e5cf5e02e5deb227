#include "desktop/files/download.h"

#include <emscripten/emscripten.h>

namespace tv::desktop {

namespace {

// A Blob behind a temporary link with the download attribute: the browser's own download.
// clang-format off
EM_JS(void, browser_download, (const char* name, const char* type, const char* data, int size), {
    var bytes = HEAPU8.slice(data, data + size);
    var url = URL.createObjectURL(new Blob([bytes], { type: UTF8ToString(type) }));
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
});
// clang-format on

} // namespace

std::string offer_download(const std::string& name, std::string_view mime_type,
                           std::string_view bytes, std::string*) {
    const std::string type(mime_type);
    browser_download(name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return name;
}

} // namespace tv::desktop
