#include "core/protocol/text_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    for (const Case& c : cases)
        EXPECT_EQ(pairs_of(c.text), c.pairs) << c.text;
}

TEST(TextCommand, FindValueLooksFromTheStartAndLeavesTheCursor) {
    const std::string text = "CMD=CHGPWD\nRESULT=OK\nCMDX=1";
    TextCommandReader r = text_reader(text.data(), static_cast<int>(text.size()));
    char key[64], value[64];
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    EXPECT_TRUE(text_find_value(r, "CMD", value, sizeof value));
    EXPECT_STREQ(value, "CHGPWD");
    EXPECT_FALSE(text_find_value(r, "cmd", value, sizeof value));
    EXPECT_STREQ(value, "");
    ASSERT_TRUE(text_next_pair(r, key, sizeof key, value, sizeof value));
    EXPECT_STREQ(key, "CMDX");
}
