// The command line of the trelvane program.
//
// Owns: parsing arguments into options, with a clear message for anything it cannot use.
// Must not touch: what the options do (main.cpp and the drivers).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

struct Options {
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> dump;
    std::vector<std::string> dump_children;
    std::optional<std::string> screenshot;
    std::optional<std::string> export_csv; ///< the results table, written when the run ends
    std::optional<std::string> problem;    ///< a problem file opened before the script runs
    std::optional<int> frames;
    std::optional<float> seconds;
    int width = 540;
    int height = 960;
    std::optional<std::string> prefs;
    std::optional<unsigned> seed;
    std::optional<long> exercise;
    std::optional<std::string> exercise_log;
    bool quiet = false;
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error; ///< empty when the arguments were understood
};

OptionsResult parse_options(const std::vector<std::string>& args);
std::string usage_text();

} // namespace tv
