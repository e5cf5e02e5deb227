// The material in force is marked wherever materials are chosen, a material saved just now is
// chosen and scrolled into view, and the material page's Done returns to the mode it came from.
#include "support/app_fixture.h"

#include "platform/pointer.h"
#include "scene/build_helpers.h"

#include <string>

namespace tv {
namespace {

using testing::AppFixture;

// Plays a user's path through the app, from the logo and disclaimer to the main menu, then changes
// the material by a bound operation, a filled form or the material page. Each test starts with
// open_wizard, because the later steps need the disclaimer gone. Results are read back from the
// scene, as the colour of a button's ring or the canvas that is active, and from the script's own
// fields.
class MaterialChoice : public AppFixture {
  protected:
    /// Whether the button named `name` under `grid` carries the mark of the material in force.
    bool marked(const char* grid, const std::string& name) {
        // A missing grid, button or ring counts as unmarked, so a false answer alone does not show
        // that the button exists.
        Object* g = scene.find(grid);
        Object* b = g ? g->find_child(name) : nullptr;
        Object* ring = b ? b->find_child("Swatch_ring") : nullptr;
        return ring && ring->widget->color == build::accent;
    }
    void open_wizard() {
        seconds(3.6f); // the logo
        ui::click(*scene.find("Button_disclaimer_confirm"));
        ms->mainmenubtn();
        seconds(1);
    }
};

TEST_F(MaterialChoice, TheMaterialInForceIsMarkedInBothGrids) {
    open_wizard();
    frames(1);
    ms->arrowbtn(1);
    seconds(1);
    EXPECT_TRUE(marked("parentmaterialbuttons", "Button_aluminium")) << "aluminium at start";
    ms->toemodpaginabutton();
    frames(1);
    for (const char* grid : {"parentmaterialbuttons", "Grid_page_materials"}) {
        SCOPED_TRACE(grid);
        // The two grids name their buttons differently: steel is Button_steel in the first and
        // Button_page_steel on the page.
        const std::string prefix =
            std::string(grid) == "parentmaterialbuttons" ? "Button_" : "Button_page_";
        EXPECT_TRUE(marked(grid, prefix + "aluminium")) << "aluminium at start";
        EXPECT_FALSE(marked(grid, prefix + "steel"));
    }
    // One choice must move the mark in both grids; the frame after it runs before the rings are
    // read.
    scene.bindings().call("steelbutton", {});
    frames(1);
    EXPECT_TRUE(marked("parentmaterialbuttons", "Button_steel"));
    EXPECT_FALSE(marked("parentmaterialbuttons", "Button_aluminium"));
    EXPECT_TRUE(marked("Grid_page_materials", "Button_page_steel"));
}

TEST_F(MaterialChoice, ASavedMaterialIsChosenAndScrolledIntoView) {
    open_wizard();
    ms->arrowbtn(1);
    seconds(1);
    ms->newmaterialbtn();
    const char* values[][2] = {{"InputField_name", "Oak"},
                               {"InputField_emod", "12"},
                               {"InputField_yield", "40"},
                               {"InputField_density", "750"}};
    for (auto& v : values) {
        Object& f = *scene.find(v[0]);
        ui::set_focus(f, true);
        ui::submit_text(f, v[1]);
    }
    ui::click(*scene.find("Button_new_material_save"));
    frames(2);
    // The first saved material gets number 0, and its button is named "0" after that number, not
    // "Oak".
    EXPECT_EQ(ms->chosennewmaterialnumber, 0);
    EXPECT_EQ(ms->material_name, "Oak");
    EXPECT_TRUE(marked("parentmaterialbuttons", "0"));
    EXPECT_FALSE(marked("parentmaterialbuttons", "Button_aluminium"));
    // In view: a finger at its centre reaches it.
    Object& oak = *ms->parentmaterialbuttons->find_child("0");
    const Vec3 c = oak.position();
    // Were the button scrolled out of view or covered, this would return another control or null,
    // hence the null check in the message.
    Object* hit = ui::control_at(scene, {c.x, c.y});
    EXPECT_EQ(hit, &oak) << (hit ? hit->name() : "nothing") << " at " << c.x << ", " << c.y;
}

TEST_F(MaterialChoice, DoneReturnsToTheModeThePageWasOpenedFrom) {
    open_wizard();
    ms->toemodpaginabutton();
    ui::click(*scene.find("Button_materials_done"));
    EXPECT_TRUE(ms->canvaseasymode->active_self());
    EXPECT_FALSE(ms->canvasberekening->active_self());
    EXPECT_FALSE(ms->canvasemodkeuze->active_self());

    // The second round starts from the other mode, so a return target left over from the first
    // would fail here.
    ms->berekenpaginabutton();
    ms->toemodpaginabutton();
    ui::click(*scene.find("Button_materials_done"));
    EXPECT_TRUE(ms->canvasberekening->active_self());
    EXPECT_FALSE(ms->canvaseasymode->active_self());
    EXPECT_FALSE(ms->canvasemodkeuze->active_self());
}

} // namespace
} // namespace tv
