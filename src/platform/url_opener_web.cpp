// The browser's way of opening a link: window.open, which starts the mail app for a mailto
// address and opens web pages in a new tab. Under node (the headless app) there is no window;
// the request is logged as refused.
#include "platform/url_opener.h"

#include <emscripten/emscripten.h>

namespace tv {

namespace {

// The URL goes to window.open as a string argument; it never passes through a shell or eval.
// clang-format off
EM_JS(int, browser_open_url, (const char* url), {
    if (typeof window === "undefined" || !window.open) return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});
// clang-format on

} // namespace

SystemUrlOpener::SystemUrlOpener(std::function<void(const std::string&)> log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() = default;

bool SystemUrlOpener::open(const std::string& url) {
    const auto fail = [this](const std::string& message) {
        if (log_) log_("url opener: " + message);
        return false;
    };
    if (const std::string why = url_refusal(url); !why.empty()) return fail(why);
    if (!browser_open_url(url.c_str())) return fail("there is no browser window to open it in");
    return true;
}

void SystemUrlOpener::reap_finished() {}

} // namespace tv
