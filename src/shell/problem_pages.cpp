// Saving the problem in hand by name and opening a kept one, from the main menu: the save
// dialog offers the date and time as the name, refuses a name that is no file's name and asks
// before it replaces a problem of the same name; the open page lists what is kept, the newest
// first, and opens the row tapped.
#include "model/main_script.h"
#include "platform/problem_passing.h"
#include "platform/problem_shelf.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <ctime>

namespace tv {

namespace {

std::tm local_time(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string typed_name(const MainScript& ms) { return ui::text_of(*ms.saveproblemname); }

void say(Handle& label, const std::string& text) {
    if (label) ui::set_text(*label, text);
}

// The save dialog asks whether to replace `replacing`, or takes a name (nothing to ask).
void ask_replace(MainScript& ms, bool replacing) {
    set_active(ms.saveproblemchoosing, !replacing);
    set_active(ms.saveproblemreplacing, replacing);
}

} // namespace

// [SECTION] Save

void MainScript::saveproblembtn() {
    close_help();
    ProblemShelf& shelf = scene().problem_shelf();
    ui::set_text(bound(saveproblemname), problem_stem(local_time(std::time(nullptr))));
    problem_name_asked.clear();
    say(saveproblemwhere,
        "Kept in " + shelf.where() + " as NAME" + std::string(problem_extension) + ".");
    say(saveproblemmessage, "");
    ask_replace(*this, false);
    bound(canvassaveproblem).set_active(true);
}

void MainScript::saveproblemconfirm() {
    const std::string name = typed_name(*this);
    if (auto fault = problem_name_fault(name)) {
        say(saveproblemmessage, *fault);
        return;
    }
    if (scene().problem_shelf().has(name)) {
        say(saveproblemmessage, "A problem named \"" + name +
                                    "\" is kept already. Replace it, or choose another name.");
        problem_name_asked = name;
        ask_replace(*this, true);
        return;
    }
    const ExportOutcome kept = scene().problem_shelf().keep(name, problem_text(), false);
    if (!kept.ok) {
        say(saveproblemmessage, "Not saved: " + kept.error);
        return;
    }
    scene().log().write("problem kept " + kept.where);
    closesaveproblem();
    raise("problemsaved", kept.where);
}

void MainScript::saveproblemreplace() {
    const std::string name = typed_name(*this);
    // A name changed since the question is asked about again.
    if (name != problem_name_asked) return saveproblemconfirm();
    const ExportOutcome kept = scene().problem_shelf().keep(name, problem_text(), true);
    if (!kept.ok) {
        say(saveproblemmessage, "Not saved: " + kept.error);
        ask_replace(*this, false);
        return;
    }
    scene().log().write("problem kept " + kept.where);
    closesaveproblem();
    raise("problemsaved", kept.where);
}

void MainScript::saveproblemrename() {
    say(saveproblemmessage, "");
    ask_replace(*this, false);
    ui::set_focus(bound(saveproblemname), true);
}

void MainScript::closesaveproblem() {
    ask_replace(*this, false);
    set_active(canvassaveproblem, false);
}

// [SECTION] Open

void MainScript::openproblembtn() {
    close_help(); // the page covers the whole window: a message left open would hide its list
    Object& content = bound(openproblemcontent);
    for (Object* row : content.children())
        if (row != openproblemrow_prefab.get()) scene().destroy(*row);
    problems_listed = scene().problem_shelf().list();
    // The page's grid lines the rows up, the newest at the top.
    for (std::size_t i = 0; i < problems_listed.size(); ++i) {
        Object& row = scene().clone(*openproblemrow_prefab, &content);
        row.set_name("Row_problem_" + std::to_string(i));
        row.widget->bindings.front().int_arg = static_cast<int>(i);
        ui::set_text(*row.find_child("Text_name"), problems_listed[i].name);
        ui::set_text(*row.find_child("Text_date"),
                     kept_date(local_time(problems_listed[i].saved_ms / 1000)));
        row.set_active(true);
    }
    bound(canvasopenproblem).set_active(true);
}

void MainScript::openkeptproblem(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= problems_listed.size()) return;
    const std::string& name = problems_listed[static_cast<std::size_t>(row)].name;
    std::string error, fault;
    const std::optional<std::string> text = scene().problem_shelf().read(name, &error);
    if (!text) {
        raise("problemnotopened", error);
        return;
    }
    if (!open_problem_text(*text, &fault)) {
        raise("problemnotopened", name + ": " + fault);
        return;
    }
    scene().log().write("problem opened " + name);
    closeopenproblem();
}

void MainScript::closeopenproblem() { set_active(canvasopenproblem, false); }

// [SECTION] From beyond the shelf: a picked file, a link

void MainScript::openproblemfilebtn() {
    if (ProblemPassing* passing = scene().problem_passing()) passing->pick_file();
}

void MainScript::open_passed_problem(PassedProblem passed) {
    // A link opens a problem the person has not seen yet: not before they confirmed the
    // disclaimer, as a problem they typed could not be.
    if (disclaimer_popup && disclaimer_popup->active_self()) {
        problem_waiting = std::move(passed);
        return;
    }
    std::string fault = passed.fault;
    if (fault.empty() && open_problem_text(passed.text, &fault)) {
        scene().log().write("problem opened " + passed.source);
        closeopenproblem();
        return;
    }
    raise("problemnotopened", passed.source + ": " + fault);
}

void MainScript::open_waiting_problem() {
    if (!problem_waiting) return;
    PassedProblem passed = std::move(*problem_waiting);
    problem_waiting.reset();
    open_passed_problem(std::move(passed));
}

void MainScript::shareproblembtn() {
    ProblemPassing* passing = scene().problem_passing();
    if (!passing) return;
    close_help();
    // One line: the link grows by every byte of it.
    passing->share_link(json_text(problem_json(problem_in_hand()), -1));
}

void MainScript::problem_link_handed_on(const std::string& error) {
    if (error.empty())
        raise("problemlinkcopied");
    else
        raise("problemlinknotcopied", error);
}

} // namespace tv
