/*
 * Lays out a small application bundle in a temporary home directory and checks what the Bundle
 * functions read back from it. Each test switches the home first and only then asks for paths or
 * values, because the bundle is looked up below the current home. Absent files and keys must give
 * empty or fallback values, while a damaged Info file must count as holding no values and be
 * reported on standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Bundle.h"
#include "Platform/Paths.h"
#include "TestSupport/TempDir.h"

using namespace Platform;

TEST(Bundle, ReadsInformationStringsAndResources)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const std::string bundle = Paths::GetBundleDirectory();
    // Makes the bundle directory itself along with IOS; the streams below create files but no
    // directories.
    std::filesystem::create_directories(bundle + "/IOS");
    std::ofstream(bundle + "/Info") << "CFBundleExecutable=zarvo\nCFBundleIdentifier=org.example.game\n"
                                       "Bundle Version=1.0.3\nAppleId=123456\n";
    std::ofstream(bundle + "/InfoPlist") << "MENU_OK=OK\n";
    std::ofstream(bundle + "/VdlVertex.vsh") << "void main() {}\n";

    EXPECT_EQ(Bundle::GetIdentifier(), "org.example.game");
    EXPECT_EQ(Bundle::GetInfoValue("Bundle Version"), "1.0.3");
    EXPECT_TRUE(Bundle::HasInfoValue("AppleId"));
    EXPECT_FALSE(Bundle::HasInfoValue("Missing"));
    EXPECT_EQ(Bundle::GetInfoValue("Missing"), "");

    EXPECT_EQ(Bundle::GetLocalizedString("MENU_OK", "", "InfoPlist"), "OK");
    EXPECT_EQ(Bundle::GetLocalizedString("MENU_NO", "fallback", "InfoPlist"), "fallback");
    EXPECT_EQ(Bundle::GetLocalizedString("MENU_OK", "fallback", "Other"), "fallback");
    EXPECT_EQ(Bundle::GetLocalizedString("MENU_OK", "fallback", "../Info"), "fallback");

    EXPECT_EQ(Bundle::GetPathForResource("VdlVertex", "vsh"), bundle + "/VdlVertex.vsh");
    EXPECT_EQ(Bundle::GetPathForResource("vdlvertex", "vsh"), "") << "exact case";
    EXPECT_EQ(Bundle::GetResourceDirectory(), bundle + "/IOS");
}

TEST(Bundle, MissingInformationGivesEmptyValues)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    EXPECT_EQ(Bundle::GetIdentifier(), "");
    EXPECT_EQ(Bundle::GetLocalizedString("MENU_OK", "", "InfoPlist"), "");
}

TEST(Bundle, ADamagedInformationFileIsRefusedAndNamedOnce)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    const struct {
        const char* what;
        // A std::string built with an explicit length, because the binary case holds a zero byte
        // at which a plain C string would end: 18 letters, the equals sign, three control bytes
        // and the newline make 23.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"binary", std::string("CFBundleIdentifier=\0\x01\x02\n", 23), "line 1 holds a control character"},
        {"a carriage return inside", "CFBundleIdentifier=org.\rexample\n",
         "line 1 holds a carriage return inside it"},
        {"cut short", "CFBundleIdentifier=org.example\nBundle Ver", "line 2 is not a key=value line"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same path, so changed contents must be read and judged afresh.
        const std::string path = home.WriteFile("zarvo.app/Info", c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Bundle::GetIdentifier(), "") << c.what;
        EXPECT_FALSE(Bundle::HasInfoValue("CFBundleIdentifier")) << c.what;
        const std::string messages = testing::internal::GetCapturedStderr();
        const std::string expected = "'" + path + "' is refused (" + c.reason + ")";
        const size_t first = messages.find(expected);
        EXPECT_NE(first, std::string::npos) << messages;
        // Two lookups ran above, but the refusal may be printed for only one of them; the search
        // resumes just past the first match.
        EXPECT_EQ(messages.find(expected, first + 1), std::string::npos) << "named once: " << messages;
    }
}
