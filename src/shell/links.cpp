// The ways out of the app: the feedback mail, the store page, the privacy page, and the
// disclaimer with its one stored confirmation.
#include "model/main_script.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/url_opener.h"
#include "shell/url_escape.h"

namespace tv {

namespace {

// Confirmations already stored sit under this exact key, so changing it would lose them.
constexpr const char* disclaimer_key = "Readdisclaimersave1";

} // namespace

std::string MainScript::feedback_mail_url() const {
    const std::string subject = escape_url("Feedback about Trelvane");
    const std::string body =
        escape_url(std::string("Hi,") + "\r\n" + " Version: 1.6 " + "\r\n" + " Model of phone:");
    // Only subject and body are escaped; the address goes in as it stands, so its form must be
    // checked beforehand.
    return "mailto:" + feedback_address + "?subject=" + subject + "&body=" + body;
}

void MainScript::SendEmail() { scene().url_opener().open(feedback_mail_url()); }

void MainScript::openplaystore() {
    // A web address, when set, wins over the market link built from the package.
    scene().url_opener().open(store_page_url.empty() ? "market://details?id=" + store_package
                                                     : store_page_url);
}

void MainScript::openprivacypolicy() { scene().url_opener().open(privacy_policy_url); }

void MainScript::readdisclaimerbtn() {
    set_active(canvasstart, false);
    set_active(disclaimer_popup, false);
    if (!scene().prefs().set_int(disclaimer_key, 1))
        scene().log().write("could not store that the disclaimer was read");
    // Must follow the hiding of the popup: while that is active, open_passed_problem would only
    // put the problem back in problem_waiting.
    open_waiting_problem();
}

// Leaves the stored confirmation as it is, but problems passed in wait again until the popup is
// closed.
void MainScript::opendisclaimerbtn() {
    set_active(canvasstart, true);
    set_active(disclaimer_popup, true);
}

} // namespace tv
