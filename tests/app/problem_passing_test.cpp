// A problem passed in from a picked file or a link, and on as a link, where the platform offers
// it: a link's problem waits for the disclaimer, a bad one is refused like a bad file, and the
// link holds the problem in hand, which opens as the same problem.
#include "platform/problem_passing.h"
#include "shell/help_panel.h"
#include "support/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

class ProblemPassed : public AppFixture {
  protected:
    std::shared_ptr<RecordingProblemPassing> passing = std::make_shared<RecordingProblemPassing>();
    void SetUp() override {
        scene.set_problem_passing(passing);
        start_app();
    }
    std::string help_text() { return ui::text_of(*ms->help()->helptext); }
    bool disclaimer_up() { return ms->disclaimer_popup->active_self(); }

    /// A problem other than the default, as a file's text, with the default back in hand.
    std::string another_problem() {
        ms->choose_material("steelbutton");
        ms->inputlength("2.5");
        add_force("BSmidden", "3", "KN", "Upwards", "1.2", "m");
        const std::string text = ms->problem_text();
        ms->aluminiumbutton();
        ms->inputlength("0.4");
        for (Object* s : ms->containersubmenuBS->children()) ms->DestroyThisGameObject(s);
        seconds(0.1f);
        return text;
    }
};

TEST_F(ProblemPassed, ALinksProblemOpensOnceTheDisclaimerIsConfirmed) {
    const std::string text = another_problem(), in_hand = ms->problem_text();
    ASSERT_TRUE(disclaimer_up());
    ms->open_passed_problem({"the link", text, ""});
    EXPECT_EQ(ms->problem_text(), in_hand) << "nothing opens under the disclaimer";
    ui::click(*scene.find_any("Button_disclaimer_confirm"));
    EXPECT_FALSE(disclaimer_up());
    EXPECT_EQ(ms->problem_text(), text);
    EXPECT_FALSE(ms->problem_waiting.has_value());
}

TEST_F(ProblemPassed, ABadLinkOrFileIsRefusedWithTheDefaultProblemInHand) {
    const std::string in_hand = ms->problem_text();
    std::string newer = another_problem();
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    const struct {
        MainScript::PassedProblem passed;
        const char* message;
    } cases[] = {
        {{"the link", "", "the link is cut short"}, "the link: the link is cut short"},
        {{"the link", "{\"format\": 3", ""}, "the link: not JSON"},
        {{"beam.trelvane.json", newer, ""},
         "beam.trelvane.json: version 2 is newer than this app reads (1)"},
    };
    ms->readdisclaimerbtn();
    for (const auto& c : cases) {
        ms->close_help();
        ms->open_passed_problem(c.passed);
        EXPECT_EQ(help_header(), "Problem not opened") << c.message;
        EXPECT_NE(help_text().find(c.message), std::string::npos) << help_text();
        EXPECT_EQ(ms->problem_text(), in_hand) << c.message;
    }
}

TEST_F(ProblemPassed, AFilePickedOnTheOpenPageOpensAndClosesIt) {
    const std::string text = another_problem();
    ms->readdisclaimerbtn();
    ms->openproblembtn();
    ui::click(*scene.find_any("Button_open_problem_file"));
    EXPECT_EQ(passing->picks, 1);
    ms->open_passed_problem({"beam.trelvane.json", text, ""});
    EXPECT_EQ(ms->problem_text(), text);
    EXPECT_FALSE(ms->canvasopenproblem->active_self());
}

TEST_F(ProblemPassed, ShareHandsOnTheProblemInHandOnOneLine) {
    const std::string text = another_problem();
    std::string fault;
    ASSERT_TRUE(ms->open_problem_text(text, &fault)) << fault;
    ms->readdisclaimerbtn();
    ms->mainmenubtn();
    seconds(0.6f);
    ui::click(*scene.find_any("Button_share_problem"));
    ASSERT_EQ(passing->shared.size(), 1u);
    const std::string& link_text = passing->shared[0];
    EXPECT_EQ(link_text.find('\n'), std::string::npos);
    EXPECT_LT(link_text.size(), text.size());
    ms->aluminiumbutton();
    ms->open_passed_problem({"the link", link_text, ""});
    EXPECT_EQ(ms->problem_text(), text);

    ms->problem_link_handed_on("");
    EXPECT_EQ(help_header(), "Link copied");
    ms->problem_link_handed_on("Write permission denied.");
    EXPECT_EQ(help_header(), "Link not copied");
    EXPECT_NE(help_text().find("Write permission denied."), std::string::npos);
}

// Without a platform that passes problems (the desktop), neither control is there.
TEST_F(AppFixture, WithoutPassingThereIsNoShareNorFilePicker) {
    EXPECT_EQ(scene.find_any("Button_share_problem"), nullptr);
    EXPECT_EQ(scene.find_any("Button_open_problem_file"), nullptr);
    EXPECT_NE(scene.find_any("Button_open_problem"), nullptr);
}

} // namespace
} // namespace tv
