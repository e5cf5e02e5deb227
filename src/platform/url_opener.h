// Opening a web address with the desktop's own opener (the links of the help and disclaimer
// pages).
//
// Owns: starting the opener program and reaping the children it started.
// Must not touch: a shell (the URL is never parsed by one), the scene, or children it did not
// start.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tv {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// Asks for `url` to be shown; returns whether the request could be handed on.
    virtual bool open(const std::string& url) = 0;
};

/// Why `url` must not be opened (empty, or holding a NUL or a line break, which would forge
/// lines in the log), or an empty string when it may be. Every opener checks this first.
inline std::string url_refusal(const std::string& url) {
    if (url.empty()) return "refused an empty URL";
    if (url.find_first_of(std::string("\0\n\r", 3)) != std::string::npos)
        return "refused a URL holding a NUL or a line break";
    return {};
}

class SystemUrlOpener final : public UrlOpener {
  public:
    /// `log` receives one line per failure; `program` is looked up in PATH.
    explicit SystemUrlOpener(std::function<void(const std::string&)> log,
                             std::string program = "xdg-open");
    /// Reaps children that have finished; ones still running are left to finish on their own.
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    /// Starts `program url` without a shell and without waiting for it. The child reads from
    /// /dev/null and writes its output to our stderr, so it can never eat a script from stdin
    /// or spoil a dump on stdout. Returns false and logs when the URL is empty, holds a NUL or
    /// a line break, or the program cannot be started; none of these is fatal.
    bool open(const std::string& url) override;

  private:
    void reap_finished();

    std::function<void(const std::string&)> log_;
    std::string program_;
    std::vector<pid_t> children_;
};

/// Keeps every URL it is asked to open, for tests of the code that opens links.
class RecordingUrlOpener final : public UrlOpener {
  public:
    /// Appends `url` to `opened` and returns true.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;
};

} // namespace tv
