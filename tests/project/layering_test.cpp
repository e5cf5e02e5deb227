// The house rules of the source tree: which folders may include which, and that only the
// desktop layer touches SDL, OpenGL and Dear ImGui.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// What each folder may include besides itself and the standard library.
const std::map<std::string, std::set<std::string>>& allowed() {
    static const std::map<std::string, std::set<std::string>> a = {
        {"platform", {}},
        {"model", {"platform"}},
        {"analysis", {"platform", "model"}},
        {"render", {"platform", "model", "analysis"}},
        {"screens", {"platform", "model", "analysis", "render"}},
        {"shell", {"platform", "model", "analysis", "render", "screens"}},
        {"scene", {"platform", "model", "analysis", "render", "screens", "shell"}},
        {"desktop", {"platform", "model", "analysis", "render", "screens", "shell", "scene"}},
        {"app", {"platform", "model", "analysis", "render", "screens", "shell", "scene", "desktop"}},
    };
    return a;
}

// The header an #include line names, or empty.
std::string included(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    std::size_t open = line.find_first_of("<\"", i + 7);
    if (open == std::string::npos) return "";
    std::size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

TEST(Layering, FoldersIncludeOnlyWhatTheyMay) {
    const fs::path src = fs::path(TRELVANE_SOURCE_DIR) / "src";
    // The GUI libraries' headers, by the folder or prefix they are included with.
    const std::string gui_prefixes[] = {"SDL", "GL/", "GLES", "EGL/", "epoxy/", "imgui", "backends/", "stb/"};
    std::vector<std::string> problems;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        auto rule = allowed().find(folder);
        if (rule == allowed().end()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string inc = included(line);
            if (inc.empty()) continue;
            for (const std::string& prefix : gui_prefixes)
                if (inc.rfind(prefix, 0) == 0 && folder != "desktop")
                    problems.push_back(entry.path().filename().string() + " includes " + inc);
            auto slash = inc.find('/');
            if (slash == std::string::npos) continue;
            const std::string target = inc.substr(0, slash);
            if (!allowed().count(target) || target == folder) continue;
            if (!rule->second.count(target))
                problems.push_back(folder + "/" + entry.path().filename().string() + " includes " + inc);
        }
    }
    EXPECT_TRUE(problems.empty()) << [&] {
        std::string s;
        for (auto& p : problems) s += p + "\n";
        return s;
    }();
}

} // namespace
