/*
 * Carries a control's event to the operation behind it, and also keeps a bounded log, draws random
 * numbers and steps alpha fades. The binding table finds the operation by name, attaches the
 * binding to the event and calls the stored function. That function reads its argument back
 * through the event, where a binding's fixed argument wins over what the control sent.
 */
#include "platform/bindings.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/utf8.h"
#include "platform/widget.h"

#include <iostream>

namespace tv {

// [SECTION] Log

void Log::write(std::string line) {
    // The echo alone is escaped; the stored line keeps its raw bytes. This must run before the
    // move below empties the line.
    if (echo_) std::cerr << printable(line) << '\n';
    lines_.push_back(std::move(line));
    if (lines_.size() > lines_kept) lines_.pop_front();
}

bool Log::contains(const std::string& line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

// [SECTION] Random

float Random::value() {
    // 24 random bits give every float step in [0, 1] with 1 itself reachable.
    std::uint32_t bits = engine_() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

// The result lies in lo to hi - 1; an empty or reversed range gives lo without drawing.
int Random::range_int(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, because the full int range spans 4294967295, which an int cannot
    // hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Draws past the last whole multiple of the span are thrown back, so no value is favoured.
    const std::uint64_t draws = std::uint64_t{1} << 32;
    // For a span of 10, 4294967296 % 10 is 6, so usable is 4294967290 and the top six draws are
    // redrawn.
    const std::uint64_t usable = draws - draws % span;
    std::uint64_t bits = engine_();
    while (bits >= usable) bits = engine_();
    return static_cast<int>(lo + static_cast<std::int64_t>(bits % span));
}

// [SECTION] Widget fades

void Widget::cross_fade_alpha(float target, float duration) {
    // Starting from the current alpha lets a new fade take over a running one without a jump.
    fade_from = alpha;
    fade_to = target;
    fade_elapsed = 0;
    fade_duration = duration;
    if (duration <= 0) alpha = target;
}

void Widget::advance_fade(float dt) {
    if (fade_duration <= 0 || fade_elapsed >= fade_duration) return;
    fade_elapsed += dt;
    alpha = lerp(fade_from, fade_to, fade_elapsed / fade_duration);
}

// [SECTION] Control events

std::string ControlEvent::text() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return written;
}

int ControlEvent::index() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    return 0;
}

float ControlEvent::number() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0;
}

bool ControlEvent::flag() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return false;
}

// A fixed argument of 0 still wins, since the test is whether one is set.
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
    // Adding a name again without a range must drop the old range, or the new operation would
    // inherit it.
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

// The event is a copy, so attaching the binding leaves the caller's event unchanged for its next
// binding.
void BindingTable::invoke(const Binding& binding, ControlEvent event, Log& log) const {
    auto it = ops_.find(binding.operation);
    if (it == ops_.end()) {
        log.write("no operation named \"" + binding.operation + "\"");
        return;
    }
    event.binding = &binding;
    it->second(event);
}

// Leaves event.binding as given, and reports an unknown name by its result where invoke logs it.
bool BindingTable::call(std::string_view name, ControlEvent event) const {
    auto it = ops_.find(name);
    if (it == ops_.end()) return false;
    it->second(event);
    return true;
}

} // namespace tv
