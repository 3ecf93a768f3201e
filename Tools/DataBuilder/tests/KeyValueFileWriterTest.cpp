/*
 * Checks the "key=value" text in two ways. One test compares the built text, and the refusals,
 * directly; the other writes the default bundle's information file to a temporary folder and reads
 * it back through fnd::Bundle, so the writer and the reader have to agree on the format.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/KeyValueFileWriter.h"
#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/Conversions.h"

TEST(KeyValueFileWriter, WritesLinesAndRefusesWhatTheFormatCannotHold)
{
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildKeyValueText({{"Bundle Version", "1.0"}, {"url", "a=b"}}, &text, &error));
    EXPECT_EQ(text, "Bundle Version=1.0\nurl=a=b\n");
    // A key may not hold '=', be empty or start with '#', and a value may not hold a line break. A
    // '=' in a value is fine, as "url=a=b" shows: the first one on the line ends the key.
    for (const auto& bad : DataBuilder::KeyValueEntries{{"a=b", "x"}, {"a", "x\ny"}, {"", "x"}, {"#c", "x"}})
        EXPECT_FALSE(DataBuilder::BuildKeyValueText({bad}, &text, &error)) << bad.first;
}

// The default bundle's information dictionary, read as the mobile SDK reads it, holds every
// setting the SDK takes from it, each in the form the SDK expects.
TEST(KeyValueFileWriter, TheDefaultBundleHoldsTheMobileSdkSettings)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultBundleInfo(folder.Path(), &error)) << error;
    const fnd::Bundle bundle(folder.Path().string());
    const std::string* environment = bundle.objectForInfoDictionaryKey("ServerEnvironment").asString();
    ASSERT_NE(environment, nullptr);
    EXPECT_TRUE(*environment == "live" || *environment == "stage" || *environment == "int" ||
                *environment == "dev")
        << *environment;
    EXPECT_FALSE(fnd::boolValue(bundle.objectForInfoDictionaryKey("DebugEnabled")));
    EXPECT_GT(fnd::intValue(bundle.objectForInfoDictionaryKey("CacheTime")), 0);
    // Three whole numbers joined by dots.
    const std::string version = fnd::stringValue(bundle.objectForInfoDictionaryKey("CFBundleVersion"));
    int numbers = 0;
    bool digits = false;
    bool wellFormed = true;
    // The added dot closes the last number, so "1.0.2" is read as "1.0.2." and counts three. A dot
    // with no digit before it, as in "1..2" or an empty version, makes the text badly formed.
    for (const char c : version + ".") {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && digits) {
            ++numbers;
            digits = false;
        } else {
            wellFormed = false;
        }
    }
    EXPECT_TRUE(wellFormed && numbers == 3) << version;
    EXPECT_TRUE(fnd::boolValue(bundle.objectForInfoDictionaryKey("DisableDeviceUDID")))
        << "no hardware identifier leaves the device by default";
    EXPECT_FALSE(fnd::stringValue(bundle.objectForInfoDictionaryKey("CFBundleIdentifier")).empty());
}
