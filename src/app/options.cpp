#include "app/options.h"

#include "platform/numbers.h"

namespace tv {

std::string usage_text() {
    return "usage: trelvane [--size WxH] [--prefs FILE]\n"
           "       trelvane --headless [--script FILE] [--dump FILE.json] [--dump-children NAME]...\n"
           "                [--frames N | --seconds S] [--screenshot FILE.png] [--export "
           "FILE.csv]\n"
           "                [--seed S]\n"
           "                [--size WxH] [--prefs FILE] [--quiet]\n"
           "       trelvane --headless --exercise N [--seed S] [--exercise-log FILE]\n"
           "\n"
           "Without --headless Trelvane opens its window; with no display it runs headless\n"
           "and writes a picture of the first screen to trelvane.png.\n";
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    auto value = [&](std::size_t& i) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            r.error = args[i] + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (auto v = value(i)) o.script = *v; }
        else if (a == "--dump") { if (auto v = value(i)) o.dump = *v; }
        else if (a == "--dump-children") { if (auto v = value(i)) o.dump_children.push_back(*v); }
        else if (a == "--screenshot") { if (auto v = value(i)) o.screenshot = *v; }
        else if (a == "--prefs") { if (auto v = value(i)) o.prefs = *v; }
        else if (a == "--exercise-log") { if (auto v = value(i)) o.exercise_log = *v; }
        else if (a == "--frames") {
            if (auto v = value(i)) {
                auto n = parse_int(*v);
                if (!n || *n < 0) r.error = "--frames takes a whole number of frames, got " + *v;
                else o.frames = *n;
        } else if (a == "--export") {
            if (auto v = value(i)) o.export_csv = *v;
            }
        } else if (a == "--seconds") {
            if (auto v = value(i)) {
                auto s = parse_number(*v);
                if (!s || *s < 0 || *s > 86400) r.error = "--seconds takes 0 to 86400, got " + *v;
                else o.seconds = *s;
            }
        } else if (a == "--seed") {
            if (auto v = value(i)) {
                auto s = parse_int(*v);
                if (!s || *s < 0) r.error = "--seed takes a whole number, got " + *v;
                else o.seed = static_cast<unsigned>(*s);
            }
        } else if (a == "--exercise") {
            if (auto v = value(i)) {
                auto n = parse_int(*v);
                if (!n || *n < 0) r.error = "--exercise takes a number of events, got " + *v;
                else o.exercise = *n;
            }
        } else if (a == "--size") {
            if (auto v = value(i)) {
                auto x = v->find('x');
                auto w = x == std::string::npos ? std::nullopt : parse_int(v->substr(0, x));
                auto h = x == std::string::npos ? std::nullopt : parse_int(v->substr(x + 1));
                if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
                    r.error = "--size takes WIDTHxHEIGHT in pixels (64 to 8192), got " + *v;
                else o.width = *w, o.height = *h;
            }
        } else {
            r.error = "unknown option " + a;
        }
    }
    if (r.error.empty() && o.frames && o.seconds) r.error = "give --frames or --seconds, not both";
    if (r.error.empty() && o.exercise && o.script) r.error = "give --exercise or --script, not both";
    if (o.exercise) o.headless = true;
    return r;
}

} // namespace tv
