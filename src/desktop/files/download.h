// Handing a file the app made (an export) to the user: in the browser it is offered as a
// download; in a native build (which exports into the documents folder itself, and uses this
// only in tests) it is written into the user's downloads folder.
//
// Owns: how a finished file leaves the app on each target (download_web.cpp in the browser,
// download_native.cpp elsewhere).
// Must not touch: what the file holds; the caller makes its bytes.
#pragma once

#include <string>
#include <string_view>

namespace tv::desktop {

/// Offers `bytes` as a file called `name` (a plain file name, which the caller checks) of
/// type `mime_type` ("text/csv", "image/png"). Returns where it went (the download's name in the
/// browser, the file's path on the desktop), or an empty string with the reason in `error`.
std::string offer_download(const std::string& name, std::string_view mime_type,
                           std::string_view bytes, std::string* error);

} // namespace tv::desktop
