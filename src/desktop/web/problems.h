// Problems in the browser: kept in the page's own storage (and downloaded as files), opened
// from a file the person picks, and passed on as a link that holds the whole problem.
//
// Owns: the shelf in the browser's storage, the page's file picker and share link for the
// scene, and the calls by which the page hands back a picked file, a link and a link copied.
// Must not touch: what a problem holds, the link's encoding (web/page.js makes and reads it)
// or the controller's checks (it hands what comes in to open_passed_problem).
#pragma once

#include <memory>

namespace tv {
class ProblemPassing;
class ProblemShelf;
class Scene;
} // namespace tv

namespace tv::desktop {

/// Problems kept as files of the page's storage (under /prefs, which the page syncs to the
/// browser's database), each also offered as a download when it is kept.
std::shared_ptr<ProblemShelf> make_browser_shelf();

/// The page's file picker and share link; what the page hands back goes to the app's
/// trelvane_open_problem and trelvane_problem_link_handed_on.
std::shared_ptr<ProblemPassing> make_page_problem_passing();

} // namespace tv::desktop
