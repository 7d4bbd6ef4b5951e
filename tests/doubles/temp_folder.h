/*
 * Gives each test a folder under the system temp directory, named from the suite, the test and the
 * process id. The constructor reads the names of the running test, so the object must be created
 * inside a GoogleTest test. The folder is removed recursively when the object is destroyed, and
 * copying is deleted so that only one object ever removes it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rp::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs of several build trees apart.
        path_ = std::filesystem::temp_directory_path() /
                (std::string("rp-test-") + info->test_suite_name() + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears a folder of the same name left by an earlier run before creating a fresh, empty
        // one.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // Writes a file (creating its folder) and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& content,
                                bool executable = false) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the permissions change or the return.
        std::ofstream(file, std::ios::binary) << content;
        if (executable) {
            // Replaces the whole mode: the owner may read, write and execute, the group may read
            // and execute, and others get nothing.
            std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec);
        }
        return file;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace rp::test
