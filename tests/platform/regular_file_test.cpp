// Reading small files of the system folder: only regular files, never waiting on a named pipe.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/regular_file.h"
#include "tests/doubles/temp_folder.h"

namespace rp::test {
namespace {

// Sixteen bytes is the limit: exactly 16 are read and 17 are refused; links are followed to their
// file, and a FIFO, a folder or a device gives NotARegularFile with no bytes. The FIFO has no
// writer, so a plain blocking open of it for reading would wait forever.
TEST(RegularFile, ReadsOnlySmallRegularFiles) {
    const TempFolder folder;
    const auto small = folder.write("small", "abc");
    const auto exact = folder.write("exact", std::string(16, 'x'));
    const auto large = folder.write("large", std::string(17, 'x'));
    const auto empty = folder.write("empty", "");
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto link = folder.path() / "link";
    std::filesystem::create_symlink(small, link);
    const struct {
        std::filesystem::path path;
        FileReadStatus status;
        std::string bytes;
    } cases[] = {
        {small, FileReadStatus::Ok, "abc"},
        {exact, FileReadStatus::Ok, std::string(16, 'x')},
        {empty, FileReadStatus::Ok, ""},
        {link, FileReadStatus::Ok, "abc"},
        {large, FileReadStatus::TooLarge, ""},
        {pipe, FileReadStatus::NotARegularFile, ""},
        {folder.path(), FileReadStatus::NotARegularFile, ""},
        {"/dev/zero", FileReadStatus::NotARegularFile, ""},
        {folder.path() / "missing", FileReadStatus::Missing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const FileRead read = readRegularFile(c.path, 16);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

}  // namespace
}  // namespace rp::test
