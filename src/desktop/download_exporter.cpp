/*
 * Turns one export into one download: the extension picks the MIME type, offer_download takes the
 * bytes, and the place it returns, empty on failure, decides whether the export succeeded.
 */
#include "desktop/download_exporter.h"

#include "desktop/download.h"

namespace tv::desktop {

ExportOutcome DownloadExporter::save(const std::string& stem, const std::string& extension,
                                     std::string_view bytes) {
    const char* type = extension == ".csv"   ? "text/csv"
                       : extension == ".png" ? "image/png"
                                             : "application/octet-stream";
    ExportOutcome out;
    out.where = offer_download(stem + extension, type, bytes, &out.error);
    out.ok = !out.where.empty();
    return out;
}

} // namespace tv::desktop
