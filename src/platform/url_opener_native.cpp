#include "platform/url_opener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace tv {

namespace {

// Spawn settings that give the child a clean start: an empty signal mask and default SIGPIPE
// (libraries of this process may block or ignore those for their own sake), stdin from
// /dev/null and stdout onto stderr.
class SpawnSetup {
  public:
    SpawnSetup() {
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        ok_ = ::posix_spawnattr_init(&attributes_) == 0 && ok_;
        sigset_t defaults;
        sigset_t empty;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigemptyset(&empty);
        ok_ = ok_ &&
              ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                 0) == 0 &&
              ::posix_spawn_file_actions_adddup2(&actions_, STDERR_FILENO, STDOUT_FILENO) == 0 &&
              ::posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
              ::posix_spawnattr_setsigmask(&attributes_, &empty) == 0 &&
              ::posix_spawnattr_setflags(&attributes_,
                                         POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ok() const { return ok_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
    bool ok_ = false;
};

} // namespace

SystemUrlOpener::SystemUrlOpener(std::function<void(const std::string&)> log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() { reap_finished(); }

bool SystemUrlOpener::open(const std::string& url) {
    reap_finished();
    const auto fail = [this](const std::string& message) {
        if (log_) log_("url opener: " + message);
        return false;
    };
    // The URL is not echoed: a line break in it would forge lines in the log.
    if (const std::string why = url_refusal(url); !why.empty()) return fail(why);
    if (program_.empty() || program_.find('\0') != std::string::npos)
        return fail("no opener program to start");

    const SpawnSetup setup;
    if (!setup.ok()) return fail("could not prepare to start " + program_);
    // posix_spawn takes non-const argv for historical reasons; it does not write to it.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error =
        ::posix_spawnp(&child, program.c_str(), setup.actions(), setup.attributes(), argv, environ);
    if (error != 0)
        return fail("could not start " + program_ + ": " + std::generic_category().message(error));
    children_.push_back(child);
    return true;
}

void SystemUrlOpener::reap_finished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        pid_t result = 0;
        do {
            result = ::waitpid(child, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // Reaped, or no longer ours to wait for (e.g. SIGCHLD ignored): forget it either way.
        return result != 0;
    });
}

} // namespace tv
