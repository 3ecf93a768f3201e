#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/KeyValueFileWriter.h"

TEST(KeyValueFileWriter, WritesLinesAndRefusesWhatTheFormatCannotHold)
{
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildKeyValueText({{"Bundle Version", "1.0"}, {"url", "a=b"}}, &text, &error));
    EXPECT_EQ(text, "Bundle Version=1.0\nurl=a=b\n");
    for (const auto& bad : DataBuilder::KeyValueEntries{{"a=b", "x"}, {"a", "x\ny"}, {"", "x"}, {"#c", "x"}})
        EXPECT_FALSE(DataBuilder::BuildKeyValueText({bad}, &text, &error)) << bad.first;
}
