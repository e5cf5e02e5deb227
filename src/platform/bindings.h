// The binding table: operations of the app by name, which controls of the scene call.
//
// Owns: the name -> operation map and the event a control hands to its operation.
// Must not touch: widget state (ui.h sets it before firing) or the operations' own logic.
#pragma once

#include "platform/value_range.h"
#include "platform/widget.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

class Object;
class Log;

/// What a control hands to the operation it is bound to.
struct ControlEvent {
    Object* source = nullptr;         ///< the control that fired
    const Binding* binding = nullptr; ///< which of its bindings
    std::variant<std::monostate, std::string, int, float, bool> value;
    /// The value as it was written, when it came as text (a script's argument): operations that
    /// take text read it whatever kind of value it also parses as.
    std::string written;

    /// The text value, or else the value as written.
    std::string text() const;
    int index() const;
    float number() const;
    bool flag() const;
    /// The binding's fixed integer argument, or the event's index when it has none.
    int int_arg() const;
    /// The binding's fixed object argument, or the source when it has none.
    Object* object_arg() const;
};

using Operation = std::function<void(const ControlEvent&)>;

class BindingTable {
  public:
    /// Registers `op` under `name`; a later registration under the same name replaces it.
    /// `range` is what its number argument may be when a script calls it (a control of the
    /// scene cannot hand it more than its own range).
    void add(std::string name, Operation op, std::optional<ValueRange> range = {});
    /// Shorthand for operations that take no argument.
    void add_simple(std::string name, std::function<void()> op);
    bool contains(std::string_view name) const;
    /// The range of an operation's number argument, if it has one.
    std::optional<ValueRange> range(std::string_view name) const;
    std::vector<std::string> names() const;
    /// Calls the operation a binding names; an unknown name is logged, never fatal.
    void invoke(const Binding& binding, ControlEvent event, Log& log) const;
    /// Calls an operation by name with an event (the script's `call`).
    bool call(std::string_view name, ControlEvent event) const;

  private:
    std::map<std::string, Operation, std::less<>> ops_;
    std::map<std::string, ValueRange, std::less<>> ranges_;
};

} // namespace tv
