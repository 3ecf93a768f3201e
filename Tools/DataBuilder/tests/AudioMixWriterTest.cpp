/*
 * Checks the text form of an audio mix with a short, a full and an overlong category list.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/AudioMixWriter.h"

TEST(AudioMixWriter, WritesOneIntegerALineAndEndsAShortCategoryListWithAnEmptyLine)
{
    DataBuilder::AudioMix mix;
    mix.threshold = 900;
    mix.categoryPercentages = {100, 25};
    mix.masterFader = -10;
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::AudioMixText(mix, &text, &error)) << error;
    // The empty line ends the two categories; twelve further values follow, the master fader last.
    EXPECT_EQ(text, "900\n100\n25\n\n160\n80\n80\n20\n50\n25\n25\n25\n25\n80\n25\n-10\n");

    // A full list of 27 has no terminator: 40 lines.
    ASSERT_TRUE(DataBuilder::AudioMixText(DataBuilder::DefaultAudioMix(), &text, &error)) << error;
    // One threshold, 27 categories and the twelve values after them make 40.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);

    mix.categoryPercentages.assign(28, 50);
    EXPECT_FALSE(DataBuilder::AudioMixText(mix, &text, &error));
    EXPECT_NE(error.find("28 category volumes"), std::string::npos) << error;
}
