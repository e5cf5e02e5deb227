/*
 * Draws the highlight with two clones of one prefab: one that widens from the pointer and a hidden
 * one that replaces it when the growth time is over. A press builds both and arms the growth, and
 * fixed_update then carries it to the swap. The graveyard is shared, so a press on another button
 * can destroy these copies at any time.
 */
#include "shell/press_highlight.h"

#include "model/main_script.h"
#include "platform/numbers.h"
#include "platform/scene.h"

namespace tv {

namespace {

Spawnwhitebackground* on_source(const ControlEvent& e) {
    return e.source ? e.source->get<Spawnwhitebackground>() : nullptr;
}

} // namespace

void Spawnwhitebackground::start() {
    Scene& sc = scene();
    mainscriptobj = sc.find("Script(empty)");
    outnumber = -2;
    if (object().tag() != "No search")
        slidedependentParentgraveyard = sc.find_with_tag("Graveyard");
    // The handlers capture no button; they find the pressed one through the event's source.
    sc.bindings().add("spawnwhitebackgroundbtn", [](const ControlEvent& e) {
        if (auto* s = on_source(e)) s->spawnwhitebackgroundbtn();
    });
    sc.bindings().add("getnewmaterialproperties", [](const ControlEvent& e) {
        if (auto* s = on_source(e)) s->getnewmaterialproperties();
    });
}

void Spawnwhitebackground::spawnwhitebackgroundbtn() {
    Object* graveyard = slidedependentParentgraveyard.get();
    if (!graveyard || !whitebackgroundprefab) return;
    Scene& sc = scene();
    Object& button = object();
    // Must come before the cloning, since the new copies are moved into the same graveyard.
    sc.destroy_children(*graveyard);

    Vec3 at = button.position();
    at.x = sc.input().pointer.x;
    Object& grow = sc.clone(*whitebackgroundprefab, &button, at, button.rotation());
    grow.set_active(true);
    grow.set_as_first_sibling();
    grow.set_parent(graveyard, true);
    grow.local_scale = {0, 1, 1};
    growwhitebackground = &grow;
    currentlerptime = 0;
    activategrowwhite = true;

    Object& rest = sc.clone(*whitebackgroundprefab, &button, button.position(), button.rotation());
    // Set before the move to the graveyard, because a local position counts from the current
    // parent.
    rest.local_position = {339, 0, 0};
    rest.set_as_first_sibling();
    rest.set_parent(graveyard, true);
    rest.set_active(false);
    whitebackground = &rest;
}

void Spawnwhitebackground::fixed_update(float dt) {
    // The handle is empty before the first press and after the copy has been destroyed.
    if (!growwhitebackground) {
        activategrowwhite = false;
        return;
    }
    if (activategrowwhite) {
        currentlerptime += dt;
        // The fraction grows with the square of the time: a quick start that eases in.
        float t = currentlerptime * currentlerptime / growtime;
        // With a growtime of 2, one second gives 1 * 1 / 2 = 0.5, a width of 1.05.
        growwhitebackground->local_scale = lerp(Vec3{0, 1, 1}, Vec3{2.1f, 1, 1}, t);
    }
    if (activategrowwhite && currentlerptime >= growtime) {
        activategrowwhite = false;
        growwhitebackground->set_active(false);
        if (whitebackground) whitebackground->set_active(true);
    }
}

void Spawnwhitebackground::getnewmaterialproperties() {
    // An object named "7" gives 7; a name that is not a number gives 0.
    outnumber = parse_int(object().name()).value_or(0);
    if (!mainscriptobj) return;
    if (auto* ms = mainscriptobj->get<MainScript>()) ms->chosenmaterialnumber(outnumber);
}

} // namespace tv
