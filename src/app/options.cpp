#include "app/options.h"

#include "platform/numbers.h"
#include "platform/utf8.h"

#include <functional>

namespace tv {

std::string usage_text() {
    return "usage: trelvane [--size WxH] [--prefs FILE]\n"
           "       trelvane --headless [--script FILE] [--dump FILE.json] [--dump-children "
           "NAME]...\n"
           "                [--frames N | --seconds S] [--screenshot FILE.png] [--seed S]\n"
           "                [--export FILE.csv] [--problem FILE]\n"
           "                [--size WxH] [--prefs FILE] [--quiet]\n"
           "       trelvane --headless --exercise N [--seed S] [--exercise-log FILE]\n"
           "\n"
           "Without --headless Trelvane opens its window; with no display it runs headless\n"
           "and writes a picture of the first screen to trelvane.png.\n";
}

namespace {

// Caps that hold before anything runs: a picture of 4096 x 4096 takes a few hundred megabytes,
// a million frames a few minutes of CPU, and an hour of app time is far beyond any test.
constexpr long long largest_side = 4096;
constexpr long long most_frames = 1'000'000;
constexpr int most_seconds = 3600;

/// Reads an option's value into the options; returns an error text, empty when it was taken.
using ReadValue = std::function<std::string(Options&, const std::string&)>;

/// One option of the command line: a flag when `read` is empty, else an option with a value.
struct OptionRow {
    const char* name;
    // Null for an option with a value. parse_options tests this pointer and otherwise calls
    // `read`, so a row must fill one of the two.
    void (*set_flag)(Options&);
    ReadValue read;
};

// Makes the reader for a plain text option from a pointer to its member. It accepts any text, the
// empty one included, and a repeated option replaces the earlier value.
ReadValue text(std::optional<std::string> Options::*field) {
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}

/// A whole number from `low` to `high`, or an error naming what the option takes.
// long long: the bounds must not depend on the width of long, which is 32 bits in the browser.
std::optional<long long> whole(const std::string& v, long long low, long long high) {
    auto n = parse_int(v);
    // Both bounds are allowed values: with 64 to 8192, 64 passes and 63 does not.
    if (!n || *n < low || *n > high) return std::nullopt;
    return *n;
}

std::string read_size(Options& o, const std::string& v) {
    auto x = v.find('x');
    auto w = x == std::string::npos ? std::nullopt : whole(v.substr(0, x), 64, largest_side);
    auto h = x == std::string::npos ? std::nullopt : whole(v.substr(x + 1), 64, largest_side);
    if (!w || !h)
        return "--size takes WIDTHxHEIGHT in pixels (64 to " + std::to_string(largest_side) +
               "), got " + shortened(v);
    o.width = static_cast<int>(*w);
    o.height = static_cast<int>(*h);
    return {};
}

const OptionRow option_table[] = {
    {"--headless", [](Options& o) { o.headless = true; }, {}},
    {"--quiet", [](Options& o) { o.quiet = true; }, {}},
    {"--help", [](Options& o) { o.help = true; }, {}},
    {"-h", [](Options& o) { o.help = true; }, {}},
    {"--script", nullptr, text(&Options::script)},
    {"--dump", nullptr, text(&Options::dump)},
    {"--screenshot", nullptr, text(&Options::screenshot)},
    {"--export", nullptr, text(&Options::export_csv)},
    {"--problem", nullptr, text(&Options::problem)},
    {"--prefs", nullptr, text(&Options::prefs)},
    {"--exercise-log", nullptr, text(&Options::exercise_log)},
    {"--dump-children", nullptr,
     [](Options& o, const std::string& v) {
         o.dump_children.push_back(v);
         return std::string();
     }},
    {"--frames", nullptr,
     [](Options& o, const std::string& v) {
         auto n = whole(v, 0, most_frames);
         if (!n)
             return "--frames takes a whole number of frames from 0 to " +
                    std::to_string(most_frames) + ", got " + shortened(v);
         o.frames = static_cast<int>(*n);
         return std::string();
     }},
    {"--seconds", nullptr,
     [](Options& o, const std::string& v) {
         auto s = parse_number(v);
         if (!s || *s < 0 || *s > most_seconds)
             return "--seconds takes 0 to " + std::to_string(most_seconds) + ", got " +
                    shortened(v);
         o.seconds = *s;
         return std::string();
     }},
    {"--seed", nullptr,
     [](Options& o, const std::string& v) {
         auto s = whole(v, 0, 4294967295LL);
         if (!s) return "--seed takes a whole number, got " + shortened(v);
         o.seed = static_cast<unsigned>(*s);
         return std::string();
     }},
    {"--exercise", nullptr,
     [](Options& o, const std::string& v) {
         auto n = whole(v, 0, 1LL << 40);
         if (!n) return "--exercise takes a number of events, got " + shortened(v);
         o.exercise = static_cast<long>(*n);
         return std::string();
     }},
    {"--size", nullptr, read_size},
};

// Matches the whole argument, so "--size=540x960" is unknown: a value must be an argument of its
// own.
const OptionRow* find_option(const std::string& name) {
    for (const OptionRow& row : option_table)
        if (name == row.name) return &row;
    return nullptr;
}

/// Options that cannot go together, checked once every argument is read.
std::string check_combinations(const Options& o) {
    // Tests whether the options were given, not their values, so --frames 0 still excludes
    // --seconds.
    if (o.frames && o.seconds) return "give --frames or --seconds, not both";
    if (o.exercise && o.script) return "give --exercise or --script, not both";
    return {};
}

} // namespace

OptionsResult parse_options(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const OptionRow* row = find_option(args[i]);
        if (!row)
            r.error = "unknown option " + shortened(args[i]);
        else if (row->set_flag)
            row->set_flag(o);
        else if (i + 1 >= args.size())
            r.error = args[i] + " needs a value";
        else
            r.error = row->read(o, args[++i]);
    }
    if (r.error.empty()) r.error = check_combinations(o);
    if (o.exercise) o.headless = true;
    return r;
}

} // namespace tv
