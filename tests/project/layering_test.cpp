// The house rules of the source tree: which folders may include which, that the controller's
// operations call only operations of their own folder or of the folders below it, and that only
// the desktop layer touches SDL, OpenGL and Dear ImGui.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
        // The front end draws and feeds the scene engine only; what it needs of the controller
        // the app layer hands it.
        {"desktop", {"platform"}},
        {"app",
         {"platform", "model", "analysis", "render", "screens", "shell", "scene", "desktop"}},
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
    const std::string gui_prefixes[] = {"SDL",    "GL/",   "GLES",      "EGL/",
                                        "epoxy/", "imgui", "backends/", "stb/"};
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
                problems.push_back(folder + "/" + entry.path().filename().string() + " includes " +
                                   inc);
        }
    }
    EXPECT_TRUE(problems.empty()) << [&] {
        std::string s;
        for (auto& p : problems) s += p + "\n";
        return s;
    }();
}

// The folders the controller's operations are defined in, lowest first.
const std::vector<std::string> controller_folders = {"model",   "analysis", "render",
                                                     "screens", "shell",    "scene"};

struct SourceFile {
    std::string folder, name, text;
};

// The controller folders' .cpp files, without their comments.
std::vector<SourceFile> controller_sources() {
    const fs::path src = fs::path(TRELVANE_SOURCE_DIR) / "src";
    std::vector<SourceFile> out;
    for (const std::string& folder : controller_folders)
        for (const auto& entry : fs::directory_iterator(src / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line, text;
            while (std::getline(in, line)) text += line.substr(0, line.find("//")) + "\n";
            out.push_back({folder, entry.path().filename().string(), text});
        }
    return out;
}

std::size_t level(const std::string& folder) {
    return static_cast<std::size_t>(
        std::find(controller_folders.begin(), controller_folders.end(), folder) -
        controller_folders.begin());
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each identifier of `text` that is followed by an opening parenthesis, with what stands right
// before it.
struct CallSite {
    std::string name, before;
};
std::vector<CallSite> call_sites(const std::string& text) {
    std::vector<CallSite> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!word_char(text[i]) || (i > 0 && word_char(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && word_char(text[end])) ++end;
        std::size_t next = text.find_first_not_of(" \t\n", end);
        if (next != std::string::npos && text[next] == '(')
            out.push_back(
                {text.substr(i, end - i), text.substr(i >= 12 ? i - 12 : 0, i >= 12 ? 12 : i)});
        i = end;
    }
    return out;
}

bool ends_with(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each operation's lowest folder among those that define it.
std::map<std::string, std::size_t> defining_levels(const std::vector<SourceFile>& files) {
    std::map<std::string, std::size_t> lowest;
    for (const SourceFile& f : files)
        for (const CallSite& c : call_sites(f.text)) {
            if (!ends_with(c.before, "MainScript::")) continue;
            auto [it, fresh] = lowest.emplace(c.name, level(f.folder));
            if (!fresh) it->second = std::min(it->second, level(f.folder));
        }
    return lowest;
}

// The operations a file calls: plain calls inside the controller's own operations and calls on a
// controller named `ms`; a name after `::`, `.` or `->` of anything else is another type's.
std::vector<std::string> calls_in(const std::string& text) {
    std::vector<std::string> out;
    for (const CallSite& c : call_sites(text)) {
        const bool on_controller = ends_with(c.before, "ms.") || ends_with(c.before, "ms->") ||
                                   ends_with(c.before, "this->");
        const bool qualified =
            ends_with(c.before, ":") || ends_with(c.before, ".") || ends_with(c.before, "->");
        if (on_controller || !qualified) out.push_back(c.name);
    }
    return out;
}

TEST(Layering, ControllerOperationsCallOnlyDownwards) {
    const std::vector<SourceFile> files = controller_sources();
    const std::map<std::string, std::size_t> defined = defining_levels(files);
    std::vector<std::string> problems;
    for (const SourceFile& f : files)
        for (const std::string& name : calls_in(f.text)) {
            auto it = defined.find(name);
            if (it != defined.end() && it->second > level(f.folder))
                problems.push_back(f.folder + "/" + f.name + " calls " + name + " of " +
                                   controller_folders[it->second] + "/");
        }
    std::ostringstream s;
    for (const std::string& p : std::set<std::string>(problems.begin(), problems.end()))
        s << p << "\n";
    EXPECT_TRUE(problems.empty()) << s.str();
}

} // namespace
