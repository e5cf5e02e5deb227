// Fields that hold a number the app reads: a text it cannot read is never silently passed over.
// The field is marked, a message names it, and the page it is on may not be left or calculated
// until it holds a number again, so that no field shows one value while another is in force.
#include "model/main_script.h"
#include "model/units.h"
#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <algorithm>
#include <functional>

namespace tv {

namespace {

struct NumberField {
    Object* field;
    std::string_view caption;
    bool read;
    /// The help message of a text that is not read: a number too large is told from no number.
    std::string_view message = "unreadnumber";
};

NumberField field_of(Object* field, std::string_view caption, bool read) {
    return {field, caption, read, MainScript::unread_message(ui::text_of(*field))};
}

// Every length field, and the engineering page's E and I, with whether its text is read.
std::vector<NumberField> number_fields(const MainScript& ms) {
    std::vector<NumberField> out;
    for (const MainScript::LengthField& f : ms.length_fields)
        if (f.field)
            out.push_back(field_of(f.field.get(), f.caption,
                                   parse_number(ui::text_of(*f.field)).has_value()));
    if (ms.emodfield)
        out.push_back(field_of(ms.emodfield.get(), "E-modulus",
                               modulus_from_text(ui::text_of(*ms.emodfield)).has_value()));
    if (ms.inertiafield)
        out.push_back(field_of(ms.inertiafield.get(), "Second moment I",
                               second_moment_from_text(ui::text_of(*ms.inertiafield)).has_value()));
    return out;
}

// Raises the message of the first field whose text is not read: on `page` and shown there when
// a page is given, anywhere else. The field is named by its caption; its text stays in it,
// marked, for the user to correct. False when every such field reads.
bool raise_first_unread(MainScript& ms, const Object* page) {
    for (const NumberField& f : number_fields(ms))
        if (!f.read &&
            (!page || (f.field->active_in_hierarchy() && f.field->is_descendant_of(*page)))) {
            ms.raise(f.message, std::string(f.caption));
            return true;
        }
    return false;
}

} // namespace

std::string_view MainScript::unread_message(std::string_view text) {
    return too_large_a_number(text) ? "numbertoolarge" : "unreadnumber";
}

void MainScript::mark_unread_fields() {
    // Each message is taken back once no field, of a length, E, I or force, gives it a cause.
    std::vector<std::string_view> causes;
    for (const NumberField& f : number_fields(*this)) {
        ui::mark_missing(*f.field, !f.read, to_color(form_missing));
        if (!f.read) causes.push_back(f.message);
    }
    if (std::optional<UnreadField> force = unread_force_field()) causes.push_back(force->message);
    for (std::string_view message : {"unreadnumber", "numbertoolarge"})
        if (std::find(causes.begin(), causes.end(), message) == causes.end()) retract(message);
}

void MainScript::report_unread_fields() {
    mark_unread_fields();
    raise_first_unread(*this, nullptr);
}

bool MainScript::refuse_unread_fields(const Object& page) {
    mark_unread_fields();
    return raise_first_unread(*this, &page);
}

void MainScript::show_number_read(Object* field) {
    if (!field || !field->widget || field->widget->kind != WidgetKind::InputField) return;
    if (auto v = parse_number(ui::text_of(*field))) ui::set_text(*field, format_general(*v));
}

} // namespace tv
