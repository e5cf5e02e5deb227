// The action script: each verb's arguments as the grammar reads them, and the actions run on
// the whole app, where a touch or a drag must reach the widget under it like a finger does.
#include "app/script.h"
#include "platform/pointer.h"
#include "support/app_fixture.h"

namespace tv {
namespace {

struct ParseCase {
    const char* line;
    std::vector<std::string> args; ///< expected arguments; empty with `error` set
    const char* error = nullptr;   ///< a part of the expected message
};

TEST(ScriptGrammar, ReadsEachVerbAgainstItsRow) {
    const ParseCase cases[] = {
        {"type InputField_length \"a b\"", {"InputField_length", "a b"}},
        {"type InputField_length 7 5  ", {"InputField_length", "7 5"}},
        {"type InputField_length \"a\" b", {"InputField_length", "\"a\" b"}},
        {"type InputField_length", {"InputField_length"}},
        {"call inputlength 8", {"inputlength", "8"}},
        {"dump out.json parentsim parentweights", {"out.json", "parentsim", "parentweights"}},
        {"drag 1 2 3 4", {"1", "2", "3", "4"}},
        {"type", {}, "wrong number of arguments for type"},
        {"click a b", {}, "wrong number of arguments for click"},
        {"slide s x", {}, "slide needs a number, got \"x\""},
        {"toggle t maybe", {}, "toggle takes on or off"},
        {"drag 1 2 3 4 61", {}, "drag needs seconds from 0 to 60"},
        {"wait -1", {}, "wait needs seconds from 0 to 86400"},
        {"swipe sideways", {}, "swipe takes left, right, up or down"},
        {"key space", {}, "key takes escape"},
        {"hover 1 2", {}, "unknown action \"hover\""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScript p = parse_script(c.line);
        if (c.error) {
            ASSERT_TRUE(p.error.has_value());
            EXPECT_NE(p.error->message.find(c.error), std::string::npos) << p.error->message;
            EXPECT_EQ(p.error->line, 1);
        } else {
            ASSERT_FALSE(p.error.has_value()) << p.error->message;
            ASSERT_EQ(p.actions.size(), 1u);
            EXPECT_EQ(p.actions[0].args, c.args);
        }
    }
}

class ScriptRun : public testing::AppFixture, public ScriptDriver {
protected:
    void step_frames(int n) override { frames(n); }
    float frame_time() const override { return 1.0f / 60.0f; }
    bool dump(const std::string&, const std::vector<std::string>&, std::string*) override { return true; }
    bool screenshot(const std::string&, std::string*) override { return true; }

    void run(const std::string& text) {
        ParsedScript p = parse_script(text);
        auto e = run_script(p, scene, *this);
        ASSERT_FALSE(e.has_value()) << "line " << e->line << ": " << e->message;
    }
    /// Where a widget is drawn now, in the script's pixels.
    ui::PlacedWidget placed(const char* name) {
        for (const ui::PlacedWidget& p : ui::place_widgets(scene))
            if (p.object->name() == name) return p;
        ADD_FAILURE() << name << " is not on the screen";
        return {};
    }
    static std::string at(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

TEST_F(ScriptRun, CallHandsTextOperationsTheArgumentAsWritten) {
    run("call inputlength 8");
    EXPECT_FLOAT_EQ(ms->length, 8);
}

TEST_F(ScriptRun, TouchPressesTheButtonUnderIt) {
    seconds(3.6f);
    run("call readdisclaimerbtn");
    ASSERT_TRUE(ms->mainmenuoutbool);
    run("touch " + at(placed("Button_menu").center));
    EXPECT_FALSE(ms->mainmenuoutbool);
    // Empty screen under the finger presses nothing.
    run("wait 0.6\ntouch 2 2");
    EXPECT_FALSE(ms->mainmenuoutbool);
}

} // namespace
} // namespace tv
