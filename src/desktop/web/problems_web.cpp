#include "desktop/web/problems.h"

#include "desktop/files/download.h"
#include "platform/object.h"
#include "platform/problem_passing.h"
#include "platform/problem_shelf.h"
#include "platform/scene.h"

#include <emscripten/emscripten.h>

#include <string>

namespace tv::desktop {

namespace {

// [SECTION] Calls into the page (web/page.js)

// clang-format off
EM_JS(void, page_save_storage, (), { Module.page.savePreferences(); });
EM_JS(void, page_pick_problem, (), { Module.page.pickProblem(); });
EM_JS(void, page_share_problem, (const char* text, int size),
      { Module.page.shareProblem(UTF8ToString(text, size)); });
// clang-format on

// [SECTION] The shelf in the page's storage

/// A folder of the page's storage, kept in the browser's database after each problem kept, and
/// each problem offered as a download too: the storage goes with the browser's site data, a
/// download stays on the device.
class BrowserShelf final : public ProblemShelf {
  public:
    std::string where() const override { return "this browser"; }
    std::vector<KeptProblem> list() const override { return folder_.list(); }
    bool has(const std::string& name) const override { return folder_.has(name); }
    ExportOutcome keep(const std::string& name, std::string_view text, bool replace) override {
        ExportOutcome out = folder_.keep(name, text, replace);
        if (!out.ok) return out;
        page_save_storage();
        const std::string file = name + std::string(problem_extension);
        std::string error;
        const bool downloaded = !offer_download(file, "application/json", text, &error).empty();
        out.where = file + (downloaded ? ", in this browser and in your downloads"
                                       : ", in this browser (not downloaded: " + error + ")");
        return out;
    }
    std::optional<std::string> read(const std::string& name, std::string* error) const override {
        return folder_.read(name, error);
    }

  private:
    FolderShelf folder_{"/prefs/problems"};
};

// [SECTION] The file picker and the share link

class PageProblemPassing final : public ProblemPassing {
  public:
    void pick_file() override { page_pick_problem(); }
    void share_link(std::string_view text) override {
        page_share_problem(text.data(), static_cast<int>(text.size()));
    }
};

} // namespace

std::shared_ptr<ProblemShelf> make_browser_shelf() { return std::make_shared<BrowserShelf>(); }

std::shared_ptr<ProblemPassing> make_page_problem_passing() {
    return std::make_shared<PageProblemPassing>();
}

} // namespace tv::desktop
