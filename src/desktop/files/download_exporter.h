// Exports handed over as downloads: the browser's way of saving what the user exports.
//
// Owns: naming a download after the export and choosing its type.
// Must not touch: the bytes (the app makes them) or how the download happens (download.h).
#pragma once

#include "platform/file_export.h"

namespace tv::desktop {

class DownloadExporter final : public FileExporter {
  public:
    /// Offers `bytes` as the download `stem` + `extension` (".csv" as text/csv, ".png" as
    /// image/png, anything else as bytes).
    ExportOutcome save(const std::string& stem, const std::string& extension,
                       std::string_view bytes) override;
};

} // namespace tv::desktop
