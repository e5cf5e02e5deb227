// Every text of every page as drawn with the real fonts on a 360 dp phone (1080 x 1920 pixels,
// one pixel per reference pixel): each fits its widget, with no word broken across lines and
// no more lines than the widget's height holds; a field's value on one line.
#include "desktop_support.h"
#include "support/app_fixture.h"

#include <string>

namespace tv::desktop {
namespace {

using namespace tv::desktop::testing;

class PageText : public tv::testing::AppFixture {
  protected:
    std::unique_ptr<FrontendParts> gl;
    std::string why;

    void SetUp() override {
        gl = FrontendParts::offscreen(1080, 1920, &why);
        if (!gl) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        start_app({1080, 1920});
    }

    /// Lets the page settle, then names every text on the screen that does not fit.
    void check(const std::string& where) {
        seconds(1.2f);
        run_frames(*gl, scene, 3);
        std::string crowded;
        for (const Object* o : gl->frontend->crowded_texts()) {
            auto r = gl->frontend->drawn_rect(*o);
            if (!r || (*r)[0] < 0 || (*r)[1] < 0 || (*r)[0] + (*r)[2] > 1081 ||
                (*r)[1] + (*r)[3] > 1921)
                continue;
            crowded += " " + o->name() + " \"" + o->widget->text + "\"";
        }
        EXPECT_EQ(crowded, "") << "texts that do not fit on the " << where;
    }
};

TEST_F(PageText, EveryTextFitsItsWidget) {
    seconds(3.6f); // the logo
    check("disclaimer");
    ms->readdisclaimerbtn();
    check("main menu");
    ms->mainmenubtn();
    for (int screen = 0; screen < static_cast<int>(ms->swipescreens.size()); ++screen) {
        ms->arrowbtn(screen);
        if (screen == 3) {
            ms->Ishapebutton();
            check("I-section dimensions screen");
            ms->rhshapebutton();
        }
        if (screen == 5)
            for (const char* op : {"BSstandaard", "BSmidden", "BSuniformforce"})
                scene.bindings().call(op, {});
        check("wizard screen " + std::to_string(screen));
    }
    ms->berekenpaginabutton();
    check("engineering page");
    ms->toemodpaginabutton();
    check("materials page");
    ms->berekenpaginabutton();
    ms->newforce();
    check("new force page");
    ms->cancelnewforce();
    ms->newmaterialbtn();
    check("new material form");
    ms->cancelnewmaterial();
    ms->btnsettings();
    check("settings");
    ms->openlearnmore();
    check("learn more page");
    ms->closelearnmore();
    ms->btnclosesettings();
    ms->easyberekenpaginabutton();
    ms->btnfreecamera();
    check("free camera");
}

// The pages that show numbers, with real results in them: the longest texts appear only then.
TEST_F(PageText, EveryResultTextFitsItsWidget) {
    seconds(3.6f);
    ms->readdisclaimerbtn();
    ms->berekenpaginabutton();
    scene.bindings().call("steelbutton", {}); // its E is the longest to show
    add_force("BSstandaard", "250", "N", "Downwards");
    add_force("BSmidden", "1.5", "KN", "To the right", "30", "cm");
    add_force("BSuniformforce", "40", "Kg", "Upwards");
    calculate_engineering_and_wait();
    check("engineering page with a result");
    ms->summarybutton();
    check("engineering page with the summary's details");
    ms->diagramsbutton();
    check("diagrams page");
    ms->closediagramsbutton();
    ms->easyberekenpaginabutton();
    for (int screen = 0; screen < static_cast<int>(ms->swipescreens.size()); ++screen)
        ms->arrowbtn(screen);
    calculate_and_wait();
    check("results screen");
    ms->dsyield();
    seconds(0.6f);
    check("results screen in the yield view");
    ms->diagramsbutton();
    check("diagrams page from the results");
}

} // namespace
} // namespace tv::desktop
