/*
 * Runs the operation registered under a name with a control's event. Two maps share the names as
 * keys: ops_ holds the callables, ranges_ the limits for those added with one. Neither invoke nor
 * call compares a number with its range; they only run the operation.
 */
#include "platform/bindings.h"
#include "platform/log.h"
#include "platform/object.h"

namespace tv {

// [SECTION] Control events

std::string ControlEvent::text() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return written;
}

int ControlEvent::index() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    return 0;
}

// An int widens, so an event holding 3 reads as 3.0f; index does not convert the other way and
// gives 0 for a float.
float ControlEvent::number() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0;
}

bool ControlEvent::flag() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return false;
}

int ControlEvent::int_arg() const {
    if (binding && binding->int_arg) return *binding->int_arg;
    return index();
}

Object* ControlEvent::object_arg() const {
    if (binding && binding->object_arg) return binding->object_arg.get();
    return source;
}

// [SECTION] Binding table

void BindingTable::add(std::string name, Operation op, std::optional<ValueRange> range) {
    // Registering a name again without a range must drop the old one, or range would still report
    // it. The name is moved from only in the last step, after both branches have used it.
    if (range)
        ranges_[name] = *range;
    else
        ranges_.erase(name);
    ops_[std::move(name)] = std::move(op);
}

std::optional<ValueRange> BindingTable::range(std::string_view name) const {
    auto it = ranges_.find(name);
    if (it == ranges_.end()) return std::nullopt;
    return it->second;
}

void BindingTable::add_simple(std::string name, std::function<void()> op) {
    add(std::move(name), [op = std::move(op)](const ControlEvent&) { op(); });
}

bool BindingTable::contains(std::string_view name) const { return ops_.find(name) != ops_.end(); }

std::vector<std::string> BindingTable::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : ops_) out.push_back(k);
    return out;
}

void BindingTable::invoke(const Binding& binding, ControlEvent event, Log& log) const {
    auto it = ops_.find(binding.operation);
    if (it == ops_.end()) {
        log.write("no operation named \"" + binding.operation + "\"");
        return;
    }
    // The event is this call's own copy, so the caller's stays unchanged; int_arg and object_arg
    // need the pointer to find the binding's fixed arguments.
    event.binding = &binding;
    it->second(event);
}

bool BindingTable::call(std::string_view name, ControlEvent event) const {
    auto it = ops_.find(name);
    if (it == ops_.end()) return false;
    it->second(event);
    return true;
}

} // namespace tv
