/*
 * Runs tables of command lines through tv::parse_options and checks both parts of what it returns,
 * the options and the error text. Accepted lines must leave the error empty and pass a check of
 * their own. Refused lines must give an error that begins with the expected words. The last test
 * builds its argument lists directly, because it needs one argument of many megabytes.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on whitespace only, with no quoting, so no argument in the tables can contain a space. An
// empty line gives no words at all, which is how the first good case reaches the defaults.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Options, GoodCommandLines) {
    struct Case {
        const char* line;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*check)(const tv::Options&);
    };
    // 4096x4096, 1000000 frames and 3600 seconds sit exactly on the upper limits, whose refused
    // neighbours are in the next test. The --exercise case never passes --headless, yet expects it
    // to be set.
    const Case cases[] = {
        {"", [](const tv::Options& o) { return !o.headless && o.width == 540 && o.height == 960; }},
        {"--headless --script a.script --dump d.json --dump-children parentsim --dump-children x",
         [](const tv::Options& o) {
             return o.headless && o.script == "a.script" && o.dump == "d.json" &&
                    o.dump_children == std::vector<std::string>{"parentsim", "x"};
         }},
        {"--frames 0", [](const tv::Options& o) { return o.frames == 0; }},
        {"--seconds 2.5", [](const tv::Options& o) { return o.seconds == 2.5f; }},
        {"--size 64x64", [](const tv::Options& o) { return o.width == 64 && o.height == 64; }},
        {"--size 4096x4096",
         [](const tv::Options& o) { return o.width == 4096 && o.height == 4096; }},
        {"--frames 1000000", [](const tv::Options& o) { return o.frames == 1000000; }},
        {"--seconds 3600", [](const tv::Options& o) { return o.seconds == 3600.0f; }},
        {"--exercise 10 --seed 3",
         [](const tv::Options& o) { return o.headless && o.exercise == 10 && o.seed == 3u; }},
        {"--prefs p --screenshot s.png --quiet",
         [](const tv::Options& o) { return o.prefs == "p" && o.screenshot == "s.png" && o.quiet; }},
        {"-h", [](const tv::Options& o) { return o.help; }},
    };
    for (const Case& c : cases) {
        auto r = tv::parse_options(words(c.line));
        EXPECT_EQ(r.error, "") << c.line;
        EXPECT_TRUE(c.check(r.options)) << c.line;
    }
}

TEST(Options, BadCommandLinesSayWhy) {
    struct Case {
        const char* line;
        const char* error_starts;
    };
    // Limits are probed one step outside: 63 and 4097 pixels, 1000001 frames, 3601 seconds.
    const Case cases[] = {
        {"--frames -1", "--frames takes"},
        {"--frames ten", "--frames takes"},
        {"--seconds -1", "--seconds takes"},
        {"--seconds 3601", "--seconds takes"},
        {"--frames 1000001", "--frames takes a whole number of frames from 0 to 1000000"},
        {"--frames 1073741824", "--frames takes"},
        {"--seed -4", "--seed takes"},
        {"--exercise -1", "--exercise takes"},
        {"--size 4097x100", "--size takes WIDTHxHEIGHT in pixels (64 to 4096)"},
        {"--size 100x4097", "--size takes"},
        {"--size 8192x8192", "--size takes"},
        {"--size 63x100", "--size takes"},
        {"--size 100", "--size takes"},
        {"--size x", "--size takes"},
        {"--script", "--script needs a value"},
        {"--headless --dump", "--dump needs a value"},
        {"--bogus", "unknown option --bogus"},
        {"--frames 2 --seconds 1", "give --frames or --seconds"},
        {"--exercise 5 --script a", "give --exercise or --script"},
    };
    for (const Case& c : cases) {
        auto r = tv::parse_options(words(c.line));
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test; any other text gives npos.
        EXPECT_EQ(r.error.rfind(c.error_starts, 0), 0u) << c.line << " gave: " << r.error;
    }
}

TEST(Options, AHugeArgumentIsEchoedCutShortWithItsSize) {
    // 15 << 20 is 15,728,640 bytes, so the expected "15.0 MB" counts a megabyte as 1,048,576
    // bytes.
    const std::string huge(15 << 20, 'x');
    // The huge text comes once as an unknown option and once as the value of --frames, since both
    // errors echo what was given.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{huge}, std::vector<std::string>{"--frames", huge}}) {
        const std::string error = tv::parse_options(args).error;
        EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
        EXPECT_NE(error.find("(15.0 MB)"), std::string::npos) << error.substr(0, 200);
    }
}

} // namespace
