/*
 * Exercises the operating-system bridge against files in a temporary home folder instead of a real
 * device. The tests write the files the platform layer reads, call the bridge, then check its
 * answers or the files left behind. Most use a fixture that switches the home folder and resets
 * the shared state. The run count test instead starts this same program twice as a child process,
 * because only separate processes can show that the count survives on disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "CSHardware/iOSInterface.h"
#include "Platform/KeyValueFile.h"
#include "Platform/Paths.h"
#include "Platform/UrlOpener.h"
#include "Platform/UserDefaults.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "zelk/Zelk.h"

namespace {

// Stands in for the view controller with one stored page. The separate flag keeps "no page",
// reported as null, distinct from a page whose text is empty.
class FakeViewController final : public iOSInterfaceHost {
public:
    const char* GetPelmarLandingPage() const override { return mbHasPage ? msPage.c_str() : nullptr; }
    void SetPelmarLandingPage(const char* page) override
    {
        mbHasPage = page != nullptr;
        msPage = page ? page : "";
    }
    const char* GetPlatform() const override { return "iPhone3,1"; }

    bool mbHasPage = false;
    std::string msPage;
};

class iOSInterfaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        mHome.UseAsHome();
        Platform::UserDefaults::Reset();
        ZelkReset();
    }
    void TearDown() override { Platform::UserDefaults::Reset(); }
    TestSupport::TempDir mHome;
};

} // namespace

TEST_F(iOSInterfaceTest, CountersLiveInTheUserDefaults)
{
    iOSInterface os;
    // A null view controller is enough here, since the counters do not use it.
    os.Construct(nullptr);
    EXPECT_EQ(os.GetAppRunCount(), 1) << "a first start";
    EXPECT_EQ(os.GetMessageDisplayCount("RATE_ME"), 0);
    os.IncrementMessageDisplayCount("RATE_ME");
    EXPECT_EQ(os.GetMessageDisplayCount("RATE_ME"), 1);
    EXPECT_EQ(Platform::UserDefaults::GetInteger("AppRunCount_RATE_ME"), 1);
    EXPECT_EQ(os.GetMessageDisplayCount("OTHER"), 0);
}

TEST_F(iOSInterfaceTest, CountsStopAtTheLargestIntInsteadOfWrapping)
{
    const struct {
        // The values sit on both sides of the limit. 2147483646 can still rise by one to INT_MAX,
        // 2147483647 must stay, 3000000000 does not fit an int and must read as the largest one,
        // and -5 rises normally to -4.
        const char* stored;
        int after;
    } cases[] = {{"2147483646", INT_MAX}, {"2147483647", INT_MAX}, {"3000000000", INT_MAX}, {"-5", -4}};
    for (const auto& c : cases) {
        mHome.WriteFile("Library/Preferences/UserDefaults",
                        std::string("AppRunCount=") + c.stored + "\nAppRunCount_RATE_ME=" + c.stored + "\n");
        // The file was changed behind the defaults' back, so they are reset to make the next read
        // see it.
        Platform::UserDefaults::Reset();
        iOSInterface os;
        os.Construct(nullptr);
        EXPECT_EQ(os.GetAppRunCount(), c.after) << c.stored;
        os.IncrementMessageDisplayCount("RATE_ME");
        EXPECT_EQ(os.GetMessageDisplayCount("RATE_ME"), c.after) << c.stored;
        os.Destruct();
    }
}

// Runs the next test in a new process against the given home folder.
TEST(iOSInterfaceRunCount, ChildStart)
{
    // Without the variable this test skips itself, so an ordinary run of the whole program does
    // not count a start in whatever home folder is current. It uses no fixture, because the
    // fixture would replace the home folder the parent passed in.
    if (!std::getenv("ZARVO_RUN_COUNT_CHILD"))
        GTEST_SKIP() << "only run as the child of RisesAcrossTwoProcessStarts";
    iOSInterface os;
    os.Construct(nullptr);
    os.Prepare();
    os.Release();
    os.Destruct();
}

TEST(iOSInterfaceRunCount, RisesAcrossTwoProcessStarts)
{
    TestSupport::TempDir folder;
    const std::string home = folder.Path();
    char self[PATH_MAX] = {};
    // readlink writes no terminator. Leaving out the last byte of the zero-filled buffer keeps the
    // path terminated at any length.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // Home folder and child marker are set for the child alone, and the single quotes keep paths
    // with spaces in one piece. The filter restricts the child to ChildStart, so it does not
    // launch children of its own.
    const std::string command = "ZARVO_HOME='" + home + "' ZARVO_RUN_COUNT_CHILD=1 '" + self +
                                "' --gtest_filter=iOSInterfaceRunCount.ChildStart > /dev/null 2>&1";
    for (int start = 1; start <= 2; ++start) {
        // A skipped child also exits with 0, so this line alone does not prove that a start was
        // counted; the stored value checked below does.
        ASSERT_EQ(std::system(command.c_str()), 0);
        Platform::KeyValueFile::Entries defaults;
        // The file is read directly, because this process never switched its own defaults to that
        // folder.
        ASSERT_TRUE(Platform::KeyValueFile::Read(home + "/Library/Preferences/UserDefaults", &defaults));
        const std::string* count = Platform::KeyValueFile::Find(defaults, "AppRunCount");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(*count, std::to_string(start));
    }
}

TEST_F(iOSInterfaceTest, BundleVersionAndReviewPage)
{
    const std::string bundle = Platform::Paths::GetBundleDirectory();
    std::filesystem::create_directories(bundle);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the bridge asks for it.
    std::ofstream(bundle + "/Info") << "Bundle Version=2.1.0\nAppleId=987654321\n";
    iOSInterface os;
    os.Construct(nullptr);
    EXPECT_STREQ(os.GetAppVersion(), "2.1.0");
    os.ShowAppRatingPage();
    os.ShowBrowserAtURL("http://example.invalid/news");
    // The log holds one opened address per line in call order, so a single comparison covers both
    // calls.
    EXPECT_EQ(TestSupport::ReadFile(Platform::UrlOpener::GetLogPath()),
              "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
              "?id=987654321&type=Purple+Software\nhttp://example.invalid/news\n");
}

TEST_F(iOSInterfaceTest, ViewControllerAndTelemetrySwitch)
{
    FakeViewController controller;
    iOSInterface os;
    os.Construct(&controller);
    EXPECT_EQ(os.GetPelmarLandingPage(), nullptr);
    controller.SetPelmarLandingPage("friends");
    EXPECT_STREQ(os.GetPelmarLandingPage(), "friends");
    os.ClearPelmarLandingPage();
    EXPECT_FALSE(controller.mbHasPage);
    EXPECT_STREQ(os.GetHardwareString(), "iPhone3,1");
    EXPECT_STREQ(os.GetOSNameString(), "Linux");

    os.SetTelemetryEnabled(false);
    // The library's own flag is read as well as the bridge's answer. If both bridge methods forgot
    // the inversion, they would still agree with each other.
    EXPECT_TRUE(GetLoggingDisable());
    EXPECT_FALSE(os.IsTelemetryEnabled());
    os.SetTelemetryEnabled(true);
    EXPECT_TRUE(os.IsTelemetryEnabled());
    EXPECT_GT(os.GetFreeDiskSpace(), 0u);
}

TEST_F(iOSInterfaceTest, DocumentsFolderListingAndSafeDeletion)
{
    const std::string documents = Platform::Paths::GetDocumentsDirectory();
    std::ofstream(documents + "/1_25.SAV") << "save";
    std::ofstream(documents + "/guest.SAV") << "guest";
    // This file lies in the home folder but outside the documents folder, so it would disappear if
    // one of the relative names below were accepted.
    mHome.WriteFile("outside.txt", "keep");

    iOSInterface os;
    os.Construct(nullptr);
    vystl::vector<vystl::wstring> files;
    files.push_back(u"kept");
    os.GetFilesInDocumentsDirectory(&files);
    ASSERT_EQ(files.size(), 3u) << "appended, not replaced";
    EXPECT_EQ(files[0], u"kept");
    // The listing order is up to the system, so the two new names are compared as a set.
    std::set<std::u16string> names{std::u16string(files[1].c_str()), std::u16string(files[2].c_str())};
    EXPECT_EQ(names, (std::set<std::u16string>{u"1_25.SAV", u"guest.SAV"}));

    // Names that could reach outside the documents folder are refused.
    for (const char16_t* bad : {u"../outside.txt", u"..", u"sub/../../outside.txt", u"/etc/passwd", u""})
        os.DeleteFileInDocumentsDirectory(bad);
    EXPECT_TRUE(std::filesystem::exists(mHome / "outside.txt"));

    os.DeleteFileInDocumentsDirectory(u"guest.SAV");
    EXPECT_FALSE(std::filesystem::exists(documents + "/guest.SAV"));
    EXPECT_TRUE(std::filesystem::exists(documents + "/1_25.SAV"));
    os.DeleteFileInDocumentsDirectory(u"missing.SAV"); // errors are ignored
}
