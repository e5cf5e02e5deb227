// The front view's backdrop: every material's section reads on it at 3 to 1, from the colours
// the scene really gives the wall, its backing and the section.
#include "../support/app_fixture.h"
#include "render/front_backdrop.h"
#include "screens/material_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

class FrontBackdropTest : public testing::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ui::click(*scene.find("Button_disclaimer_confirm"));
        ms->easyberekenpaginabutton();
        seconds(1);
        ms->arrowbtn(3); // the dimensions, seen from the front
        seconds(1);
        ASSERT_TRUE(ms->Cameraort->active_in_hierarchy());
    }

    // What a drawn part shows on a face turned to the front camera: its vertex colours where
    // the camera looks (their mean: the middle of a gradient) times its own colour, shaded.
    static Color shown(const Object& part) {
        const Renderer& r = *part.renderer;
        Color c = r.color();
        if (r.mesh && !r.mesh->colors.empty()) {
            Color sum{0, 0, 0, 0};
            for (Color v : r.mesh->colors)
                sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b, sum.a + v.a};
            const auto n = static_cast<float>(r.mesh->colors.size());
            c = {c.r * sum.r / n, c.g * sum.g / n, c.b * sum.b / n, c.a * sum.a / n};
        }
        return front_face_colour(c, r.material ? r.material->shading : Shading::Lit);
    }

    // The contrast of the section, as the current look draws it, with the wall around it.
    float section_contrast() {
        frames(2); // the wall's gradient follows in its next frame
        Object* wall = ms->arparent->find_descendant("Front_view_wall", false);
        EXPECT_TRUE(wall && wall->active_in_hierarchy());
        if (!wall) return 0;
        const Color w = shown(*wall);
        const Object* piece = nullptr;
        for (Object* o : ms->undeformedbeam->self_and_descendants())
            if (!piece && o->renderer) piece = o;
        EXPECT_TRUE(piece);
        if (!piece) return 0;
        Color section = shown(*piece);
        if (section.a < 1) {
            // Blended over whatever stands right behind it in the front view.
            Color under = w;
            for (Object* o : ms->arparent->descendants(true))
                if (o != wall && o->renderer && o->active_in_hierarchy()) under = shown(*o);
            section = lerp(under, section, section.a);
        }
        return contrast_ratio(section, w);
    }
};

TEST_F(FrontBackdropTest, EveryMaterialsSectionReadsOnTheFrontView) {
    for (const MaterialEntry& m : material_catalogue()) {
        SCOPED_TRACE(std::string(m.label));
        ms->choose_material(m.operation);
        EXPECT_GE(section_contrast(), front_backdrop_contrast);
    }
    // A custom material has the plain metal look, white.
    fill_new_material("Oak", "12", "40", "750");
    ms->savenewmaterialbtn();
    ms->chosenmaterialnumber(0);
    ms->arrowbtn(3);
    seconds(1);
    SCOPED_TRACE("custom");
    EXPECT_GE(section_contrast(), front_backdrop_contrast);
}

} // namespace
} // namespace tv
