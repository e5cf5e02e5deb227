// The load list: the force sub-menus under the load container, and the readings that turn a
// sub-menu's texts into the controller's working fields (force, sign, plane, location).
//
// Owns: recognising sub-menus by name, taking a snapshot of their texts, and the four readings
// in the order each kind needs them.
// Must not touch: the scene beyond reading labels, or any drawing.
//
// The loads are not kept as records: every reading goes back to the controls, and the working
// fields are shared, so a sub-menu whose caption is not understood inherits the values of the
// one read before it. That is how the app has always behaved; the readings keep it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class MainScript;
class Object;

enum class LoadKind { EndOfBeam, Middle, Uniform };

/// The kind of a sub-menu by its object name, or none for any other child of the container.
std::optional<LoadKind> load_kind(std::string_view object_name);
/// The sub-menus of the load container, in order.
std::vector<Object*> load_list(const Object& container);

/// What a text part of a sub-menu is to the readings.
enum class PartRole { Other, Orientation, Value, Unit, Location, LocationUnit };

struct SubmenuPart {
    PartRole role = PartRole::Other;
    std::string text;
    std::optional<float> number; ///< the text parsed, for value and location parts
};

/// The texts of one sub-menu as the readings see them: its active text labels in hierarchy
/// order, each with its role. A run reads every sub-menu once per slice; taking the texts
/// once per run keeps that cheap without changing what is read.
struct SubmenuTexts {
    LoadKind kind = LoadKind::EndOfBeam;
    std::vector<SubmenuPart> parts;
};

SubmenuTexts snapshot_submenu(const Object& submenu, LoadKind kind);

enum class Reading {
    SetUp, ///< counts empty fields, fills the symbol caption and the orientation word
    Run,   ///< sets the sign and plane for the contribution
};

/// A value or location text the readings cannot read: not empty, not "x" (which keeps the
/// value before), and no number.
bool unread_number(std::string_view text);

/// Performs the readings of one sub-menu on the controller's working fields. Returns false
/// when a value or location text is there but is no number: the set-up then counts it as an
/// empty field, and the run must not apply this force.
bool read_submenu(MainScript& ms, const SubmenuTexts& texts, Reading mode);

} // namespace tv
