// Drawing the beam problem into the scene: the shaped sample, the undeformed beam, the
// dimension arrows and one symbol per force sub-menu, plus the material look of the undeformed
// beam.
//
// [SECTION] Helpers
// [SECTION] Sample and undeformed beam
// [SECTION] Dimension arrows
// [SECTION] Force symbols
// [SECTION] Look
//
// Every pose here is given in the frame of the parent the object is made under; the scene puts
// those parents at the origin, so the numbers read as world coordinates along the beam.
#include "model/load_list.h"
#include "model/main_script.h"
#include "model/units.h"
#include "platform/components.h"
#include "platform/numbers.h"
#include "platform/scene.h"
#include "render/front_backdrop.h"
#include "render/tube_behaviours.h"

#include <algorithm>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>

namespace tv {

namespace {

// [SECTION] Helpers

void shape_piece(const Handle& piece, Vec3 scale, std::optional<Vec3> position = std::nullopt) {
    if (!piece) return;
    piece->local_scale = scale;
    if (position) piece->local_position = *position;
}

// Clones `original` as the last child of `parent` at a pose given in the parent's frame. The
// samples and templates may be parked inactive in the scene; what we draw must show.
Object& clone_in_frame_of(Scene& scene, const Object& original, Object& parent, Vec3 local_position,
                          Vec3 local_euler) {
    const Vec3 world = parent.world_matrix().transform_point(local_position);
    const Quat rotation = parent.rotation() * Quat::from_euler(local_euler);
    Object& copy = scene.clone(original, &parent, world, rotation);
    copy.set_active(true);
    return copy;
}

template <class Pred> Object* first_in(const Object& root, Pred pred) {
    for (Object* o : root.self_and_descendants())
        if (pred(*o)) return o;
    return nullptr;
}

// Orientation words in the order of the counters: down, up, right, left.
std::optional<int> orientation_slot(const std::string& word) {
    if (word == "Downwards") return 0;
    if (word == "Upwards") return 1;
    if (word == "To the right") return 2;
    if (word == "To the left") return 3;
    return std::nullopt;
}

constexpr int down = 0, up = 1, right = 2;

struct SymbolPose {
    Handle MainScript::*templ = nullptr;
    Handle MainScript::*made_last = nullptr;
    Vec3 position, euler, scale;
};

// Where a symbol stands. Point-force symbols stand outside the uniform-force symbols (n counts
// the uniform sub-menus per orientation) and end-of-beam symbols stack by their own counter c.
// Each expression keeps its order of operations: single precision rounds by it.
SymbolPose symbol_pose(const MainScript& ms, LoadKind kind, int o, const std::array<int, 4>& n,
                       int c) {
    const float L = ms.length, h = ms.hoogte, b = ms.breedte, m = ms.minsizeweight, a = ms.a;
    const auto cf = static_cast<float>(c), nf = static_cast<float>(n[static_cast<std::size_t>(o)]);
    const Vec3 flat{0, 0, 0}, up_turn{-90, 0, -90}, right_turn{0, 0, -90}, left_turn{-180, 0, -90};
    const Vec3 cube{m, m, m};
    SymbolPose p;
    p.templ = &MainScript::arrowweight;
    p.made_last = &MainScript::clonearrow;
    switch (kind) {
    case LoadKind::EndOfBeam:
        switch (o) {
        case down:
            p = {&MainScript::weight,
                 &MainScript::cloneweight,
                 {L, h * 0.5f + m * cf * 1.1f + m * nf * 0.5f, 0},
                 flat,
                 {m, m, b}};
            break;
        case up:
            p.position = {L - 0.15f * m, -h * 0.5f - m * cf * 1.1f - m * nf * 1.1f, 0};
            p.euler = up_turn;
            p.scale = cube;
            break;
        case right:
            p.position = {L - 0.15f * m, 0, -b * 0.5f - m * cf * 1.1f - m * nf * 1.1f};
            p.euler = right_turn;
            p.scale = cube;
            break;
        default:
            p.position = {L - 0.15f * m, 0, m * nf * 1.1f + b * 0.5f + m * cf * 1.1f};
            p.euler = left_turn;
            p.scale = cube;
            break;
        }
        break;
    case LoadKind::Middle:
        switch (o) {
        case down:
            p = {&MainScript::weight,
                 &MainScript::cloneweight,
                 {a, h * 0.5f + m * nf * 0.5f, 0},
                 flat,
                 {m, m, b}};
            break;
        case up:
            p.position = {a, -h * 0.5f - 1.1f * m * nf, 0};
            p.euler = up_turn;
            p.scale = cube;
            break;
        case right:
            p.position = {a - 0.15f * m, 0, -b * 0.5f - 1.1f * m * nf};
            p.euler = right_turn;
            p.scale = cube;
            break;
        default:
            p.position = {a - 0.15f * m, 0, b * 0.5f + 1.1f * m * nf};
            p.euler = left_turn;
            p.scale = cube;
            break;
        }
        break;
    case LoadKind::Uniform: {
        // The uniform symbols stack by their own counter; n plays no part for them.
        const Vec3 long_arrow{m, L / 0.15f, m};
        switch (o) {
        case down:
            p = {&MainScript::uniformweight,
                 &MainScript::cloneuniformweight,
                 {L * 0.5f, h * 0.5f + m * 0.25f + m * 0.5f * cf, 0},
                 flat,
                 {L, m * 0.5f, b}};
            break;
        case up:
            p.position = {0, -h * 0.5f - 1.1f * m * cf, 0};
            p.euler = up_turn;
            p.scale = long_arrow;
            break;
        case right:
            p.position = {0, 0, -b * 0.5f - 1.1f * m * cf};
            p.euler = right_turn;
            p.scale = long_arrow;
            break;
        default:
            p.position = {0, 0, b * 0.5f + 1.1f * m * cf};
            p.euler = left_turn;
            p.scale = long_arrow;
            break;
        }
        break;
    }
    case LoadKind::Moment:
    case LoadKind::Partial:
        break; // drawn by their own symbols
    }
    return p;
}

} // namespace

// [SECTION] Sample and undeformed beam

void MainScript::shape_current_sample() {
    const float L = length, N = totnumberslices, h = hoogte, b = breedte, t = dikte;
    const float dx = L / N;
    const float wall_y = (h - t) * 0.5f, wall_z = (b - t) * 0.5f;
    if (squarecurrent) shape_piece(squarechild, {dx, h, b});
    if (ushapecurrent) {
        shape_piece(ushape1, {dx, t, b}, Vec3{0, -wall_y, 0});
        shape_piece(ushape2, {dx, h, t}, Vec3{0, 0, -wall_z});
        shape_piece(ushape3, {dx, h, t}, Vec3{0, 0, wall_z});
    }
    if (hshapecurrent) {
        shape_piece(hshape1, {dx, t, b}, Vec3{0, 0, 0});
        shape_piece(hshape2, {dx, h, t}, Vec3{0, 0, -wall_z});
        shape_piece(hshape3, {dx, h, t}, Vec3{0, 0, wall_z});
    }
    if (ishapecurrent) {
        shape_piece(ishape1, {dx, t, b}, Vec3{0, -wall_y, 0});
        shape_piece(ishape2, {dx, h, t}, Vec3{0, 0, 0});
        shape_piece(ishape3, {dx, t, b}, Vec3{0, wall_y, 0});
    }
    if (shshapecurrent) {
        shape_piece(shshape1, {dx, t, b}, Vec3{0, -wall_y, 0});
        shape_piece(shshape2, {dx, h, t}, Vec3{0, 0, -wall_z});
        shape_piece(shshape3, {dx, h, t}, Vec3{0, 0, wall_z});
        shape_piece(shshape4, {dx, t, b}, Vec3{0, wall_y, 0});
    }
    // The round pieces are two units tall along their own y, which their sample lays along x.
    const float diameter = outerradius + outerradius;
    if (rshapecurrent) shape_piece(rshapechild, {diameter, dx * 0.5f, diameter});
    if (rhshapecurrent) shape_piece(rhshapechild, {diameter, dx * 0.5f, diameter});
}

void MainScript::make_undeformed_beam() {
    undeformedbeam = nullptr;
    if (!currentsample || !parentundeformedbeam) return;
    // A box piece is centred on its sample, the tube mesh starts at it: the tube goes at the
    // clamp, every other shape halfway along.
    const Vec3 at = rhshapecurrent ? Vec3{0, 0, 0} : Vec3{length * 0.5f, 0, 0};
    Object& beam = clone_in_frame_of(scene(), *currentsample, *parentundeformedbeam, at, {});
    // A hair thinner across than the slices, so a slice drawn on top never fights with it.
    beam.local_scale = {totnumberslices, 1, 0.999f};
    undeformedbeam = &beam;
}

// [SECTION] Dimension arrows

void MainScript::place_dimension_arrows() {
    const float b = breedte, h = hoogte;
    scalearrows = (b + h) * 0.5f;
    const float head = scalearrows / 20;
    const Vec3 head_scale{head, head, head};
    auto place = [](const Handle& arrow, Vec3 position, Vec3 scale) {
        if (!arrow) return;
        arrow->local_position = position;
        arrow->local_scale = scale;
    };
    // The height marker is the width marker with b and h exchanged; its parent turns it onto
    // the side of the section.
    place(arbreedter, {0, h * 0.5f, b * 0.5f}, head_scale);
    place(arbreedtel, {0, h * 0.5f, -b * 0.5f}, head_scale);
    place(arbreedtem, {0, h * 0.5f, 0}, {b * 0.25f, head, head});
    place(arhoogter, {0, b * 0.5f, h * 0.5f}, head_scale);
    place(arhoogtel, {0, b * 0.5f, -h * 0.5f}, head_scale);
    place(arhoogtem, {0, b * 0.5f, 0}, {h * 0.25f, head, head});

    // On a slender dimension the heads would overlap: they turn round and point inwards.
    auto turn = [](const Handle& right, const Handle& left, bool slender) {
        const float y = slender ? 90.0f : -90.0f;
        if (right) right->set_local_euler_angles({0, y, 0});
        if (left) left->set_local_euler_angles({0, -y, 0});
    };
    turn(arbreedter, arbreedtel, b < h * 0.1667f);
    turn(arhoogter, arhoogtel, h < b * 0.1667f);
}

// [SECTION] Force symbols

void MainScript::set_symbol_size() {
    minsizeweight = length < breedte && length < hoogte ? length : breedte;
}

std::array<int, 4> MainScript::count_uniform_orientations() const {
    std::array<int, 4> counts{};
    if (!containersubmenuBS) return counts;
    for (Object* submenu : load_list(*containersubmenuBS)) {
        if (load_kind(submenu->name()) != LoadKind::Uniform) continue;
        for (const SubmenuPart& part : snapshot_submenu(*submenu, LoadKind::Uniform).parts)
            if (part.role == PartRole::Orientation)
                if (auto slot = orientation_slot(part.text))
                    ++counts[static_cast<std::size_t>(*slot)];
    }
    return counts;
}

void MainScript::draw_force_symbol(Object& submenu, const std::array<int, 4>& uniform_counts,
                                   SymbolCounters& made) {
    const std::optional<LoadKind> kind = load_kind(submenu.name());
    // The orientation is the shared working value: a sub-menu without a known word draws the
    // one read last, or nothing before any word has been read.
    const std::optional<int> slot = orientation_slot(orientationweight);
    if (!kind || !slot || !parentweights) return;
    const LoadDrawing drawing = load_kind_row(*kind).drawing;
    if (drawing == LoadDrawing::Turn || drawing == LoadDrawing::ArrowRow)
        return draw_span_symbol(submenu, *kind);
    const auto o = static_cast<std::size_t>(*slot);
    // Arrows at the free end and spread arrows stack by their own counters.
    int* counter = drawing == LoadDrawing::EndArrow       ? &made.end[o]
                   : drawing == LoadDrawing::SpreadArrows ? &made.uniform[o]
                                                          : nullptr;

    const SymbolPose pose =
        symbol_pose(*this, *kind, *slot, uniform_counts, counter ? *counter : 0);
    const Handle& templ = this->*pose.templ;
    if (!templ) return;
    Object& symbol = clone_in_frame_of(scene(), *templ, *parentweights, pose.position, pose.euler);
    symbol.local_scale = pose.scale;
    this->*pose.made_last = &symbol;

    if (Object* caption =
            first_in(symbol, [](const Object& x) { return x.text_mesh.has_value(); })) {
        weighttext = caption;
        caption->text_mesh->text = shown_caption(weightstring);
        if (*slot == right) {
            // Turned and moved so that the caption of a sideways arrow reads upright.
            caption->set_local_euler_angles({90, 0, 90});
            caption->local_position = {-0.166f, 0.15f, -1.05f};
        }
        if (*kind == LoadKind::Uniform && *slot == down) {
            // The block is L long; keep its caption's letters at their usual width.
            // A beam of no length leaves the caption as it is rather than infinitely wide.
            if (const float sx = 0.008f / length; std::isfinite(sx)) caption->local_scale.x = sx;
        }
    }

    Object* indicator = submenu.find_child("Image_color_indicator");
    Object* body = first_in(symbol, [](const Object& x) { return x.renderer.has_value(); });
    if (indicator && indicator->widget && body) body->renderer->set_color(indicator->widget->color);

    if (counter) ++*counter;
}

namespace {

// A copy of `original` under `parent` at a pose in the parent's frame (the symbols' parent sits
// at the origin unturned), shown.
Object& place_copy(Scene& scene, const Object& original, Object& parent, Vec3 position,
                   Quat rotation, Vec3 scale) {
    Object& copy = scene.clone(original, &parent);
    copy.local_position = position;
    copy.local_rotation = rotation;
    copy.local_scale = scale;
    copy.set_active(true);
    return copy;
}

// The turn that lays the arrow template (tip at its origin, tail along its -z) along `d`.
Quat pointing(int slot) {
    switch (slot) {
    case down:
        return Quat::axis_angle({1, 0, 0}, 90);
    case up:
        return Quat::axis_angle({1, 0, 0}, -90);
    case right:
        return {};
    default:
        return Quat::axis_angle({0, 1, 0}, 180);
    }
}

// Where a load pointing as `slot` touches the beam at x, and the way out from the beam there.
Vec3 surface(int slot, float x, float h, float b) {
    switch (slot) {
    case down:
        return {x, h * 0.5f, 0};
    case up:
        return {x, -h * 0.5f, 0};
    case right:
        return {x, 0, -b * 0.5f};
    default:
        return {x, 0, b * 0.5f};
    }
}

Vec3 outwards(int slot) {
    switch (slot) {
    case down:
        return {0, 1, 0};
    case up:
        return {0, -1, 0};
    case right:
        return {0, 0, -1};
    default:
        return {0, 0, 1};
    }
}

std::string span_caption(LoadKind kind, const SpanLoad<float>& l) {
    std::string text = format_general(l.typed);
    if (kind == LoadKind::Partial && l.typed2 != l.typed) text += " to " + format_general(l.typed2);
    return text + " " + std::string(l.unit);
}

} // namespace

void MainScript::draw_span_symbol(Object& submenu, LoadKind kind) {
    const std::optional<int> slot = orientation_slot(orientationweight);
    // The span load's units point into the texts, which must outlive it.
    const SubmenuTexts texts = snapshot_submenu(submenu, kind);
    const std::optional<SpanLoad<float>> span = read_span_load(texts);
    const Object* block =
        uniformweight
            ? first_in(*uniformweight, [](const Object& x) { return x.renderer.has_value(); })
            : nullptr;
    const Object* label =
        weight ? first_in(*weight, [](const Object& x) { return x.text_mesh.has_value(); })
               : nullptr;
    if (!slot || !span || !arrowweight || !block || !label) return;
    const float L = length, h = hoogte, b = breedte, m = minsizeweight;
    const float reach = std::max(h, b) * 0.5f;
    if (!(m > 0) || !std::isfinite(m) || !std::isfinite(reach)) return;
    Object& symbol = scene().create(std::string(load_kind_row(kind).symbol), parentweights.get());
    const Vec3 out = outwards(*slot);
    const bool sideways = *slot == right || *slot == 3;
    // The default camera looks at the beam from barely above: a row or a turn lying flat beside
    // the beam would be seen edge on, its arrows heaped on one line. A sideways symbol is turned
    // up about the beam's axis towards the camera, its arrows coming in from above the side.
    const Quat tilt = !sideways ? Quat{} : Quat::axis_angle({1, 0, 0}, *slot == right ? 30 : -30);
    Vec3 caption_at;
    if (kind == LoadKind::Partial) {
        // A row of arrows a ... b, each as long as the intensity where it stands; at its
        // strongest as long as two of a force's arrows and as wide as one.
        const float a = span->a, e = span->b, top = std::max(span->value, span->value2);
        if (!(top > 0) || !(e > a) || !std::isfinite(e - a)) return scene().destroy(symbol);
        const int n = std::clamp(static_cast<int>(std::lround((e - a) / (0.8f * m))), 1, 16) + 1;
        // A sideways arrow meets the near face halfway up, or the far face's top edge.
        const Vec3 lift{0, *slot == 3 ? h * 0.5f : 0, 0};
        for (int i = 0; i < n; ++i) {
            const float t = a + (e - a) * static_cast<float>(i) / static_cast<float>(n - 1);
            const float q = span->value + (span->value2 - span->value) * ((t - a) / (e - a));
            if (!(q > 0)) continue;
            const float k = 2 * q / top;
            place_copy(scene(), *arrowweight, symbol, surface(*slot, t, h, b) + lift,
                       tilt * pointing(*slot), {m, m, m * k});
        }
        // Beyond the tails; a sideways row's above the beam, where its plate hides no arrow.
        caption_at = sideways ? Vec3{(a + e) * 0.5f, h * 0.5f + 2.4f * m, 0}
                              : surface(*slot, (a + e) * 0.5f, h, b) + out * (2.6f * m);
    } else {
        // A curved arrow of three quarters of a turn round the beam at the place, its head
        // showing the way the free end turns.
        const int s = *slot == down || *slot == 3 ? -1 : 1;
        // A sideways turn lies about the upright axis, tipped up by a third of a right angle.
        const Quat plane = !sideways ? Quat{} : Quat::axis_angle({1, 0, 0}, 60);
        // A sideways turn goes round the beam's top edge: its near half passes in front of the
        // beam, its far half above it, so the beam hides none of it.
        const Vec3 centre{std::clamp(span->a, 0.0f, L), sideways ? h * 0.5f : 0, 0};
        const float r = reach + 0.6f * m, from = 45, to = 315;
        const int pieces = 12;
        const float step = (to - from) / static_cast<float>(pieces);
        const float piece = r * step * 3.14159265f / 180 * 1.15f;
        for (int i = 0; i < pieces; ++i) {
            const float deg = from + step * (static_cast<float>(i) + 0.5f);
            const float rad = deg * 3.14159265f / 180;
            place_copy(scene(), *block, symbol,
                       centre + plane.rotate({r * std::cos(rad), r * std::sin(rad), 0}),
                       plane * Quat::axis_angle({0, 0, 1}, deg + 90),
                       {piece, 0.18f * m, 0.18f * m});
        }
        const float end = s > 0 ? to : from, rad = end * 3.14159265f / 180;
        const float heading = end + (s > 0 ? 90.0f : -90.0f);
        place_copy(scene(), *arrowweight, symbol,
                   centre + plane.rotate({r * std::cos(rad), r * std::sin(rad), 0}),
                   plane * Quat::axis_angle({0, 0, 1}, heading) * Quat::axis_angle({0, 1, 0}, 90),
                   {m, m, m * 0.6f});
        // Below the turn, clear of it, so that its plate hides none of it; above the beam
        // stand the captions of the loads that press down or sideways, the usual ones.
        caption_at = centre - Vec3{0, r + 1.4f * m, 0};
    }
    // Facing the cameras on the -z side, in front of the beam.
    caption_at.z = std::min(caption_at.z, -b * 0.5f) - 0.05f * m;
    Object& caption =
        place_copy(scene(), *label, symbol, caption_at, {}, Vec3{1, 1, 1} * (0.3f * m));
    caption.text_mesh->text = span_caption(kind, *span);
    // The arrows carry their template's caption; the symbol's own one says it all.
    for (Object* o : symbol.descendants(true))
        if (o != &caption && o->text_mesh) o->text_mesh->text.clear();

    if (Object* indicator = submenu.find_child("Image_color_indicator");
        indicator && indicator->widget)
        for (Object* o : symbol.descendants(true))
            if (o->renderer) o->renderer->set_color(indicator->widget->color);
}

// [SECTION] Look

namespace {

// The front view's wall takes the colour the section reads on best. A see-through section
// barely changes the wall it is seen on, so a flat copy of it in the other colour stands inside
// the beam, behind the face the camera sees, and shows through: the section's look stays its
// own, and only the front view (which holds the wall and the copy) sees either.
void show_front_backdrop(Scene& scene, Object& arparent, const Object& beam, const Renderer& look,
                         float length) {
    const Color base = look.color();
    const FrontBackdrop backdrop =
        front_backdrop(base, look.material ? look.material->shading : Shading::Lit);
    if (Object* wall = arparent.find_descendant("Front_view_wall", false))
        if (auto* shade = wall->get<Shadertest>())
            shade->colorTop = shade->colorBottom = backdrop.wall;
    Object* holder = arparent.find_descendant("Front_view_backing", false);
    if (!holder) return;
    scene.destroy_children(*holder);
    if (!backdrop.backing) return;
    // A hundredth of the beam's length thick, halfway along it: well clear of the face in front.
    constexpr float thin = 0.01f;
    const float middle = std::isfinite(length) ? length * 0.5f : 0;
    holder->local_position = {middle * (1 - thin) - arparent.position().x, 0, 0};
    holder->local_scale = {thin, 1, 1};
    auto flat = std::make_shared<RenderMaterial>();
    flat->name = "frontbacking";
    flat->shading = Shading::Unlit;
    flat->color = *backdrop.backing;
    Object& copy = scene.clone(beam, holder);
    copy.set_active(true);
    for (Object* part : copy.self_and_descendants()) {
        if (!part->renderer) continue;
        part->renderer->set_material(flat);
    }
}

} // namespace

void MainScript::undeformedrender() {
    if (!undeformedbeam || !rendereroverall || !rendereroverall->renderer) return;
    const Renderer& look = *rendereroverall->renderer;
    // The material's look is a render class plus an optional tint: both travel together.
    for (Object* part : undeformedbeam->self_and_descendants()) {
        if (!part->renderer) continue;
        part->renderer->material = look.material;
        part->renderer->color_override = look.color_override;
    }
    if (arparent) show_front_backdrop(scene(), *arparent, *undeformedbeam, look, length);
}

} // namespace tv
