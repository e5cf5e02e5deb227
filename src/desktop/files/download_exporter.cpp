/*
 * Joins stem and extension into a name, turns away one that is not a plain file name, and offers
 * the rest as a download.
 */
#include "desktop/files/download_exporter.h"

#include "desktop/files/download.h"

namespace tv::desktop {

ExportOutcome DownloadExporter::save(const std::string& stem, const std::string& extension,
                                     std::string_view bytes) {
    // The match is exact, so ".CSV" goes out as application/octet-stream.
    const char* type = extension == ".csv"   ? "text/csv"
                       : extension == ".png" ? "image/png"
                                             : "application/octet-stream";
    ExportOutcome out;
    const std::string name = stem + extension;
    // A plain file name only: no folder separator or NUL, not "." or "..".
    if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        name == "." || name == "..") {
        out.error = "a download needs a plain file name";
        return out;
    }
    out.where = offer_download(name, type, bytes, &out.error);
    // An empty place is the sign of failure; the reason is then in out.error.
    out.ok = !out.where.empty();
    return out;
}

} // namespace tv::desktop
