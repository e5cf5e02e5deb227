// The scene engine's definitions are where a newcomer looks for them: in the source named after
// the header that declares them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
