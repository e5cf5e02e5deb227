// The scene's layout on the portrait canvas, tested where a user would notice a fault: pages
// inside the screen with controls a finger can hit and that do not cover each other, the press
// highlight behind the pressed material, the user's materials after the built-in ones, the one
// load list on whichever page is open, the colour key coming and going, and the lower part
// making way for the free camera.
#include "model/load_list.h"
#include "platform/pointer.h"
#include "scene/build_helpers.h"
#include "scene/layout.h"
#include "scene/layout_behaviours.h"
#include "shell/press_highlight.h"
#include "support/app_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tv {
namespace {

using testing::AppFixture;

/// A widget's rect in reference pixels of its canvas (1080 x 1920, y up).
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool overlaps(const Rect& o, float slack = 0.5f) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
    }
    bool inside(const Rect& o, float slack = 0.5f) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};

const Rect canvas_rect{0, 0, layout::canvas_size.x, layout::canvas_size.y};

/// The least a finger must find: 48 dp on a 360 dp phone.
float touch_size(const Object& control) {
    (void)control;
    return build::touch_min;
}

/// Canvas pixels per reference pixel of `o`'s canvas.
float root_scale(const Object& o) {
    const Object* root = &o;
    while (root->parent()) root = root->parent();
    return root->local_scale.y;
}

/// The canvas y of the screen's top edge, for `o`'s canvas.
float canvas_top(const Object& o) {
    const Object* root = &o;
    while (root->parent()) root = root->parent();
    return root->canvas ? root->canvas->top() : layout::canvas_size.y;
}

Rect rect_of(const Object& o) {
    const Object* root = &o;
    while (root->parent()) root = root->parent();
    const float s = root->local_scale.y;
    const Vec3 p = o.position(), off = root->local_position, ls = o.lossy_scale();
    const float cx = (p.x - off.x) / s, cy = (p.y - off.y) / s;
    const float hw = o.widget->size.x * std::abs(ls.x) / s * 0.5f;
    const float hh = o.widget->size.y * std::abs(ls.y) / s * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool is_control(const Widget& w) {
    return w.kind == WidgetKind::Button || w.kind == WidgetKind::InputField ||
           w.kind == WidgetKind::Dropdown || w.kind == WidgetKind::Slider ||
           w.kind == WidgetKind::Toggle;
}

class SceneLayout : public AppFixture {
  protected:
    /// The widgets that show: active, and not scrolled out of the area that holds them.
    std::vector<Object*> visible_widgets(Object& page) {
        std::vector<Object*> out;
        for (Object* o : page.self_and_descendants(true))
            if (o->widget && !o->widget->drawn_by_parent && o->active_in_hierarchy() &&
                !scrolled_out(*o))
                out.push_back(o);
        return out;
    }

    static bool scrolled_out(const Object& o) {
        const Rect r = shown_rect(o);
        return r.w() <= 0 || r.h() <= 0;
    }

    /// The part of `o` that shows: its rect clipped by the scroll areas that hold it.
    static Rect shown_rect(const Object& o) {
        Rect r = rect_of(o);
        for (const Object* a = o.parent(); a; a = a->parent())
            if (a->widget && a->widget->scrolls) {
                const Rect clip = rect_of(*a);
                r = {std::max(r.x0, clip.x0), std::max(r.y0, clip.y0), std::min(r.x1, clip.x1),
                     std::min(r.y1, clip.y1)};
            }
        return r;
    }

    /// Every widget of `page` within the canvas; every control at least a touch target (main
    /// buttons taller); no two controls over each other unless one holds the other. The full
    /// screen button that closes the main menu lies under the menu by design.
    void check_page(Object& page) { check_widgets(page, visible_widgets(page)); }

    /// The load list: the entries in view, which must also lie within the open list area.
    void check_load_list() {
        Object& list = *ms->containersubmenuBS;
        ListLayout* layout_of_list = list.parent()->get<ListLayout>();
        Object* area = layout_of_list->open_area();
        ASSERT_NE(area, nullptr);
        std::vector<Object*> in_view;
        for (Object* o : visible_widgets(list))
            if (rect_of(*o).overlaps(canvas_rect)) {
                in_view.push_back(o);
                EXPECT_TRUE(rect_of(*o).inside(rect_of(*area)))
                    << o->name() << " is out of its list";
            }
        check_widgets(list, in_view);
    }

    void check_widgets(Object& page, const std::vector<Object*>& widgets) {
        SCOPED_TRACE(page.name());
        std::vector<Object*> controls;
        for (Object* o : widgets) {
            const Rect r = rect_of(*o);
            EXPECT_TRUE(r.inside(canvas_rect)) << o->name() << " leaves the screen";
            const Widget& w = *o->widget;
            // The text a control draws for its label counts as the control's.
            for (Object* t : {o, w.text_label.get(), w.caption_label.get()})
                if (t && t->widget && (!t->widget->text.empty() || !t->widget->options.empty())) {
                    EXPECT_GE(t->widget->font_size * std::abs(t->lossy_scale().y) / root_scale(*t),
                              least_text_size - 0.01f)
                        << t->name() << " \"" << t->widget->text << "\" is too small to read";
                }
            if (!is_control(w) || !w.interactable || o == ms->invisiblequitmainmenubutton.get())
                continue;
            controls.push_back(o);
            EXPECT_GE(std::min(r.w(), r.h()), touch_size(*o) - 0.5f)
                << o->name() << " is too small to hit";
            if (w.kind == WidgetKind::Button && w.color == build::accent && !w.text.empty()) {
                EXPECT_GE(r.h(), build::main_button_h - 0.5f) << o->name() << " is a main button";
            }
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                Object *a = controls[i], *b = controls[j];
                if (a->is_descendant_of(*b) || b->is_descendant_of(*a)) continue;
                EXPECT_FALSE(shown_rect(*a).overlaps(shown_rect(*b)))
                    << a->name() << " covers " << b->name();
            }
    }

    void settle() { seconds(1.0f); }
};

TEST_F(SceneLayout, PagesFitTheScreenWithControlsAFingerCanHit) {
    // The disclaimer and the main menu are out at launch.
    check_page(*ms->disclaimer_popup);
    ui::click(*scene.find("Button_disclaimer_confirm"));
    check_page(*ms->canvasmainmenu);
    ui::click(*scene.find("Button_normal_mode"));
    settle();

    // Each wizard screen where it shows, with the indicator and the lower part's tools.
    check_page(*ms->spinningarrowsparent);
    const Vec3 on_screen = ms->targetlocationslide->position();
    for (Handle& screen : ms->swipescreens) {
        screen->set_position(on_screen);
        check_page(*screen);
        screen->set_position({1500, -500, 0});
    }
    // The dimension bars of the plated and round shapes take each other's places.
    ms->Ishapebutton();
    ms->swipescreens[3]->set_position(on_screen);
    check_page(*ms->swipescreens[3]);
    ms->rhshapebutton();
    check_page(*ms->swipescreens[3]);
    ms->swipescreens[3]->set_position({1500, -500, 0});

    // The load list with forces of each kind, on the load screen and on the engineering page.
    ms->arrowbtn(5);
    settle();
    for (const char* op : {"BSstandaard", "BSmidden", "BSuniformforce", "BSmidden"})
        scene.bindings().call(op, {});
    frames(1);
    check_load_list();
    ms->berekenpaginabutton();
    frames(1);
    check_page(*ms->canvasberekening);
    check_load_list();
    check_page(*ms->canvasslidingmain->find_child("Strip_end_results"));

    ms->toemodpaginabutton();
    check_page(*ms->canvasemodkeuze);
    ms->newforce();
    check_page(*ms->canvasbelasting);
    ms->cancelnewforce();
    ms->newmaterialbtn();
    check_page(*ms->canvasnewmaterial);
    ms->cancelnewmaterial();
    ms->btnsettings();
    settle();
    check_page(*ms->ssmparent);
    ms->openlearnmore();
    check_page(*ms->canvaslearnmore);
}

// The theory screen gives a formula for each kind of load a user can add, every line inside
// its box, and the paragraphs below stand clear of the box, of each other and of the card's edge.
TEST_F(SceneLayout, TheTheoryGivesEveryKindOfLoadAFormulaThatFitsItsCard) {
    Object& card = *ms->swipescreens[8];
    Object& box = *card.find_child("Formulas");
    // A rounded card's body leaves its rounded strips out.
    Rect drawn = rect_of(box);
    for (const char* strip : {"Card_top", "Card_bottom"}) {
        const Rect r = rect_of(*box.find_child(strip));
        drawn = {std::min(drawn.x0, r.x0), std::min(drawn.y0, r.y0), std::max(drawn.x1, r.x1),
                 std::max(drawn.y1, r.y1)};
    }
    std::string all;
    for (Object* o : box.descendants(true))
        if (o->name().rfind("Formula_", 0) == 0) {
            all += ui::text_of(*o) + "\n";
            EXPECT_TRUE(rect_of(*o).inside(drawn)) << ui::text_of(*o);
        }
    for (const char* kind : {"at the free end", "at a from the clamp", "spread", "Moment M at a",
                             "q1 at a to q2 at b", "Own weight"})
        EXPECT_NE(all.find(kind), std::string::npos) << "no formula for " << kind;
    std::vector<std::pair<std::string, Rect>> column{{"Formulas", drawn}};
    for (const char* name :
         {"Text_theory_superposition", "Text_theory_colours", "Text_theory_limits"})
        column.emplace_back(name, rect_of(*card.find_child(name)));
    for (std::size_t i = 0; i < column.size(); ++i) {
        EXPECT_TRUE(column[i].second.inside(rect_of(card))) << column[i].first;
        if (i > 0) {
            EXPECT_LE(column[i].second.y1, column[i - 1].second.y0)
                << column[i].first << " runs into " << column[i - 1].first;
        }
    }
}

// The settings take the drawer's place when opened from it: every one of their controls takes
// a tap at its centre, and each toggle's row with its caption lies on the card, uncovered.
TEST_F(SceneLayout, TheSettingsOpenedFromTheDrawerHaveEveryControlInReach) {
    seconds(3.6f); // past the logo, with the drawer out
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ui::click(*scene.find("Button_settings"));
    settle();
    const Rect card = rect_of(*ms->ssmparent);
    const std::vector<ui::PlacedWidget> placed = ui::place_widgets(scene);
    int controls = 0;
    for (const ui::PlacedWidget& p : placed) {
        if (!p.object->is_descendant_of(*ms->ssmparent) || p.control != p.object ||
            !p.widget->interactable)
            continue;
        ++controls;
        // A toggle's row holds its caption: on the card, and nothing else drawn over it.
        if (p.widget->kind == WidgetKind::Toggle) {
            EXPECT_TRUE(rect_of(*p.object).inside(card)) << p.object->name() << " leaves the card";
            for (const ui::PlacedWidget* q = &p + 1; q != placed.data() + placed.size(); ++q)
                if (!q->object->is_descendant_of(*ms->ssmparent) && q->alpha > 0 &&
                    q->min.x < p.max.x && p.min.x < q->max.x && q->min.y < p.max.y &&
                    p.min.y < q->max.y) {
                    ADD_FAILURE() << q->object->name() << " lies over " << p.object->name();
                }
        }
        EXPECT_EQ(ui::control_at(placed, p.center), p.object)
            << p.object->name() << " is out of a finger's reach";
    }
    EXPECT_GE(controls, 7);
    EXPECT_TRUE(ms->us_units_toggle->is_descendant_of(*ms->ssmparent));
}

TEST_F(SceneLayout, PressedMaterialRestsInWhiteBehindItsCell) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    settle();
    ms->arrowbtn(1);
    settle();
    Object& steel = *scene.find("Button_steel");
    const Rect cell = rect_of(steel);
    // The finger lands on the right part of the cell.
    const Vec3 at = steel.position();
    scene.input_queue().pointer_down(0, {at.x + 40, at.y});
    frames(1);
    ASSERT_TRUE(ui::click(steel));
    EXPECT_FLOAT_EQ(ms->emod, 209e9f);
    auto* h = steel.get<Spawnwhitebackground>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->growing_copy(), nullptr);
    seconds(1.0f);
    scene.input_queue().pointer_up(0, {at.x + 40, at.y});
    frames(1);
    Object* rest = h->resting_copy();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(rest->active_in_hierarchy());
    const Rect white = rect_of(*rest);
    // Behind the cell: the same size, a few pixels off at most, and drawn before the buttons.
    EXPECT_NEAR(white.w(), cell.w(), 1);
    EXPECT_NEAR(white.h(), cell.h(), 1);
    EXPECT_NEAR((white.x0 + white.x1) * 0.5f, (cell.x0 + cell.x1) * 0.5f, 8);
    EXPECT_NEAR((white.y0 + white.y1) * 0.5f, (cell.y0 + cell.y1) * 0.5f, 0.5f);
    EXPECT_FALSE(h->growing_copy()->active_self());
    Object* graveyard = rest->parent();
    EXPECT_LT(graveyard->sibling_index(), ms->parentmaterialbuttons->sibling_index());

    // The next press, on another material, takes the highlight over.
    ASSERT_TRUE(ui::click(*scene.find("Button_aluminium")));
    EXPECT_EQ(h->resting_copy(), nullptr);
    seconds(1.0f);
    ASSERT_EQ(graveyard->child_count(), 2u);
    const Rect aluminium = rect_of(*scene.find("Button_aluminium"));
    for (Object* copy : graveyard->children())
        if (copy->active_self()) {
            EXPECT_TRUE(rect_of(*copy).overlaps(aluminium));
        }
}

TEST_F(SceneLayout, OwnMaterialsLineUpAfterTheBuiltInOnes) {
    auto save = [&](const char* name) {
        ms->newmaterialbtn();
        for (auto [part, text] : {std::pair{"Text_name", name},
                                  {"Text_emod", "12"},
                                  {"Text_yield", "40"},
                                  {"Text_density", "750"}})
            ui::submit_text(*ms->canvasnewmaterial->find_descendant(part, false)->parent(), text);
        ms->savenewmaterialbtn();
    };
    save("Oak");
    save("Birch");
    frames(1);
    GridLayout* grid = ms->parentmaterialbuttons->get<GridLayout>();
    ASSERT_NE(grid, nullptr);
    std::vector<Object*> cells = ms->parentmaterialbuttons->children();
    ASSERT_EQ(cells.size(), 23u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Vec2 c = grid->cell(static_cast<int>(i));
        EXPECT_NEAR(cells[i]->local_position.x, c.x, 1e-3f) << cells[i]->name();
        EXPECT_NEAR(cells[i]->local_position.y, c.y, 1e-3f) << cells[i]->name();
    }
    EXPECT_EQ(cells[21]->name(), "0");
    EXPECT_EQ(cells[22]->name(), "1");
    // Scrolled to the end of the grid, the last one shows whole within it, and pressing it
    // chooses it.
    Object& area = *grid->area;
    ui::scroll_by(area, 1e5f);
    EXPECT_GT(area.widget->scroll, 0) << "23 materials do not fit unscrolled";
    EXPECT_TRUE(rect_of(*cells[22]).inside(rect_of(area)));
    ASSERT_TRUE(ui::click(*cells[22]));
    EXPECT_EQ(ms->chosennewmaterialnumber, 1);
}

TEST_F(SceneLayout, TheLoadListShowsOnWhicheverPageIsOpen) {
    Object& list = *ms->containersubmenuBS;
    ListLayout& layout_of_list = *list.parent()->get<ListLayout>();
    Object* wizard_area = ms->swipescreens[5]->find_child("Load_list_area");
    Object* engineering_area = ms->canvasberekening->find_child("Load_list_area");
    ASSERT_TRUE(wizard_area && engineering_area);
    auto top_of = [](Object& area) {
        return area.world_matrix().transform_point({0, area.widget->size.y * 0.5f, 0});
    };
    frames(1);
    EXPECT_EQ(layout_of_list.open_area(), wizard_area);
    EXPECT_EQ(list.position(), top_of(*wizard_area));
    ms->berekenpaginabutton();
    frames(1);
    EXPECT_EQ(list.position(), top_of(*engineering_area));
    ms->homebutton();
    scene.bindings().call("BSstandaard", {});
    frames(1);
    EXPECT_FALSE(rect_of(*ms->clonemenu).overlaps(canvas_rect)) << "no page open, no list";
    ms->easyberekenpaginabutton();
    frames(1);
    EXPECT_EQ(list.position(), top_of(*wizard_area));
}

// Every kind of load has room on either page: its entry, the tallest a middle force's, shows
// whole in the list area.
TEST_F(SceneLayout, EveryKindOfLoadFitsEitherPagesList) {
    for (const bool engineering : {false, true}) {
        for (const char* kind : {"BSstandaard", "BSmidden", "BSuniformforce"}) {
            SCOPED_TRACE(std::string(engineering ? "engineering " : "wizard ") + kind);
            if (engineering)
                ms->berekenpaginabutton();
            else
                ms->easyberekenpaginabutton();
            Object* page = engineering ? ms->canvasberekening.get() : ms->swipescreens[5].get();
            Object* area = page->find_child("Load_list_area");
            ASSERT_TRUE(area);
            scene.bindings().call(kind, {});
            frames(2);
            Object& entry = *ms->clonemenu;
            EXPECT_TRUE(rect_of(entry).inside(rect_of(*area))) << "the entry is out of view";
            ui::click(*entry.find_descendant("Button_remove", false));
            frames(2);
        }
    }
}

// The yield view's colour key shows whole over the 3D view: above the results summary's bar,
// below the free camera's hint, inside the screen, and out of the way of the summary's details.
TEST_F(SceneLayout, TheYieldKeyStandsClearOfTheSummaryAndTheHint) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->mainmenuquitbtn();
    seconds(1);
    ms->arrowbtn(6);
    seconds(2);
    ms->dsyield();
    seconds(1);
    ASSERT_TRUE(ms->gradientimage->active_in_hierarchy());
    const Rect key = rect_of(*ms->gradientimage);
    EXPECT_TRUE(key.inside(canvas_rect));
    for (const char* name : {"Panel_summary_bar", "Hint_free_camera"}) {
        Object* other = scene.find(name);
        ASSERT_TRUE(other && other->active_in_hierarchy()) << name;
        EXPECT_FALSE(key.overlaps(rect_of(*other))) << "the key runs under " << name;
    }
    // The summary's details take the key's place while they are open.
    ms->summarybutton();
    frames(1);
    EXPECT_FALSE(ms->gradientimage->active_in_hierarchy());
    ms->summarybutton();
    frames(1);
    EXPECT_TRUE(ms->gradientimage->active_in_hierarchy());
}

// The engineering page's colour key drops in over the top of the view, where the summary's
// details open: it gives way to them while they are open, and comes back when they shut.
TEST_F(SceneLayout, TheColourKeyNeverLiesOverTheSummarysDetails) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->berekenpaginabutton();
    settle();
    scene.bindings().call("BSstandaard", {});
    for (Object* o : ms->clonemenu->descendants(true))
        if (o->widget && o->widget->kind == WidgetKind::InputField) ui::submit_text(*o, "100");
    ms->calculate_engineering();
    seconds(3);
    Object& key = *ms->slidecanvas;
    Object& details = *scene.find_any("Panel_summary_details_eng");
    ASSERT_TRUE(key.active_in_hierarchy());
    ms->summarybutton();
    frames(1);
    ASSERT_TRUE(details.active_in_hierarchy());
    EXPECT_FALSE(key.active_in_hierarchy() && rect_of(key).overlaps(rect_of(details)))
        << "the colour key hides the details";
    ms->summarybutton();
    frames(1);
    EXPECT_TRUE(key.active_in_hierarchy());
}

// The summary's details, opened with the longest reactions line (a clamp holding forces in both
// planes and moments), lie under nothing else that shows: on the results screen and on the
// engineering page, whose view leaves them less room.
TEST_F(SceneLayout, NothingLiesOverTheSummarysOpenDetails) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    settle();
    ms->arrowbtn(5);
    settle();
    add_force("BSstandaard", "100", "N", "Downwards");
    add_force("BSstandaard", "200", "N", "To the right");
    auto check_details = [&](const std::string& suffix) {
        SCOPED_TRACE("Panel_summary_details" + suffix);
        if (!ms->summarydetails) ms->summarybutton();
        frames(1);
        Object& details = *scene.find_any("Panel_summary_details" + suffix);
        ASSERT_TRUE(details.active_in_hierarchy());
        const std::string reactions =
            ui::text_of(*details.find_child("Text_summary_reactions" + suffix));
        ASSERT_NE(reactions.find("; "), std::string::npos) << reactions << ": one plane only";
        const Rect box = rect_of(details);
        for (Object* root : scene.roots())
            for (Object* o : visible_widgets(*root)) {
                if (o == &details || details.is_descendant_of(*o) || o->is_descendant_of(details))
                    continue;
                EXPECT_FALSE(shown_rect(*o).overlaps(box)) << o->name() << " lies over them";
            }
    };
    ms->arrowbtn(6);
    seconds(2);
    check_details("");
    ms->berekenpaginabutton();
    ms->calculate_engineering();
    seconds(3);
    check_details("_eng");
    // What gave way to them is back once they shut.
    ms->summarybutton();
    frames(1);
    EXPECT_TRUE(scene.find_any("Hint_free_camera")->active_in_hierarchy());
}

TEST_F(SceneLayout, ALongLoadListScrollsByDragging) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    settle();
    ms->arrowbtn(5);
    settle();
    ms->swipingallowed = false; // vertical drags never change the screen anyway
    for (int i = 0; i < 8; ++i) {
        scene.bindings().call("BSstandaard", {});
        frames(1);
        // A new force is always in view.
        EXPECT_TRUE(rect_of(*ms->clonemenu).overlaps(canvas_rect)) << i;
    }
    std::vector<Object*> forces = load_list(*ms->containersubmenuBS);
    ListLayout& layout_of_list = *ms->containersubmenuBS->parent()->get<ListLayout>();
    check_load_list();
    const int first = layout_of_list.first;
    ASSERT_GT(first, 0) << "eight forces do not fit";
    EXPECT_FALSE(rect_of(*forces.front()).overlaps(canvas_rect));
    Object& above = *layout_of_list.more_above;
    ASSERT_TRUE(above.active_self());
    EXPECT_EQ(ui::text_of(above), "\u2191 " + std::to_string(first) + " more");

    // A drag downwards over the list brings the earlier forces back, one per drag.
    Rect area = rect_of(*layout_of_list.open_area());
    const float s = scene.screen_size().y / layout::canvas_size.y;
    const Vec2 mid{(area.x0 + area.x1) * 0.5f * s, (area.y0 + area.y1) * 0.5f * s};
    auto drag = [&](float dy) {
        InputQueue& q = scene.input_queue();
        q.pointer_down(0, mid);
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            q.pointer_move(0, {mid.x, mid.y + dy * static_cast<float>(i) / 6});
            frames(1);
        }
        q.pointer_up(0, {mid.x, mid.y + dy});
        frames(2);
    };
    for (int k = first; k > 0; --k) drag(-200);
    EXPECT_EQ(layout_of_list.first, 0);
    EXPECT_TRUE(rect_of(*forces.front()).overlaps(canvas_rect));
    EXPECT_FALSE(above.active_self());
    EXPECT_TRUE(layout_of_list.more_below->active_self());
    check_load_list();
    drag(-200);
    EXPECT_EQ(layout_of_list.first, 0) << "the top of the list stops the drag";
    drag(200);
    EXPECT_EQ(layout_of_list.first, 1);
    // A short or sideways drag does not scroll.
    drag(30);
    EXPECT_EQ(layout_of_list.first, 1);
}

// The entry a list scrolls to when a new one comes: the last from which the rest fits, with a
// label's room above when something is hidden, each entry's height read once however long.
TEST(ListFit, FirstEntryFromWhichTheRestFits) {
    const struct {
        std::vector<float> heights;
        float area;
        int first;
    } cases[] = {
        {{}, 100, 0},
        {{50}, 100, 0},
        {{50}, 10, 0},               // nothing fits: the last entry stays on top
        {{40, 40}, 94, 0},           // 40 + 14 + 40 with nothing above
        {{40, 40}, 93, 1},           // one short: the second alone, under the label
        {{40, 40, 40}, 138, 1},      // 44 + 40 + 14 + 40 = 138
        {{40, 40, 40}, 137.4f, 2},   // half a pixel of slack, no more
        {{10, 200, 10, 10}, 100, 2}, // the tall one stays hidden
    };
    for (const auto& c : cases) {
        const auto height = [&](std::size_t i) { return c.heights[i]; };
        EXPECT_EQ(first_that_fits_to_the_end(c.heights.size(), height, 14, 44, c.area), c.first)
            << c.heights.size() << " entries in " << c.area;
    }
    std::size_t reads = 0;
    const auto counted = [&](std::size_t) { return ++reads, 100.0f; };
    EXPECT_EQ(first_that_fits_to_the_end(20000, counted, 14, 44, 1000), 20000 - 8);
    EXPECT_EQ(reads, 20000u);
}

TEST_F(SceneLayout, ColourKeyDropsInWithOneSlideAndLeavesWithTheNext) {
    ms->berekenpaginabutton();
    frames(1);
    Object& key = *ms->slidecanvas;
    EXPECT_GT(rect_of(key).y0, layout::canvas_size.y) << "waits above the screen";
    EXPECT_LT(ms->arrow->local_scale.y, 0);
    const Rect view{0, layout::view_bottom, layout::canvas_size.x, layout::canvas_size.y};
    for (int round = 0; round < 2; ++round) {
        ms->slidemenu();
        seconds(2.2f);
        EXPECT_FALSE(ms->panel_slide.running);
        EXPECT_TRUE(rect_of(key).inside(view)) << "round " << round;
        EXPECT_GT(ms->arrow->local_scale.y, 0.39f);
        ms->slidemenu();
        seconds(2.2f);
        EXPECT_GT(rect_of(key).y0, layout::canvas_size.y) << "round " << round;
        EXPECT_LT(ms->arrow->local_scale.y, -0.39f);
    }
}

// Requests that come quickly turn the key round on its way; it always ends at one of its two
// places, whatever the window's shape.
class ColourKey : public AppFixture, public ::testing::WithParamInterface<Vec2> {
  protected:
    void SetUp() override { start_app(GetParam()); }
};

TEST_P(ColourKey, EndsAtOneOfItsTwoPlacesHoweverQuickTheRequests) {
    ms->berekenpaginabutton();
    Object& key = *ms->slidecanvas;
    // A taller window's view reaches higher.
    const Rect view{0, layout::view_bottom, layout::canvas_size.x, canvas_top(key)};
    ms->slidemenu();
    seconds(2.2f);
    const Rect shown = rect_of(key);
    EXPECT_TRUE(shown.inside(view));
    EXPECT_NEAR(key.local_position.y, layout::canvas_size.y - 185, 0.5f)
        << "rests just below the top";
    // Two taps, then two calculations, each pair within the slide's time.
    for (auto request :
         {+[](MainScript& m) { m.slidemenu(); }, +[](MainScript& m) { m.calculate(); }}) {
        request(*ms);
        seconds(0.7f);
        request(*ms);
        seconds(2.2f);
        EXPECT_FALSE(ms->panel_slide.running);
        EXPECT_NEAR(rect_of(key).y0, shown.y0, 0.5f) << "back where it was, not drifted";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ColourKey, ::testing::Values(Vec2{540, 960}, Vec2{1080, 2340}));

TEST_F(SceneLayout, TheLowerPartMakesWayForTheFreeCamera) {
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    seconds(2.0f);
    Object& done = *scene.find_any("Button_quit_free_camera");
    EXPECT_FALSE(rect_of(done).overlaps(canvas_rect));
    ASSERT_TRUE(ui::click(*scene.find("Button_free_camera")));
    ASSERT_TRUE(ms->activefreecamera);
    seconds(0.5f);
    EXPECT_TRUE(rect_of(done).inside(canvas_rect));
    EXPECT_FALSE(ms->hulppijlenbegin->active_self());
    // Nothing of the wizard is left on the screen but the menu button above it.
    for (Object* o : visible_widgets(*ms->canvaseasymode))
        EXPECT_FALSE(rect_of(*o).overlaps(canvas_rect)) << o->name();
    EXPECT_FALSE(rect_of(*scene.find("Button_free_camera")).overlaps(canvas_rect));
    ASSERT_TRUE(ui::click(done));
    seconds(0.5f);
    EXPECT_FALSE(ms->activefreecamera);
    EXPECT_TRUE(rect_of(*ms->swipescreens[0]).inside(canvas_rect));
    EXPECT_FALSE(rect_of(done).overlaps(canvas_rect));
}

// A phone taller than 9:16 shows no empty bands: its extra height goes to the 3D view. The top
// bar's buttons stay at the top edge, the wizard's card and step arrows keep their size and their
// place at the bottom, and a page that covers the screen covers all of it.
class TallScreen : public AppFixture, public ::testing::WithParamInterface<Vec2> {
  protected:
    void SetUp() override { start_app(GetParam()); }

    /// Where `name` is drawn, in screen pixels.
    Rect on_screen(const std::string& name) {
        Object* o = scene.find(name);
        EXPECT_TRUE(o) << name;
        for (const ui::PlacedWidget& p : ui::place_widgets(scene))
            if (p.object == o) return {p.min.x, p.min.y, p.max.x, p.max.y};
        ADD_FAILURE() << name << " is not drawn";
        return Rect{};
    }
};

TEST_P(TallScreen, TheExtraHeightGoesToTheView) {
    const Vec2 screen = GetParam();
    const float s = screen.x / layout::canvas_size.x; // the canvas keeps the screen's width
    const Rect popup = on_screen("disclaimer_popup");
    EXPECT_LE(popup.y0, 0.5f);
    EXPECT_GE(popup.y1, screen.y - 0.5f) << "the disclaimer's scrim leaves a band";
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    seconds(2);
    const Rect menu = on_screen("Button_menu");
    EXPECT_NEAR(screen.y - menu.y1, (layout::canvas_size.y - layout::top_bar_y - 72) * s, 1)
        << "the top bar stands off the top edge";
    const Rect camera = on_screen("Button_free_camera");
    EXPECT_NEAR(camera.y1, menu.y1, 0.5f);
    Object& card = *scene.find("swipe00");
    const Rect drawn = on_screen("swipe00"), placed = rect_of(card);
    EXPECT_NEAR(drawn.y0, placed.y0 * s, 0.5f) << "the card stands off the bottom edge";
    EXPECT_NEAR(drawn.y1 - drawn.y0, (placed.y1 - placed.y0) * s, 0.5f);
    EXPECT_NEAR(drawn.x1 - drawn.x0, (placed.x1 - placed.x0) * s, 0.5f);
}

// The dimensions screen frames a 10 x 20 cm section and the tube whole, with their arrows,
// between the top bar's buttons and the step arrows, on the wall seen across the whole view;
// the free camera's hint stands clear of them, and once the free camera has been used it is gone.
TEST_P(TallScreen, TheFrontViewShowsTheWholeSectionClearOfTheHint) {
    const Vec2 screen = GetParam();
    ui::click(*scene.find("Button_disclaimer_confirm"));
    ms->easyberekenpaginabutton();
    seconds(1);
    Object& canvas = *scene.find("Canvas_app");
    const float extra = canvas.canvas->extra;
    struct Section {
        const char* shape;
        std::vector<std::pair<const char*, const char*>> sizes;
        float width, height;
    };
    const Section sections[] = {
        {"ishapebutton",
         {{"inputbreedte", "10"}, {"inputhoogte", "20"}, {"inputdikte", "1"}},
         0.1f,
         0.2f},
        {"rhshapebutton", {{"inputouterradius", "10"}, {"inputdiktetube", "1"}}, 0.2f, 0.2f},
    };
    for (const Section& sec : sections) {
        SCOPED_TRACE(sec.shape);
        ms->arrowbtn(2);
        seconds(1);
        scene.bindings().call(sec.shape, {});
        ms->arrowbtn(3);
        seconds(0.6f);
        for (auto [op, value] : sec.sizes) {
            ControlEvent e;
            e.value = std::string(value);
            scene.bindings().call(op, e);
        }
        seconds(2);
        ASSERT_TRUE(ms->Cameraort->active_in_hierarchy());
        // Canvas y of a height of the section (m) and canvas x of a place across it; the camera
        // keeps its width, so a taller screen shows the 9:16 picture in its middle.
        const float size = ms->Cameraort->camera->orthographic_size,
                    cy = ms->Cameraort->position().y;
        const float k = layout::canvas_size.y * 0.5f / size;
        auto y_of = [&](float y) {
            return layout::canvas_size.y * 0.5f + extra * 0.5f + (y - cy) * k;
        };
        const float arrows = 0.14f * (sec.width + sec.height);
        const Rect framed{layout::canvas_size.x * 0.5f - (sec.width * 0.5f + arrows) * k,
                          y_of(-sec.height * 0.5f),
                          layout::canvas_size.x * 0.5f + (sec.width * 0.5f + arrows) * k,
                          y_of(sec.height * 0.5f + arrows)};
        EXPECT_GE(framed.y0, layout::indicator_y + layout::step_arrow_side * 0.5f)
            << "the step arrows cut it";
        EXPECT_LE(framed.y1, layout::view_top + extra) << "the top bar cuts it";
        EXPECT_TRUE(
            framed.inside(Rect{0, 0, layout::canvas_size.x, layout::canvas_size.y + extra}));
        Object& hint = *scene.find("Hint_free_camera");
        ASSERT_TRUE(hint.active_in_hierarchy());
        EXPECT_FALSE(rect_of(hint).overlaps(framed)) << "the hint lies on the arrows";
        EXPECT_LE(rect_of(hint).y0 - extra, layout::canvas_size.y)
            << "the hint waits off the screen";
        // The wall behind reaches past every edge of what the camera sees.
        Object* wall = scene.find("Front_view_wall");
        ASSERT_TRUE(wall && wall->active_in_hierarchy()) << "no wall across the front view";
        const Vec3 w = wall->lossy_scale();
        EXPECT_GT(w.z * 0.5f, size * screen.x / screen.y * 2);
        EXPECT_GT(w.y * 0.5f, std::abs(cy) + size * 2);
    }
    // Used once, the hint is gone for good.
    seconds(1.5f);
    ASSERT_TRUE(ui::click(*scene.find("Button_free_camera")));
    ASSERT_TRUE(ms->activefreecamera);
    seconds(0.5f);
    ASSERT_TRUE(ui::click(*scene.find_any("Button_quit_free_camera")));
    seconds(0.5f);
    ms->arrowbtn(4);
    seconds(1);
    EXPECT_FALSE(scene.find_any("Hint_free_camera")->active_in_hierarchy());
}

INSTANTIATE_TEST_SUITE_P(Phones, TallScreen,
                         ::testing::Values(Vec2{412, 915}, Vec2{393, 873}, Vec2{1080, 2400},
                                           Vec2{360, 640}, Vec2{540, 960}));

} // namespace
} // namespace tv
