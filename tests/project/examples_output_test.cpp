// The example scripts write their dumps, exports and pictures into the folder they are run from,
// which is usually the checkout's root: what they write must be ignored there, or it ends up in a
// commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Whether one line of .gitignore ignores `name` written at the root (only the forms this
// checkout uses: "/name", "name" and "*.ext"; a "!" line is never what ignores it).
bool ignores(const std::string& pattern, const std::string& name) {
    if (pattern.empty() || pattern[0] == '#' || pattern[0] == '!') return false;
    if (pattern == name || pattern == "/" + name) return true;
    if (pattern.rfind("*.", 0) == 0 && pattern.find('/') == std::string::npos) {
        const std::string ext = pattern.substr(1);
        return name.size() > ext.size() &&
               name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
    }
    return false;
}

TEST(ExampleScripts, WhatTheyWriteIsIgnored) {
    const fs::path root = fs::path(TRELVANE_SOURCE_DIR);
    std::vector<std::string> patterns;
    {
        std::ifstream in(root / ".gitignore");
        ASSERT_TRUE(in) << "no .gitignore at the root";
        for (std::string line; std::getline(in, line);) patterns.push_back(line);
    }
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(root / "examples")) {
        if (entry.path().extension() != ".script") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string verb, file;
            words >> verb >> file;
            if ((verb == "dump" || verb == "export" || verb == "screenshot") && !file.empty())
                written.push_back(entry.path().filename().string() + ": " + file);
        }
    }
    ASSERT_FALSE(written.empty()) << "the examples were expected to write something";
    for (const std::string& w : written) {
        const std::string file = w.substr(w.find(": ") + 2);
        bool ignored = false;
        for (const std::string& p : patterns) ignored = ignored || ignores(p, file);
        EXPECT_TRUE(ignored) << w << " is not ignored by .gitignore";
    }
}

} // namespace
