/*
 * Checks the reader and writer for key=value text lines. A reader from text_reader hands out pairs
 * one at a time through text_next_pair, while text_find_value searches from the start without
 * moving that cursor. text_build joins pairs with line feeds into a caller buffer or refuses the
 * whole set. Two more checks judge device names and passwords.
 */
#include "core/protocol/text_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The key and value buffers are 128 bytes, so any cap up to 128 can be tried; each pair becomes
// "key|value".
std::vector<std::string> pairs_of(const std::string& text, int key_cap = 64, int value_cap = 64) {
    TextCommandReader r = text_reader(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> out;
    char key[128], value[128];
    while (text_next_pair(r, key, key_cap, value, value_cap))
        out.push_back(std::string(key) + "|" + value);
    return out;
}

} // namespace

TEST(TextCommand, ReadsLinesByTheReadingRules) {
    const std::string k63(63, 'K'), k64(64, 'K'), v63(63, 'v'), v64(64, 'v');
    struct Case {
        std::string text;
        std::vector<std::string> pairs;
    } cases[] = {
        {"  DEVNAME  =  desk one  \r\nFW_VER=1.2", {"DEVNAME|desk one", "FW_VER|1.2"}},
        {"DEVNAME=\n", {"DEVNAME|"}},
        {"=value\nno equals\nA=1", {"A|1"}},
        {"   \n\nB=2\n", {"B|2"}},
        {"C=x=y", {"C|x=y"}},
        {"D=  \r", {"D|"}},
        {k63 + "=1\n" + k64 + "=2\nE=" + v63 + "\nF=" + v64 + "\nG=3",
         {k63 + "|1", "E|" + v63, "G|3"}},
        {std::string("H=1\0I=2", 7), {"H|1"}},
    };
    // Keys and values are trimmed, and a CR before the LF is dropped. Lines with no key or no '='
    // are skipped, and only the first '=' splits. With caps of 64, a 63-character key or value
    // fits with its NUL but 64 does not, and that whole line is dropped. A NUL ends the text.
    for (const Case& c : cases)
        EXPECT_EQ(pairs_of(c.text), c.pairs) << c.text;
}

TEST(TextCommand, FindValueLooksFromTheStartAndLeavesTheCursor) {
    const std::string text = "CMD=CHGPWD\nRESULT=OK\nCMDX=1";
    TextCommandReader r = text_reader(text.data(), static_cast<int>(text.size()));
    char key[64], value[64];
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    // Finds CMD after two pairs were already read. The next check shows the match is
    // case-sensitive and that a miss leaves an empty value.
    EXPECT_TRUE(text_find_value(r, "CMD", value, sizeof value));
    EXPECT_STREQ(value, "CHGPWD");
    EXPECT_FALSE(text_find_value(r, "cmd", value, sizeof value));
    EXPECT_STREQ(value, "");
    // The cursor is still where the two reads left it, so the third pair comes next.
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    EXPECT_STREQ(key, "CMDX");
}

// A value that could end its line early is refused whole, so a name or key
// typed or scanned with a line break never adds keys of its own.
TEST(TextCommand, BuildsLinesAndRefusesLineBreaksInValues) {
    using namespace std::literals;
    struct Case {
        std::vector<TextPair> pairs;
        const char* text; // null: refused
    } cases[] = {
        {{{"DEVNAME", "FOH desk"}}, "DEVNAME=FOH desk"},
        {{{"CMD", "CHGLOCK"}, {"PWD", "1234"}, {"LOCK", "ON"}}, "CMD=CHGLOCK\nPWD=1234\nLOCK=ON"},
        {{{"STA_SSID", ""}}, "STA_SSID="},
        {{{"STA_SSID", "x\nETH_IP=1.2.3.4"}}, nullptr},
        {{{"STA_SSID", "home"}, {"STA_KEY", "ab\rcd"}}, nullptr},
        {{{"DEVNAME", "a\0b"sv}}, nullptr},
        {{{"DEVNAME", "\n"}}, nullptr},
        {{{"", "x"}}, nullptr},
        {{{"A=B", "x"}}, nullptr},
        {{{"A B", "x"}}, nullptr},
        {{{"A\n", "x"}}, nullptr},
    };
    for (const Case& c : cases) {
        // Starting with "old" shows that a refusal clears the buffer to "".
        char buf[64] = "old";
        const int n = text_build(buf, sizeof buf, c.pairs.data(), static_cast<int>(c.pairs.size()));
        // The first value labels each failure.
        const std::string first(c.pairs[0].value);
        if (c.text) {
            EXPECT_STREQ(buf, c.text) << first;
            EXPECT_EQ(n, static_cast<int>(std::strlen(c.text))) << first;
        } else {
            EXPECT_EQ(n, -1) << first;
            EXPECT_STREQ(buf, "") << first;
        }
    }
}

TEST(TextCommand, BuildFitsTheBufferWithItsNulOrNothing) {
    const std::string v(10, 'v');
    const TextPair two[] = {{"A", v}, {"B", v}};
    char buf[26];
    // "A=", ten v, LF, "B=", ten v is 2 + 10 + 1 + 2 + 10 = 25 characters, which fits 26 bytes
    // with the NUL.
    EXPECT_EQ(text_build(buf, 26, two, 2), 25); // "A=" + 10, LF, "B=" + 10
    // 25 bytes leave no room for the NUL, so the call returns -1 and leaves the buffer empty.
    EXPECT_EQ(text_build(buf, 25, two, 2), -1);
    EXPECT_STREQ(buf, "");
}

TEST(TextCommand, DeviceNamesArePrintableAsciiOfOneTo31BytesUntrimmed) {
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"FOH desk", true},
        {"x", true},
        {std::string(31, 'n'), true},
        {"~!@#$%^&*()_+{}|:\"<>?`-=[];',./", true},
        {"", false},
        {std::string(32, 'n'), false},
        {" lead", false},
        {"trail ", false},
        {" ", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7f", false},
        {"caf\xc3\xa9", false},
        {std::string("a\0b", 3), false},
    };
    // Spaces at either end, control bytes, DEL, non-ASCII bytes and lengths outside 1 to 31 are
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ(text_device_name_ok(c.name), c.ok) << c.name;
}

TEST(TextCommand, PasswordsAreAtMostEightPrintableBytesWithoutSpaces) {
    const struct {
        const char* password;
        PasswordCheck check;
    } cases[] = {
        {"12345678", PASSWORD_OK},      {"", PASSWORD_OK},
        {"a!~Z", PASSWORD_OK},          {"123456789", PASSWORD_TOO_LONG},
        {"12 34", PASSWORD_SPACE},      {"\xC3\xA9t\xC3\xA9", PASSWORD_NOT_ASCII},
        {"ab\ncd", PASSWORD_NOT_ASCII}, {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", PASSWORD_TOO_LONG},
    };
    // Length is judged before content: the last string is nine non-ASCII bytes and reports too
    // long, while the five-byte one reports not ASCII. A line feed also counts as not ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(text_password_check(c.password), c.check) << c.password;
}
