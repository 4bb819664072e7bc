/*
 * Checks param_names_parse and param_names_load, which read the enumeration of an identifier
 * header into a table of names. A header must hold exactly PARAM_NAME_COUNT names ending in
 * ID_M0_END; anything else fails and leaves every lookup at ID_UNDEF, and indices past the loaded
 * names also read ID_UNDEF.
 */
#include "core/params/param_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace {

// A header in the shape of the identifier header: n names, the last one given.
std::string header(int n, const std::string& last, const std::string& extra = "") {
    // Names are ID_P0, ID_P1 and so on; entries 3 and 4 carry a block comment and a line comment
    // containing an ID_ word, which the parser must not count as names.
    std::string text = "// identifiers\n#pragma once\ntypedef enum\n{\n";
    for (int i = 0; i < n - 1; ++i) {
        text += "    ID_P" + std::to_string(i) + ",";
        if (i == 3) text += " /* a comment with ID_FAKE words */";
        if (i == 4) text += " // trailing ID_FAKE comment";
        text += "\n";
    }
    // extra goes just before the last name, so it adds one entry to the count.
    text += extra + "    " + last + "\n} ParamIdName;\n";
    return text;
}

TEST(ParamNames, LoadsExactlyTheExpectedEnumeration) {
    ParamNames n;
    ASSERT_TRUE(param_names_parse(n, header(PARAM_NAME_COUNT, "ID_M0_END")));
    EXPECT_STREQ(name_of_param(n, 0), "ID_P0");
    EXPECT_STREQ(name_of_param(n, 5), "ID_P5");
    // The last name is at index n - 1, so 4989 here puts PARAM_NAME_COUNT at 4990 and index 4990
    // past the table.
    EXPECT_STREQ(name_of_param(n, 4989), "ID_M0_END");
    EXPECT_STREQ(name_of_param(n, 4990), "ID_UNDEF");
    EXPECT_STREQ(name_of_param(n, 5862), "ID_UNDEF");
}

TEST(ParamNames, RejectsMalformedHeaders) {
    const std::string cases[] = {
        header(PARAM_NAME_COUNT - 1, "ID_M0_END"),
        header(PARAM_NAME_COUNT + 1, "ID_M0_END"),
        header(PARAM_NAME_COUNT, "ID_OTHER_END"),
        // An explicit value becomes a name of its own.
        header(PARAM_NAME_COUNT - 1, "ID_M0_END", "    ID_X = 5,\n"),
        "no enumeration here",
        "typedef enum without braces",
        "",
    };
    // A fresh table per case: a failed parse must leave name_of_param answering ID_UNDEF.
    for (const std::string& text : cases) {
        ParamNames n;
        EXPECT_FALSE(param_names_parse(n, text));
        EXPECT_STREQ(name_of_param(n, 0), "ID_UNDEF");
    }
}

TEST(ParamNames, ReadsAFileAndSurvivesAMissingOne) {
    // The process id in the file name keeps concurrent test runs from writing the same file.
    const std::string path =
        ::testing::TempDir() + "vorne32_id_32ch_" + std::to_string(getpid()) + ".h";
    {
        std::ofstream f(path);
        f << header(PARAM_NAME_COUNT, "ID_M0_END");
    }
    ParamNames n;
    EXPECT_TRUE(param_names_load(n, path.c_str()));
    EXPECT_STREQ(name_of_param(n, 1), "ID_P1");
    // With the file removed the second load fails, prints the message checked below, and must drop
    // the names loaded before.
    std::remove(path.c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(param_names_load(n, path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading file\n");
    EXPECT_STREQ(name_of_param(n, 1), "ID_UNDEF");
}

} // namespace
