// Widget-free support logic: report body, grouping, version comparison, addresses, mail text,
// endpoint settings.

#include <gtest/gtest.h>

#include <QByteArray>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/mail_address.h"
#include "support/mail_message.h"
#include "support/report_body.h"
#include "support/support_settings.h"
#include "support/version_check.h"
#include "tests/doubles/temp_folder.h"

namespace rp::test {
namespace {

// MachineFacts aggregates processor, memory and platform facts in that order. The memory values
// come out in the body as "37/100" and as the two grouped totals.
MachineFacts linuxMachine() {
    return {{"GenuineIntel", "Intel(R) Xeon(R) CPU @ 2.20GHz", 2200},
            {37, 8'348'520'448, 5'259'567'104},
            {PlatformFamily::WithAutoMail, "Linux", 6, 1, 0}};
}

// With every box empty, each label is still written, followed by a space, no value and "  *  ".
const std::string kEmptyUserPart =
    "Name:   *  E-mal:   *  Japanese?:   *  PC model:   *  CPU:   *  Memory:   *  OS:   *  "
    "Error:   *  ";

struct BodyCase {
    const char* name;
    ReportFields fields;
    MachineFacts machine;
    std::string groupSeparator;
    std::string expected;
};

class ReportBody : public testing::TestWithParam<BodyCase> {};

TEST_P(ReportBody, IsComposedExactly) {
    const BodyCase& c = GetParam();
    // A report body is the user part followed by the machine summary. The summary takes the group
    // separator, a caption and a directory.
    const std::string body = composeUserPart(c.fields) +
                             composeMachineSummary(c.machine, c.groupSeparator, "Zentravo 2.81j",
                                                   "/opt/rp/share/recallpad");
    EXPECT_EQ(body, c.expected);
}

// Copies linuxMachine but replaces the platform, always with version 6.1 and the given build.
MachineFacts withFamily(PlatformFamily family, std::string text, int build = 0) {
    MachineFacts facts = linuxMachine();
    facts.platform = {family, std::move(text), 6, 1, build};
    return facts;
}

const std::string kMachineTail =
    "company: \tGenuineIntel  *  name: \tIntel(R) Xeon(R) CPU @ 2.20GHz  *  Mhz: \t2200  *  "
    "usedmemory: \t37/100  *  totalmemory: \t\t8,348,520,448  *  restmemory: \t\t5,259,567,104";
const std::string kTail = "  *  version: Zentravo 2.81j  *  directory: /opt/rp/share/recallpad";

// The rows cover the platform variants. The Other family writes neither platform text nor version,
// leaving three separators in a row. The family without auto mail writes its text but an empty
// version field. Build 0x12345 prints as 9029, which is 0x2345, its low 16 bits. With "." as
// separator only the two memory totals change, while Mhz 2200 is not grouped. A typed "\r\n" in a
// box is kept.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReportBody,
    testing::Values(
        BodyCase{"AllBoxesEmpty",
                 {},
                 linuxMachine(),
                 ",",
                 kEmptyUserPart + kMachineTail + "  *  Linux  *  6.1 (0)" + kTail},
        BodyCase{"FilledWithMultiLineError",
                 {"山田 太郎", "taro@example.com", "良い\r\nです", "ThinkPad X1", "i5", "8GB",
                  "Debian 12", "起動すると\n止まる\n."},
                 linuxMachine(),
                 ",",
                 "Name: 山田 太郎  *  E-mal: taro@example.com  *  Japanese?: 良い\r\nです  *  "
                 "PC model: ThinkPad X1  *  CPU: i5  *  Memory: 8GB  *  OS: Debian 12  *  "
                 "Error: 起動すると\n止まる\n.  *  " +
                     kMachineTail + "  *  Linux  *  6.1 (0)" + kTail},
        BodyCase{"OtherPlatformLeavesThreeSeparatorsInARow",
                 {},
                 withFamily(PlatformFamily::Other, "Plan 9"),
                 ",",
                 kEmptyUserPart + kMachineTail +
                     "  *    *    *  version: Zentravo 2.81j  *  "
                     "directory: /opt/rp/share/recallpad"},
        BodyCase{"FamilyWithoutMailHasNoVersion",
                 {},
                 withFamily(PlatformFamily::WithoutAutoMail, "Windows 95 or Windows 98"),
                 ",",
                 kEmptyUserPart + kMachineTail + "  *  Windows 95 or Windows 98  *    *  " +
                     "version: Zentravo 2.81j  *  directory: /opt/rp/share/recallpad"},
        BodyCase{"BuildKeepsLow16Bits",
                 {},
                 withFamily(PlatformFamily::WithAutoMail, "Linux", 0x12345),
                 ",",
                 kEmptyUserPart + kMachineTail + "  *  Linux  *  6.1 (9029)" + kTail},
        BodyCase{"LocaleSeparator",
                 {},
                 linuxMachine(),
                 ".",
                 kEmptyUserPart +
                     "company: \tGenuineIntel  *  name: \tIntel(R) Xeon(R) CPU @ 2.20GHz  *  Mhz: "
                     "\t2200  *  usedmemory: \t37/100  *  totalmemory: \t\t8.348.520.448  *  "
                     "restmemory: \t\t5.259.567.104  *  Linux  *  6.1 (0)" +
                     kTail}),
    [](const testing::TestParamInfo<BodyCase>& param) { return std::string(param.param.name); });

// The only line break in the body is the one typed into the error box. Nothing else in the body
// adds '\n' or '\r'.
TEST(ReportBodyPieces, OnlyTypedLineBreaksAppear) {
    ReportFields fields;
    fields.error = "one\ntwo";
    const std::string body =
        composeUserPart(fields) + composeMachineSummary(linuxMachine(), ",", "cap", "/dir");
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 1);
    EXPECT_EQ(body.find('\r'), std::string::npos);
}

// Groups digits in threes from the right. The largest 64-bit value checks the top of the range.
// The NBSP separator is two UTF-8 bytes, so separators longer than one byte must work.
TEST(GroupThousands, GroupsByThree) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases{
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {18446744073709551615ULL, "18,446,744,073,709,551,615"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(groupThousands(value, ","), text) << value;
    }
    EXPECT_EQ(groupThousands(1234567, "\u00a0"), "1\u00a0234\u00a0567");
}

// Compares the published text against the current "2811000" one character at a time, not as
// numbers. "10000000" is not newer because '1' sorts before '2', and "3" is newer because '3'
// sorts after it. A proper prefix sorts first, trailing characters make a text sort after its
// prefix, "<" (0x3C) sorts after the digits, and 0xff counts as 255. An empty text is never newer.
TEST(VersionComparison, OrdinalByCodeUnits) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"2811000", false},   // same: up to date
        {"2811001", true},    // last character raised
        {"2812000", true},    // fourth character higher
        {"3", true},          // shorter but higher first character
        {"2811000\n", true},  // trailing line break is part of the text
        {"2811000\r\n", true}, {"2811000 ", true},
        {"10000000", false},                      // eight characters starting with 1
        {"281100", false},                        // a proper prefix sorts first
        {"2810999", false},    {"<html>", true},  // error pages sort after digits
        {"\xff", true},                           // bytes compare unsigned
        {"", false},
    };
    for (const auto& [published, newer] : cases) {
        EXPECT_EQ(isNewerVersion(published, "2811000"), newer) << '"' << published << '"';
    }
}

// Only a Completed response with status 200 or 203 and a non-empty body of at most
// kVersionDocumentLimit bytes is compared. Statuses 301, 404 and 500, empty or longer bodies, and
// the other outcomes are all Failed. A body of exactly the limit is all '1's, which sorts below
// '2' and so is UpToDate.
TEST(VersionResponse, OnlySuccessfulNonEmptyAnswersCount) {
    using O = HttpResponse::Outcome;
    using V = VersionCheckOutcome;
    const std::string limit(kVersionDocumentLimit, '1');
    const struct {
        HttpResponse response;
        V expected;
    } cases[] = {
        {{O::Completed, 200, "2811000"}, V::UpToDate},
        {{O::Completed, 200, "2811001"}, V::NewerPublished},
        {{O::Completed, 200, "2811000\n"}, V::NewerPublished},
        {{O::Completed, 200, "10000000"}, V::UpToDate},
        {{O::Completed, 203, "3"}, V::NewerPublished},
        {{O::Completed, 200, ""}, V::Failed},
        {{O::Completed, 404, "<html>Not Found</html>"}, V::Failed},
        {{O::Completed, 500, "9999999"}, V::Failed},
        {{O::Completed, 301, ""}, V::Failed},
        {{O::Completed, 200, limit}, V::UpToDate},
        {{O::Completed, 200, limit + "1"}, V::Failed},
        {{O::Failed, 0, ""}, V::Failed},
        {{O::TimedOut, 0, ""}, V::Failed},
        {{O::TooLarge, 0, ""}, V::Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgeVersionResponse(c.response, "2811000"), c.expected)
            << c.response.status << " " << c.response.body.substr(0, 20);
    }
}

// Rows with several faults show which check reports first. The line-break row also contains a
// space and '<', yet reports ControlChar, so control characters come first. "Taro <a@...>" reports
// Whitespace before SpecialChar. The NUL row passes an explicit length of 14 so the embedded '\0'
// stays in the string. A 65-character local part and a 254-character domain are TooLong.
TEST(MailAddress, AcceptsOnlyOnePlainAddress) {
    using C = AddressCheck;
    const std::vector<std::pair<std::string, C>> cases{
        {"taro@example.com", C::Ok},
        {"a.b+tag_1@mail.example.co.jp", C::Ok},
        {"", C::Empty},
        {"a@example.com\r\nRCPT TO:<x@example.org>", C::ControlChar},
        {"a@example.com\n", C::ControlChar},
        {std::string("a@exa\0mple.com", 14), C::ControlChar},
        {"a@example.com\t", C::ControlChar},
        {"ｔａｒｏ@example.com", C::NotAscii},
        {"taro＠example.com", C::NotAscii},
        {"a@example.com b@example.com", C::Whitespace},
        {"Taro <a@example.com>", C::Whitespace},
        {"<a@example.com>", C::SpecialChar},
        {"a@example.com,b@example.com", C::SpecialChar},
        {"a@example.com;b@example.com", C::SpecialChar},
        {"\"a\"@example.com", C::SpecialChar},
        {"example.com", C::NotOneAt},
        {"a@b@example.com", C::NotOneAt},
        {"@example.com", C::BadLocalPart},
        {".a@example.com", C::BadLocalPart},
        {"a..b@example.com", C::BadLocalPart},
        {"a@", C::BadDomain},
        {"a@localhost", C::BadDomain},
        {"a@-example.com", C::BadDomain},
        {"a@example..com", C::BadDomain},
        {"a@example.com.", C::BadDomain},
        {"a@exa_mple.com", C::BadDomain},
        {std::string(65, 'a') + "@example.com", C::TooLong},
        {"a@" + std::string(250, 'b') + ".com", C::TooLong},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(checkMailAddress(address), expected) << address;
    }
}

// Drops CR and LF so the base64 lines join into one run that fromBase64 can decode.
std::string decodeBase64Lines(const std::string& text) {
    QByteArray joined;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            joined.append(c);
        }
    }
    return QByteArray::fromBase64(joined).toStdString();
}

TEST(MailMessage, HeadersAndBase64Body) {
    const std::string body = "件名なし\n.\n..\nend " + std::string(3000, 'x');
    // A time of 0 gives the epoch date header. The Message-ID pairs "42.abc" with the sender's
    // domain, not the recipient's.
    const std::string message = buildMailMessage(
        {"taro@example.com", "support@example.org", "Support about zt", body, 0, "42.abc"});
    const auto split = message.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    // Cutting at split + 2 keeps the CRLF that ends the last header.
    EXPECT_EQ(message.substr(0, split + 2),
              "Date: Thu, 1 Jan 1970 00:00:00 +0000\r\n"
              "Message-ID: <42.abc@example.com>\r\n"
              "From: <taro@example.com>\r\n"
              "To: <support@example.org>\r\n"
              "Subject: Support about zt\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n");
    const std::string encoded = message.substr(split + 4);
    // The body is encoded after its line breaks are made CRLF, so decoding gives
    // canonicalLineBreaks(body) and not the raw text.
    EXPECT_EQ(decodeBase64Lines(encoded), canonicalLineBreaks(body));
    std::size_t start = 0;
    while (start < message.size()) {
        const auto end = message.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CRLF";
        EXPECT_LE(end - start, 76u);
        // The first '\n' at or after start must follow the '\r' just found, so no line ends in a
        // bare LF.
        EXPECT_EQ(message.find('\n', start), end + 1) << "no bare LF";
        start = end + 2;
    }
}

// Every 3 input bytes become 4 characters, and each output line ends in CRLF. 57 bytes make 76
// characters plus CRLF, which is 78, one full line. A 58th byte spills onto a second line as
// "YQ==".
TEST(MailMessage, Base64LineBreaks) {
    EXPECT_EQ(base64Lines(""), "");
    EXPECT_EQ(base64Lines("M"), "TQ==\r\n");
    EXPECT_EQ(base64Lines("Ma"), "TWE=\r\n");
    EXPECT_EQ(base64Lines("Man"), "TWFu\r\n");
    EXPECT_EQ(base64Lines(std::string(57, 'a')).size(), 78u);  // exactly one full line
    const std::string two = base64Lines(std::string(58, 'a'));
    EXPECT_EQ(two.find("\r\n"), 76u);
    EXPECT_EQ(two.substr(78), "YQ==\r\n");
}

TEST(MailMessage, CanonicalLineBreaks) {
    // A lone LF and a lone CR each become CRLF, and an existing CRLF is left as it is.
    EXPECT_EQ(canonicalLineBreaks("a\nb"), "a\r\nb");
    EXPECT_EQ(canonicalLineBreaks("a\r\nb"), "a\r\nb");
    EXPECT_EQ(canonicalLineBreaks("a\rb\n\n"), "a\r\nb\r\n\r\n");
    EXPECT_EQ(canonicalLineBreaks("."), ".");
}

TEST(MailMessage, SubjectEncoding) {
    // A plain ASCII subject passes through unchanged. A long non-ASCII subject is split into
    // several "=?UTF-8?B?...?=" words of at most 75 characters each. Their decoded payloads joined
    // together give back the original bytes.
    EXPECT_EQ(encodeSubject("Support about zt"), "Support about zt");
    const std::string japanese = "サポートについての長い件名です。文字が多いので分割されます";
    const std::string encoded = encodeSubject(japanese);
    std::string decoded;
    std::size_t pos = 0;
    int words = 0;
    while ((pos = encoded.find("=?UTF-8?B?", pos)) != std::string::npos) {
        // pos + 10 skips the ten-character "=?UTF-8?B?" prefix to find the end marker of this
        // word.
        const auto end = encoded.find("?=", pos + 10);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end + 2 - pos, 75u);
        decoded += QByteArray::fromBase64(
                       QByteArray::fromStdString(encoded.substr(pos + 10, end - pos - 10)))
                       .toStdString();
        pos = end + 2;
        ++words;
    }
    EXPECT_GT(words, 1);
    EXPECT_EQ(decoded, japanese);
    // A line break in a subject cannot start a header of its own.
    EXPECT_EQ(encodeSubject("a\r\nBcc: x@example.com").find("Bcc"), std::string::npos);
}

TEST(SupportSettingsFile, ParsesKeysAndDerivesAddresses) {
    // The parser skips '#' comments and blank lines, accepts both CRLF and LF, and trims blanks
    // around keys and values. It drops the host's trailing slash. The derived addresses add fixed
    // paths to the host.
    const auto load = parseSupportSettings(
        "# comment\r\n"
        "support_host = https://support.example.com/\r\n"
        "\n"
        "support_mail_address=support@example.com\n"
        "  manual_report_address =  reports@example.org  \n"
        "mail_server = smtps://mail.example.com:465\n",
        "support.conf");
    EXPECT_TRUE(load.problems.empty());
    EXPECT_EQ(load.settings.supportHost, "https://support.example.com");
    EXPECT_EQ(load.settings.supportSiteAddress(), "https://support.example.com/vlt_suppprt/");
    EXPECT_EQ(load.settings.supportPageAddress(),
              "https://support.example.com/vlt_suppprt/index.htm");
    EXPECT_EQ(load.settings.versionDocumentAddress(),
              "https://support.example.com/vlt_suppprt/zt.txt");
    EXPECT_EQ(load.settings.supportMailAddress, "support@example.com");
    EXPECT_EQ(load.settings.manualReportAddress, "reports@example.org");
    EXPECT_EQ(load.settings.mailServer, "smtps://mail.example.com:465");
}

TEST(SupportSettingsFile, RefusesValuesThatDoNotFit) {
    // Each of the five lines is one problem, prefixed "file:line: ". The wrong scheme, the second
    // address, the path on the server, the unknown key and the line with no '=' all count. Refused
    // values stay empty.
    const auto load = parseSupportSettings(
        "support_host = ftp://support.example.com\n"
        "support_mail_address = support@example.com, other@example.com\n"
        "mail_server = smtp://mail.example.com/path\n"
        "colour = red\n"
        "just text\n",
        "s.conf");
    EXPECT_EQ(load.settings.supportHost, "");
    EXPECT_EQ(load.settings.supportMailAddress, "");
    EXPECT_EQ(load.settings.mailServer, "");
    ASSERT_EQ(load.problems.size(), 5u);
    EXPECT_EQ(load.problems[0].rfind("s.conf:1: ", 0), 0u);
    EXPECT_EQ(load.problems[4].rfind("s.conf:5: ", 0), 0u);
}

TEST(SupportSettingsFile, MissingFileIsOneProblem) {
    // A file that cannot be read gives exactly one problem and leaves the settings empty.
    const auto load = loadSupportSettings("/nonexistent/support.conf");
    EXPECT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.settings.supportHost, "");
}

TEST(SupportSettingsFile, GeneratedFileParsesCleanly) {
    // The file the build writes from the configured defaults.
    const auto load = loadSupportSettings(RP_BUILT_SUPPORT_CONF);
    EXPECT_TRUE(load.problems.empty()) << (load.problems.empty() ? "" : load.problems.front());
    EXPECT_FALSE(load.settings.supportHost.empty());
    EXPECT_FALSE(load.settings.supportMailAddress.empty());
    EXPECT_FALSE(load.settings.manualReportAddress.empty());
    EXPECT_NE(load.settings.supportMailAddress, load.settings.manualReportAddress);
    EXPECT_FALSE(load.settings.mailServer.empty());
}

TEST(SupportSettingsFile, HostNamesAndPortsWithinTheirLimits) {
    const std::string label63(63, 'a');
    // Three 63-character labels, three dots and 61 more characters make 189 + 3 + 61 = 253.
    const std::string host253 =
        label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    ASSERT_EQ(host253.size(), 253u);
    // Each label may be up to 63 characters and the host up to 253. Empty labels are refused, and
    // an IPv4 address with a port is accepted. Ports run from 1 to 65535, and an empty or
    // non-numeric port is refused.
    const struct {
        std::string line;
        bool accepted;
    } cases[] = {
        {"support_host = https://" + label63 + ".example.com", true},
        {"support_host = https://" + label63 + "a.example.com", false},
        {"support_host = https://" + host253, true},
        {"support_host = https://" + host253 + "b", false},
        {"support_host = https://" + std::string(1'000'000, 'a'), false},
        {"support_host = https://support..example.com", false},
        {"support_host = https://.example.com", false},
        {"support_host = http://127.0.0.1:8080", true},
        {"mail_server = smtp://mail.example.com:1", true},
        {"mail_server = smtp://mail.example.com:65535", true},
        {"mail_server = smtp://mail.example.com:0", false},
        {"mail_server = smtp://mail.example.com:65536", false},
        {"mail_server = smtp://mail.example.com:99999", false},
        {"mail_server = smtp://mail.example.com:", false},
        {"mail_server = smtp://mail.example.com:25a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 80));
        const auto load = parseSupportSettings(c.line, "s.conf");
        EXPECT_EQ(load.problems.empty(), c.accepted);
        // An accepted line fills one of the two values, and a refused line leaves both empty.
        const bool kept = !load.settings.supportHost.empty() || !load.settings.mailServer.empty();
        EXPECT_EQ(kept, c.accepted);
    }
}

TEST(SupportSettingsFile, ByteOrderMarkIsSkipped) {
    // The UTF-8 byte order mark at the start is skipped, so the first key is still recognised.
    const auto load = parseSupportSettings(
        "\xEF\xBB\xBFsupport_host = https://support.example.com\n", "support.conf");
    EXPECT_TRUE(load.problems.empty());
    EXPECT_EQ(load.settings.supportHost, "https://support.example.com");
}

// The file's type and size are checked before it is read. A FIFO, a directory and /dev/zero are
// all refused as not regular, so nothing blocks or reads forever. A file over
// kMaxSupportSettingsBytes is refused as too large. Each case gives exactly one problem, worded
// "path: reason".
TEST(SupportSettingsFile, OnlyASmallRegularFileIsRead) {
    const TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "pipe.conf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path large = folder.path() / "large.conf";
    // The temporary ofstream flushes and closes at the end of the full expression, so the file is
    // complete before it is loaded. Its contents alone are longer than the limit.
    std::ofstream(large) << "support_host = https://" << std::string(kMaxSupportSettingsBytes, 'a')
                         << ".example.com\n";
    const struct {
        std::filesystem::path path;
        std::string problem;
    } cases[] = {
        {pipe, "is not a regular file"},  // a named pipe is never waited for
        {folder.path(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {large, "is too large"},
        {folder.path() / "missing.conf", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto load = loadSupportSettings(c.path.string());
        ASSERT_EQ(load.problems.size(), 1u);
        EXPECT_EQ(load.problems[0], c.path.string() + ": " + c.problem);
        EXPECT_EQ(load.settings.supportHost, "");
    }
}

}  // namespace
}  // namespace rp::test
