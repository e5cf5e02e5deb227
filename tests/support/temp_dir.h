// A private folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tv {

// Makes a uniquely named folder under the system's temporary directory on construction and deletes
// it recursively on destruction, so its lifetime is that of the object.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "trelvane-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern then holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a folder " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        // Taking an error code keeps remove_all from throwing filesystem errors out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

} // namespace tv
