// Resource texts used as formats: only the expected conversions are filled.
#include "vornFormatText.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatText, FillsOnlyTheConversionsTheGameUses)
{
    struct Case
    {
        const char* format;
        std::string expected;
    };
    const Case withNumberAndName[] = {
        {"Level %d: %s", "Level 7: Reef"},
        {"%02d - %s", "07 - Reef"},
        {"[%3i|%-6s]", "[  7|Reef  ]"},
        {"100%% %s", "100% %s"},   // %s of a number stays as written
        {"%s %d", "%s 7"},         // and the number still fills the %d
        {"%d %s %s", "7 Reef %s"}, // a third conversion has no argument
        {"%n%x%p%ls%.3s", "%n%x%p%ls%.3s"},
        {"%0999999999d", "%0999999999d"},
        {"trailing %", "trailing %"},
        {"", ""},
    };
    for (const Case& c : withNumberAndName)
    {
        char out[64];
        size_t n = vornFormatText(out, sizeof out, c.format, {7, "Reef"});
        EXPECT_EQ(std::string(out), c.expected) << c.format;
        EXPECT_EQ(n, c.expected.size()) << c.format;
    }
}

TEST(FormatText, CutsToTheBufferAndTakesNegativeNumbers)
{
    char out[8];
    EXPECT_EQ(vornFormatText(out, sizeof out, "Welcome, %s!", {"Marina"}), 7u);
    EXPECT_STREQ(out, "Welcome");
    EXPECT_EQ(vornFormatText(out, sizeof out, "%05d", {-42}), 5u);
    EXPECT_STREQ(out, "-0042");
    EXPECT_EQ(vornFormatText(out, sizeof out, "%s", {static_cast<const char*>(nullptr)}), 0u);
    EXPECT_STREQ(out, "");
}
