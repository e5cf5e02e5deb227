// Offscreen pictures of a small fixture scene, checked by probing pixels where things must
// (and must not) show: solids, the see-through piece, caption, sprite, widgets, both cameras.
#include "desktop/desktop.h"
#include "desktop/gl/scene_view.h"
#include "desktop_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::desktop {
namespace {

using namespace testing;

using OffscreenRender = Offscreen<FrontendParts>;
using OffscreenPicture = Offscreen<OffscreenRenderer>;

// Probes of empty space compare with this, so it has to match the background that add_camera gives
// its cameras.
constexpr Color background{0.93f, 0.94f, 0.96f, 1};
constexpr Color red{0.85f, 0.15f, 0.15f, 1};
constexpr Color blue{0.15f, 0.25f, 0.85f, 1};
constexpr Color magenta{0.80f, 0.10f, 0.60f, 1};
constexpr Color teal{0.20f, 0.60f, 0.50f, 1};
constexpr Color yellow{1.0f, 0.85f, 0.0f, 1};
constexpr Color accent{0.13f, 0.46f, 0.70f, 1};
constexpr Color white_ghost{0.85f, 0.9f, 1.0f, 1};

// A scene with solids, text, a sprite and widgets, already begun and run for one frame, so a test
// can shoot it at once. The camera pointers refer to objects of the scene.
struct Fixture {
    Scene scene;
    Object* perspective = nullptr;
    Object* orthographic = nullptr;

    Fixture() {
        scene.set_screen_size({screen_w, screen_h});
        perspective = &add_camera(scene, "perspective", {0, 0, -6}, false, 0);
        orthographic = &add_camera(scene, "orthographic", {0, 0, -10}, true, 1);
        orthographic->camera->orthographic_size = 2.5f;
        // Off by default, so that pictures and pixel_of() use the perspective camera until a test
        // turns this one on.
        orthographic->set_active(false);

        // The two lower beams span x from 0.6 to 1.8 on either side, which leaves a gap in the
        // middle; their front faces lie at z = -0.15, nearer the cameras.
        add_box(scene, "beam_right", {1.2f, 0.2f, 0}, {1.2f, 0.3f, 0.3f}, Shading::Metal, red);
        add_box(scene, "beam_left", {-1.2f, 0.2f, 0}, {1.2f, 0.3f, 0.3f}, Shading::Metal, blue);
        add_box(scene, "beam_top", {0, 1.5f, 0}, {2, 0.25f, 0.25f}, Shading::Metal,
                {0.6f, 0.6f, 0.6f, 1});
        add_box(scene, "plastic", {0, -0.8f, 0}, {1.0f, 0.5f, 0.5f}, Shading::Plastic,
                {0.1f, 0.8f, 0.2f, 1});
        Object& caption = scene.create("caption");
        caption.text_mesh = TextMesh{"LOAD 5 kN", {0.05f, 0.05f, 0.05f, 1}, 0.35f};
        caption.local_position = {-0.6f, -1.6f, 0};
        Object& sprite = scene.create("sprite");
        sprite.sprite = Sprite{SpriteShape::Quad, yellow, {1, 1, 1, 1}};
        sprite.local_position = {1.5f, -1.6f, 0};
        sprite.local_scale = {0.5f, 0.5f, 1};

        // Widget places are in canvas units from the bottom left, two to a picture pixel: (180,
        // 1800) is probed at column 90, row (1920 - 1800) / 2 = 60.
        Object& canvas = add_canvas(scene);
        Object& panel =
            add_widget(scene, canvas, "panel", WidgetKind::Panel, {180, 1800}, {300, 160});
        panel.widget->color = magenta;
        panel.widget->shape = ImageShape::Rect;
        Object& label =
            add_widget(scene, canvas, "label", WidgetKind::Label, {540, 1800}, {400, 100});
        label.widget->text = "Trelvane";
        label.widget->font_size = 60;
        Object& icon =
            add_widget(scene, canvas, "icon", WidgetKind::Image, {900, 1800}, {120, 120});
        icon.widget->shape = ImageShape::Icon;
        icon.widget->icon = "settings";
        icon.widget->color = {0.2f, 0.2f, 0.25f, 1};
        Object& button =
            add_widget(scene, canvas, "button", WidgetKind::Button, {270, 300}, {400, 140});
        button.widget->color = teal;
        button.widget->text = "Go";
        Object& field =
            add_widget(scene, canvas, "field", WidgetKind::InputField, {810, 300}, {400, 120});
        field.widget->placeholder = "Width";
        Object& dropdown =
            add_widget(scene, canvas, "dropdown", WidgetKind::Dropdown, {270, 120}, {400, 110});
        dropdown.widget->options = {"m", "cm"};
        dropdown.widget->index = 1;
        Object& slider =
            add_widget(scene, canvas, "slider", WidgetKind::Slider, {810, 120}, {400, 60});
        slider.widget->value = 0.5f;
        Object& toggle =
            add_widget(scene, canvas, "toggle", WidgetKind::Toggle, {540, 470}, {300, 100});
        toggle.widget->on = true;

        scene.begin();
        scene.frame(frame_dt);
    }

    /// Picture row and column (from the top left) of a world point under the active camera.
    std::pair<int, int> pixel_of(Vec3 world) const {
        // Follows whichever camera is active at the call. The projection counts y from the bottom
        // while picture rows count from the top, hence the flip.
        CameraView v = camera_view(*scene.active_camera(), {screen_w, screen_h});
        Vec3 p = project_to_viewport(v, world, {screen_w, screen_h});
        return {static_cast<int>(p.x), static_cast<int>(screen_h - p.y)};
    }
};

// Goes through a PNG on disk, so the writing of the file is tested along with the drawing. A
// failed screenshot is recorded without ending the test here.
Picture shoot(OffscreenRenderer& r, Scene& scene, const std::string& name) {
    std::string error;
    std::string path = temp_png(name);
    EXPECT_TRUE(r.screenshot(scene, path, &error)) << error;
    return read_png(path);
}

TEST_F(OffscreenPicture, PerspectivePictureShowsEachThingWhereItProjects) {
    Fixture f;
    Picture pic = shoot(*gl, f.scene, "perspective");
    ASSERT_EQ(pic.width, screen_w);
    ASSERT_EQ(pic.height, screen_h);

    // Left-handed picture: the box at +x stands right of the centre, the one at -x left.
    auto [rx, ry] = f.pixel_of({1.2f, 0.2f, -0.15f});
    auto [lx, ly] = f.pixel_of({-1.2f, 0.2f, -0.15f});
    EXPECT_GT(rx, screen_w / 2);
    EXPECT_LT(lx, screen_w / 2);
    // Metal is shaded, so its exact colour is not fixed; the test asks which channel dominates
    // instead.
    Rgb r = rgb(pic, rx, ry), l = rgb(pic, lx, ly);
    EXPECT_TRUE(r.r > 80 && r.r > 2 * r.g && r.r > 2 * r.b) << r.r << "," << r.g << "," << r.b;
    EXPECT_TRUE(l.b > 80 && l.b > 2 * l.r && l.b > l.g + 40) << l.r << "," << l.g << "," << l.b;

    // Between the beams there is only the camera's background.
    auto [bx, by] = f.pixel_of({0, 0.85f, 0});
    // 0.85 lies between the lower beams' top edge at 0.35 and the top beam's lower edge at 1.375.
    EXPECT_LT(distance(rgb(pic, bx, by), background), 6);
    // Where only the orthographic camera would show the top beam, the perspective one does not.
    EXPECT_LT(distance(rgb(pic, screen_w / 2, 192), background), 6);

    // The see-through plastic lets the background through and tints it green.
    auto [px, py] = f.pixel_of({0, -0.8f, -0.25f});
    // The plastic's own red is 0.1 x 255, about 25, so a red above 60 points to the background
    // behind it, whose red is about 237.
    Rgb p = rgb(pic, px, py);
    EXPECT_TRUE(p.g > p.r + 30 && p.r > 60) << p.r << "," << p.g << "," << p.b;

    // The sprite keeps its colour (flat, unlit).
    auto [sx, sy] = f.pixel_of({1.5f, -1.6f, 0});
    EXPECT_LT(distance(rgb(pic, sx, sy), yellow), 30);

    // The caption leaves dark glyph pixels around its place.
    auto [cx, cy] = f.pixel_of({-0.6f, -1.6f, 0});
    // Counts pixels instead of probing one, as the place of a glyph's strokes depends on the font.
    // The text's channels add up to about 38 and the background's to about 721, so 200 separates
    // them.
    int dark = 0;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 90; x <= cx + 90; ++x) {
            Rgb c = rgb(pic, x, y);
            if (c.r + c.g + c.b < 200) ++dark;
        }
    EXPECT_GT(dark, 100);

    // Widgets: the panel's fill at its rect, the button's background beside its caption, an
    // "on" toggle in the accent colour.
    EXPECT_LT(distance(rgb(pic, 90, 60), magenta), 8);
    // The button spans columns 35 to 235, so column 50 lies near its left edge, clear of the
    // caption. Row 810 is (1920 - 300) / 2.
    EXPECT_LT(distance(rgb(pic, 50, 810), teal), 8);
    EXPECT_LT(distance(rgb(pic, 254, 725), accent), 20);

    // Blending must not leave its alpha in the file, or the picture itself would be see-through.
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) ASSERT_EQ(rgb(pic, x, y).a, 255) << x << "," << y;
}

TEST_F(OffscreenPicture, OrthographicSizeIsHalfTheVisibleHeight) {
    Fixture f;
    // The perspective camera is still active too; with both on, the orthographic one has to give
    // the picture.
    f.orthographic->set_active(true);
    Picture pic = shoot(*gl, f.scene, "orthographic");
    // The top beam at y = 1.5 of a half height of 2.5: 0.6 of the way up from the centre.
    int row = static_cast<int>(screen_h * 0.5f - 0.6f * screen_h * 0.5f);
    // On 960 rows this is 480 - 0.6 x 480 = 192, the row the perspective test expects to be empty.
    Rgb top = rgb(pic, screen_w / 2, row);
    EXPECT_GT(distance(top, background), 60) << top.r << "," << top.g << "," << top.b;
    // One unit is 480 / 2.5 = 192 rows, so the beam reaches only 24 rows above its middle and 60
    // rows up is clear of it.
    EXPECT_LT(distance(rgb(pic, screen_w / 2, row - 60), background), 6);
}

TEST_F(OffscreenRender, ChangedMeshesAreUploadedAgainWithTheirVertexColours) {
    Scene scene;
    scene.set_screen_size({screen_w, screen_h});
    add_camera(scene, "camera", {0, 0, -6}, false, 0);
    // A copy, because the edits below would otherwise change the built-in cube itself.
    auto mesh = std::make_shared<Mesh>(*builtin_cube());
    mesh->colors.assign(mesh->positions.size(), Color{0, 0, 1, 1});
    mesh->touch();
    // Unlit and white, so the vertex colours reach the picture unchanged.
    Object& plate = add_box(scene, "plate", {}, {1, 1, 1}, Shading::Unlit, {1, 1, 1, 1});
    plate.renderer->mesh = mesh;
    scene.begin();

    std::string error;
    Picture before =
        picture_from_bottom_up(screen_w, screen_h, gl->draw_and_read(scene, frame_dt, &error));
    ASSERT_FALSE(before.rgba.empty()) << error;
    EXPECT_LT(distance(rgb(before, screen_w / 2, screen_h / 2), {0, 0, 1, 1}), 6);

    // The cube spans -0.5 to 0.5, so the shift puts it at 1.0 to 2.0 and the centre becomes empty.
    // touch() follows the edit to mark the mesh as changed; stale vertices would still show blue
    // here.
    for (Vec3& p : mesh->positions) p.x += 1.5f;
    mesh->touch();
    Picture after =
        picture_from_bottom_up(screen_w, screen_h, gl->draw_and_read(scene, frame_dt, &error));
    EXPECT_LT(distance(rgb(after, screen_w / 2, screen_h / 2), background), 6);
}

TEST_F(OffscreenRender, TheFacesTowardsTheCameraAreTheOnesDrawn) {
    // A cube whose face towards the camera (normal -z) is green and whose far face is red:
    // culling the wrong winding would show the red one through the missing front.
    auto mesh = std::make_shared<Mesh>(*builtin_cube());
    for (Vec3 n : mesh->normals)
        mesh->colors.push_back(n.z < -0.5f  ? Color{0, 1, 0, 1}
                               : n.z > 0.5f ? Color{1, 0, 0, 1}
                                            : Color{0.5f, 0.5f, 0.5f, 1});
    mesh->touch();
    // A negative scale on one axis mirrors the cube and reverses the winding of its triangles on
    // the screen, so the choice of culled side has to follow the sign of the scale.
    for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}}) {
        Scene scene;
        scene.set_screen_size({screen_w, screen_h});
        add_camera(scene, "camera", {0, 0, -6}, false, 0);
        Object& cube = add_box(scene, "cube", {}, scale, Shading::Unlit, {1, 1, 1, 1});
        cube.renderer->mesh = mesh;
        scene.begin();
        std::string error;
        Picture pic =
            picture_from_bottom_up(screen_w, screen_h, gl->draw_and_read(scene, frame_dt, &error));
        ASSERT_FALSE(pic.rgba.empty()) << error;
        EXPECT_LT(distance(rgb(pic, screen_w / 2, screen_h / 2), {0, 1, 0, 1}), 6)
            << "x scale " << scale.x;
    }
}

TEST_F(OffscreenPicture, SeeThroughPlasticIsEvenWhenSeenAtAnAngle) {
    Scene scene;
    scene.set_screen_size({screen_w, screen_h});
    Object& camera = add_camera(scene, "camera", {0.55f, 0.35f, -0.9f}, false, 0);
    camera.set_local_euler_angles({18, -25, 0});
    add_box(scene, "plastic", {0.2f, 0, 0}, {0.4f, 0.06f, 0.06f}, Shading::Plastic,
            {0.2f, 0.5f, 0.9f, 1});
    scene.begin();
    Picture pic = shoot(*gl, scene, "plastic");
    Vec3 c = project_to_viewport(camera_view(camera, {screen_w, screen_h}), {0.2f, 0, -0.03f},
                                 {screen_w, screen_h});
    const int px = static_cast<int>(c.x), py = static_cast<int>(screen_h - c.y);
    // A flat face shows no speckles of more opaque pixels.
    int lo = 255, hi = 0;
    // A patch of 41 x 13 pixels around the middle of the front face. Pixels that blend the plastic
    // in twice would come out lower in red than their neighbours and widen the spread.
    for (int y = py - 6; y <= py + 6; ++y)
        for (int x = px - 20; x <= px + 20; ++x) {
            lo = std::min(lo, rgb(pic, x, y).r);
            hi = std::max(hi, rgb(pic, x, y).r);
        }
    EXPECT_LT(hi - lo, 12);
    EXPECT_GT(lo, 60) << "the background shows through";
}

TEST_F(OffscreenRender, ASolidWinsOverASeeThroughCopyInTheSamePlace) {
    // Where a slice has not moved, the see-through undeformed beam lies exactly on it.
    auto picture = [&](bool with_ghost) {
        // Each call builds its own scene, so the two pictures differ in nothing but the ghost.
        Scene scene;
        scene.set_screen_size({screen_w, screen_h});
        Object& camera = add_camera(scene, "camera", {0.55f, 0.35f, -0.9f}, false, 0);
        camera.set_local_euler_angles({18, -25, 0});
        add_box(scene, "slice", {0.2f, 0, 0}, {0.4f, 0.06f, 0.06f}, Shading::Lit, red);
        if (with_ghost)
            add_box(scene, "ghost", {0.2f, 0, 0}, {0.4f, 0.06f, 0.06f}, Shading::Ghost,
                    white_ghost);
        scene.begin();
        std::string error;
        return picture_from_bottom_up(screen_w, screen_h,
                                      gl->draw_and_read(scene, frame_dt, &error));
    };
    Picture solid = picture(false), both = picture(true);
    // A sum over the channels above 6 counts as different, which leaves room for rounding. The
    // limit of 400 is under 0.1 % of the 540 x 960 pixels.
    int differing = 0;
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x) {
            Rgb a = rgb(solid, x, y), b = rgb(both, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) ++differing;
        }
    // Only edge pixels may blend a little of the copy in.
    EXPECT_LT(differing, 400);
}

TEST_F(OffscreenRender, AStillPictureIsShownAgainAndAnyChangeIsDrawn) {
    Scene scene;
    scene.set_screen_size({screen_w, screen_h});
    Object& camera = add_camera(scene, "camera", {0, 0, -6}, false, 0);
    Object& box = add_box(scene, "box", {}, {1, 1, 1}, Shading::Unlit, red);
    Object& canvas = add_canvas(scene);
    // Spans 25 to 75 pixels from the left and the bottom, which puts the probe at 50, screen_h -
    // 50 in its middle and leaves the picture's centre to the box.
    Object& panel = add_widget(scene, canvas, "panel", WidgetKind::Panel, {100, 100}, {100, 100});
    panel.widget->shape = ImageShape::Rect;
    panel.widget->color = magenta;
    scene.begin();
    scene.frame(frame_dt);
    std::string error;
    // Adaptive lets the renderer show its last picture again. Each call stands for one frame, and
    // their order matters, as what is drawn depends on the frames before.
    auto frame = [&] {
        Picture p = picture_from_bottom_up(
            screen_w, screen_h, gl->draw_and_read(scene, frame_dt, &error, DrawQuality::Adaptive));
        EXPECT_FALSE(p.rgba.empty()) << error;
        return p;
    };
    auto centre = [&](const Picture& p) { return rgb(p, screen_w / 2, screen_h / 2); };
    frame();
    frame(); // the first still frame: multisampled where the driver offers it
    const int still_samples = gl->frontend->last_samples();
    Picture again = frame();
    EXPECT_EQ(gl->frontend->last_draw_calls(), 0u) << "an unchanged scene is not drawn again";
    EXPECT_EQ(gl->frontend->last_samples(), still_samples);
    EXPECT_LT(distance(centre(again), red), 6);

    // Each kind of change shows in the very next frame.
    box.renderer->set_color(blue);
    EXPECT_LT(distance(centre(frame()), blue), 6) << "a renderer colour";
    // The colour stays blue; only the change of shading can move the pixel by more than 20.
    box.renderer->material->shading = Shading::Lit;
    EXPECT_GT(distance(centre(frame()), blue), 20) << "a material look";
    // The camera moves 3 units sideways without turning, while the box reaches only 0.5 from its
    // centre, so the middle of the picture is empty.
    camera.local_position = {3, 0, -6};
    EXPECT_LT(distance(centre(frame()), background), 6) << "the camera";
    camera.camera->background = {0.2f, 0.2f, 0.2f, 1};
    EXPECT_LT(distance(centre(frame()), {0.2f, 0.2f, 0.2f, 1}), 6) << "the background";
    // The widgets' layer too, over an unchanged 3D picture.
    EXPECT_LT(distance(rgb(frame(), 50, screen_h - 50), magenta), 8);
    // Only the widget changes here: the layer on top has to be drawn anew while the 3D picture
    // beneath keeps its grey.
    panel.widget->color = teal;
    Picture recoloured = frame();
    EXPECT_LT(distance(rgb(recoloured, 50, screen_h - 50), teal), 8) << "a widget colour";
    EXPECT_LT(distance(centre(recoloured), {0.2f, 0.2f, 0.2f, 1}), 6);
}

} // namespace
} // namespace tv::desktop
