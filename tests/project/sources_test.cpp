// The scene engine's definitions are where a newcomer looks for them: in the source named after
// the header that declares them.
#include <gtest/gtest.h>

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

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The types a header declares at its top level ("class Name {", "struct Name : ..."), not
// those it only names ahead ("class Name;").
std::vector<std::string> declared_types(const fs::path& header) {
    std::vector<std::string> out;
    std::ifstream in(header);
    for (std::string line; std::getline(in, line);) {
        for (const std::string keyword : {"class ", "struct "}) {
            if (line.rfind(keyword, 0) != 0 || line.find(';') != std::string::npos) continue;
            std::size_t end = keyword.size();
            while (end < line.size() && word_char(line[end])) ++end;
            if (end > keyword.size())
                out.push_back(line.substr(keyword.size(), end - keyword.size()));
        }
    }
    return out;
}

// The types whose members `source` defines at its top level ("void Type::name(" at the start
// of a line).
std::set<std::string> defined_types(const fs::path& source) {
    std::set<std::string> out;
    std::ifstream in(source);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' ||
            line[0] == '/' || line[0] == '}')
            continue;
        for (std::size_t colons = line.find("::"); colons != std::string::npos;
             colons = line.find("::", colons + 2)) {
            std::size_t begin = colons;
            while (begin > 0 && word_char(line[begin - 1])) --begin;
            std::size_t end = colons + 2;
            if (end < line.size() && line[end] == '~') ++end;
            while (end < line.size() && word_char(line[end])) ++end;
            if (begin < colons && end < line.size() && line[end] == '(')
                out.insert(line.substr(begin, colons - begin));
        }
    }
    return out;
}

// A source's name without its target suffix: url_opener_web.cpp is url_opener's.
std::string stem_of(const fs::path& source) {
    std::string stem = source.stem().string();
    for (const std::string suffix : {"_web", "_native"})
        if (stem.size() > suffix.size() &&
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            stem.erase(stem.size() - suffix.size());
    return stem;
}

TEST(Sources, PlatformDefinitionsLiveInTheSourceNamedAfterTheirHeader) {
    const fs::path platform = fs::path(TRELVANE_SOURCE_DIR) / "src" / "platform";
    std::map<std::string, std::string> header_of; // type -> its header's stem
    std::set<std::string> source_stems;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(platform)) {
        if (entry.path().extension() == ".h")
            for (const std::string& type : declared_types(entry.path()))
                header_of[type] = entry.path().stem().string();
        if (entry.path().extension() == ".cpp") {
            sources.push_back(entry.path());
            source_stems.insert(stem_of(entry.path()));
        }
    }
    ASSERT_TRUE(header_of.count("Object") && header_of.count("Scene"))
        << "the platform headers were expected to declare Object and Scene";
    std::vector<std::string> problems;
    for (const fs::path& source : sources) {
        const std::string stem = stem_of(source);
        std::set<std::string> headers;
        for (const std::string& type : defined_types(source)) {
            auto it = header_of.find(type);
            if (it == header_of.end()) continue;
            headers.insert(it->second);
            if (it->second != stem && source_stems.count(it->second))
                problems.push_back(source.filename().string() + " defines " + type + " of " +
                                   it->second + ".h, which has a source of its own");
        }
        if (headers.size() > 1 && !headers.count(stem))
            problems.push_back(source.filename().string() +
                               " defines the types of several headers and is named after none");
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

} // namespace

namespace {

// The text of each section of the controller's header that a declaration finds its definition
// by: a section's banner (its [SECTION] line and the comment lines under it), or for the
// declarations before the first section, the comment above their group.
struct DeclaredOperation {
    std::string name, where;
};

std::vector<DeclaredOperation> controller_declarations() {
    std::ifstream in(fs::path(TRELVANE_SOURCE_DIR) / "src" / "model" / "main_script.h");
    std::vector<DeclaredOperation> out;
    std::string banner, comments;
    bool in_banner = false, in_class = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("class MainScript", 0) == 0) in_class = true;
        if (!in_class) continue;
        const std::size_t first = line.find_first_not_of(' ');
        const bool comment = first != std::string::npos && line.compare(first, 2, "//") == 0;
        if (comment && line.find("[SECTION]") != std::string::npos) {
            banner = line;
            in_banner = true;
            continue;
        }
        if (comment) {
            if (in_banner) banner += "\n" + line;
            comments += "\n" + line;
            continue;
        }
        in_banner = false;
        const std::size_t open = line.find('(');
        if (first != std::string::npos && open != std::string::npos && line[first] != '}' &&
            line.find('=') > open) {
            std::size_t end = open;
            while (end > 0 && line[end - 1] == ' ') --end;
            std::size_t begin = end;
            while (begin > 0 && word_char(line[begin - 1])) --begin;
            if (begin < end)
                out.push_back(
                    {line.substr(begin, end - begin), banner.empty() ? comments : banner});
        }
        // A comment speaks for the declarations under it up to the next blank line.
        if (first == std::string::npos) comments.clear();
    }
    return out;
}

TEST(Sources, EachControllerOperationIsFoundFromItsSection) {
    const fs::path src = fs::path(TRELVANE_SOURCE_DIR) / "src";
    std::map<std::string, std::set<std::string>> defined_in; // operation -> "folder/file.cpp"
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || !word_char(line[0])) continue;
            for (std::size_t at = line.find("MainScript::"); at != std::string::npos;
                 at = line.find("MainScript::", at + 1)) {
                std::size_t end = at + 12;
                while (end < line.size() && word_char(line[end])) ++end;
                if (end < line.size() && line[end] == '(')
                    defined_in[line.substr(at + 12, end - at - 12)].insert(file);
            }
        }
    }
    const std::vector<DeclaredOperation> declared = controller_declarations();
    ASSERT_GT(declared.size(), 100u) << "the controller's declarations were not read";
    std::set<std::string> problems;
    for (const DeclaredOperation& op : declared)
        for (const std::string& file : defined_in[op.name]) {
            fs::path header = src / file;
            header.replace_extension(".h");
            if (fs::exists(header) || op.where.find(file) != std::string::npos) continue;
            problems.insert(file + " defines " + op.name + " but has no header and is not named" +
                            " in its section of main_script.h");
        }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

} // namespace

namespace {

// The build gives a source to the browser only when its name ends in _web.cpp, to the native
// app only when it ends in _native.cpp, to both otherwise: what only one of them can compile
// or link must be named for it.
TEST(Sources, WhatOnlyOneTargetCanBuildIsNamedForIt) {
    const fs::path src = fs::path(TRELVANE_SOURCE_DIR) / "src";
    // The browser's own calls, and POSIX process calls the browser's library cannot link.
    const std::string web_only[] = {"<emscripten", "EM_JS(", "EMSCRIPTEN_KEEPALIVE"};
    const std::string native_only[] = {"<spawn.h>", "<sys/wait.h>"};
    auto ends_with = [](const std::string& s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::vector<std::string> problems;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (const std::string& mark : web_only)
            if (body.find(mark) != std::string::npos && !ends_with(file, "_web.cpp")) {
                problems.push_back(file + " uses " + mark + " but is not named *_web.cpp");
                break;
            }
        for (const std::string& mark : native_only)
            if (body.find(mark) != std::string::npos && !ends_with(file, "_native.cpp")) {
                problems.push_back(file + " uses " + mark + " but is not named *_native.cpp");
                break;
            }
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

} // namespace
