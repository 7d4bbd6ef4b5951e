/*
 * Checks getKeyValue, which reads a text key store of bracketed root\path sections and name=value
 * lines and reports a found flag and a string value. The cases pin down several rules: names and
 * section paths match regardless of case, dword values are decoded as hex, values of other forms
 * are found but empty, quotes are stripped while inner spaces stay, and the first of two equal
 * names wins. They also cover separate roots, a missing file, CRLF line ends and a length limit.
 */
#include "about/sysinfo_key_store.h"

#include "tests/doubles/temp_folder.h"

#include <gtest/gtest.h>

namespace rp::test {
namespace {

// Lines starting with ';' or '#' are comments; "Path" repeats "PATH" and must be ignored, and the
// second section header is in lower case to test case-insensitive matching.
constexpr const char* kStore = R"(; system key store
# another comment

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
PATH = /usr/bin/hardinfo
Count=dword:0000002a
Max=dword:FFFFFFFF
Bad=dword:12zz
Blob=hex:01,02
Quoted="  spaced  "
Empty=
Path=shadowed by the first equal name

[hkey_local_machine\software\microsoft\shared tools location]
MSINFO=/opt/msinfo
[HKEY_LOCAL_MACHINE\SOFTWARE\Other]
Windows=C:\Tools
)";

struct Lookup {
    const char* key;
    const char* value;
    bool found;
    std::string expected;
};

TEST(KeyStore, ReadsValuesOfEachTypeFromTheirKey) {
    test::TempFolder folder;
    const auto store = folder.write("sysinfo.conf", kStore);
    const std::string tools = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    // Worked values: dword 0000002a gives "42", and FFFFFFFF gives "4294967295", so the value is
    // read as unsigned. "Shared Tools" does not match a longer section path, so section paths must
    // match whole.
    const Lookup cases[] = {
        {tools.c_str(), "PATH", true, "/usr/bin/hardinfo"},
        {tools.c_str(), "path", true, "/usr/bin/hardinfo"},
        {tools.c_str(), "Count", true, "42"},
        {tools.c_str(), "Max", true, "4294967295"},
        {tools.c_str(), "Bad", true, ""},
        {tools.c_str(), "Blob", true, ""},
        {tools.c_str(), "Quoted", true, "  spaced  "},
        {tools.c_str(), "Empty", true, ""},
        {tools.c_str(), "MSINFO", false, ""},
        {"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", true, "/opt/msinfo"},
        {"SOFTWARE\\Microsoft\\Shared Tools", "PATH", false, ""},
        {"SOFTWARE\\Other", "Windows", true, "C:\\Tools"},
        {"SOFTWARE\\Missing", "PATH", false, ""},
    };
    for (const Lookup& c : cases) {
        const KeyValue got = getKeyValue(store, kLocalMachine, c.key, c.value);
        EXPECT_EQ(got.found, c.found) << c.key << " / " << c.value;
        EXPECT_EQ(got.value, c.expected) << c.key << " / " << c.value;
    }
}

TEST(KeyStore, OtherRootsAreSeparate) {
    test::TempFolder folder;
    const auto store = folder.write("sysinfo.conf", kStore);
    // The same path under another root must not be found.
    EXPECT_FALSE(getKeyValue(store, "HKEY_CURRENT_USER", "SOFTWARE\\Other", "Windows").found);
}

TEST(KeyStore, MissingFileFindsNothing) {
    test::TempFolder folder;
    const KeyValue got =
        getKeyValue(folder.path() / "absent.conf", kLocalMachine, "SOFTWARE", "PATH");
    EXPECT_FALSE(got.found);
    EXPECT_TRUE(got.value.empty());
}

TEST(KeyStore, WindowsLineEndsAreRead) {
    test::TempFolder folder;
    const auto store = folder.write("crlf.conf", "[HKEY_LOCAL_MACHINE\\K]\r\nPATH=/bin/tool\r\n");
    EXPECT_EQ(getKeyValue(store, kLocalMachine, "K", "PATH").value, "/bin/tool");
}

TEST(KeyStore, ValueThatWouldOverflowTheQueryBufferIsNotFound) {
    test::TempFolder folder;
    const auto store =
        folder.write("long.conf", "[HKEY_LOCAL_MACHINE\\K]\nFits=" + std::string(1023, 'a') +
                                      "\nLong=" + std::string(1024, 'a') + "\n");
    EXPECT_TRUE(getKeyValue(store, kLocalMachine, "K", "Fits").found);
    EXPECT_FALSE(getKeyValue(store, kLocalMachine, "K", "Long").found);
}

}  // namespace
}  // namespace rp::test
