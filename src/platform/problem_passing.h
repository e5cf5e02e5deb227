// Passing a problem in and on beyond the shelf: a file the person picks from their device, and
// a link that holds the whole problem. The browser offers both; the desktop keeps to its folder
// and sets none.
//
// Owns: asking the platform to pick a file and to hand a link on.
// Must not touch: what a problem holds or how it is entered; what comes back goes to the
// controller's open_passed_problem and problem_link_handed_on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

class ProblemPassing {
  public:
    virtual ~ProblemPassing() = default;
    /// Offers the person a file to open; the one they pick arrives later, or never.
    virtual void pick_file() = 0;
    /// Hands `problem_text` (a problem file's text on one line) on as a link that holds it: on
    /// the clipboard, and to the share sheet where there is one.
    virtual void share_link(std::string_view problem_text) = 0;
};

/// Keeps what it is asked, for tests of the controls that pass problems.
class RecordingProblemPassing final : public ProblemPassing {
  public:
    void pick_file() override { ++picks; }
    void share_link(std::string_view problem_text) override { shared.emplace_back(problem_text); }
    int picks = 0;
    std::vector<std::string> shared;
};

} // namespace tv
