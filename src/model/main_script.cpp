#include "model/main_script.h"

#include "model/controller_fields.h"

#include "platform/json.h"
#include "platform/object.h"
#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

namespace tv {

MainScript::MainScript() = default;

// The messages go wherever the scene sent them; a controller without an outlet is a scene that
// forgot to wire it.
void MainScript::raise(std::string_view help_operation) { raise(help_operation, {}); }

void MainScript::raise(std::string_view help_operation, const std::string& detail) {
    assert(messages && "the scene gives the controller a message sink");
    if (messages) messages->raise(help_operation, detail);
}

void MainScript::retract(std::string_view help_operation) {
    assert(messages && "the scene gives the controller a message sink");
    if (messages) messages->retract(help_operation);
}

void MainScript::close_help() {
    assert(messages && "the scene gives the controller a message sink");
    if (messages) messages->close();
}

Object& MainScript::bound(const Handle& handle) {
    assert(handle && "the scene binds every handle of the field table");
    return *handle;
}

// Shared by the wizard's flow and the results slider, whose drags must not swipe the wizard.
void MainScript::lock_swiping(float seconds) {
    swipe_lock_until = std::max(swipe_lock_until, scene().time() + static_cast<double>(seconds));
}

void MainScript::register_with(Scene& scene) {
    register_fields(scene);
    // The last run's true results, beside the drawn slices the dump lists as they are.
    Handle self(&object());
    scene.add_dump_section("run", [self]() -> Json {
        Json d = Json::object();
        const MainScript* ms = self ? self->get<MainScript>() : nullptr;
        if (!ms) return d;
        const RunRecord& run = ms->run_record;
        d["length"] = run.length;
        d["stiff"] = run.stiff;
        d["out_of_range"] = run.out_of_range;
        // Why this run's problem could not be computed, as the message it raised.
        d["fault"] = run.fault ? Json(std::string(run.fault->message)) : Json(nullptr);
        Json slices = Json::array();
        for (const SliceResult& s : run.slices) {
            Json one = Json::object();
            one["x"] = s.x;
            one["deflection_y"] = s.deflection_y;
            one["deflection_z"] = s.deflection_z;
            one["rotation_y"] = s.rotation_y;
            one["rotation_z"] = s.rotation_z;
            slices.push_back(std::move(one));
        }
        d["slices"] = std::move(slices);
        return d;
    });
}

void MainScript::register_fields(Scene& scene) {
    FieldRegistry& r = scene.fields();
    Object& me = object();
    for (const ControllerField& f : controller_fields())
        if (f.use & Dumped)
            std::visit(
                [&](auto member) {
                    auto* field = &member_of(*this, member);
                    using Field = std::remove_pointer_t<decltype(field)>;
                    // Numbers carry the range a script may set them to.
                    if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, int>)
                        r.add(std::string(f.name), me, field, f.range);
                    else
                        r.add(std::string(f.name), me, field);
                },
                f.member);
}

} // namespace tv
