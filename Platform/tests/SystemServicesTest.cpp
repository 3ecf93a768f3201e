/*
 * Checks the small services that stand between the game and the system: disk space, memory
 * figures, opening addresses, mail, and the system's name. Opening an address only appends it to a
 * log file, which the test reads back, and mail is reported as unavailable. Tests that touch files
 * first make a temporary folder the home.
 */
#include <gtest/gtest.h>

#include "Platform/DiskSpace.h"
#include "Platform/MailComponent.h"
#include "Platform/MemoryStatistics.h"
#include "Platform/SystemVersion.h"
#include "Platform/UrlOpener.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

using namespace Platform;

TEST(SystemServices, DiskSpaceAndMemoryAreRead)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    EXPECT_GT(DiskSpace::GetFreeDiskSpace(home.Path()), 0u);
    // A folder that does not exist is answered with 0.
    EXPECT_EQ(DiskSpace::GetFreeDiskSpace(home / "missing/folder"), 0u);

    MemoryStatistics statistics;
    ASSERT_TRUE(GetMemoryStatistics(&statistics));
    EXPECT_GT(statistics.muPageSize, 0u);
    EXPECT_GT(statistics.muFreePages, 0u);
    // Only the sum must be above zero, so either count may be 0 by itself.
    EXPECT_GT(statistics.muActivePages + statistics.muInactivePages, 0u);
}

TEST(SystemServices, UrlsAreLoggedNotOpened)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.invalid/a"));
    EXPECT_TRUE(UrlOpener::OpenURL("itms-apps://store/b"));
    EXPECT_EQ(TestSupport::ReadFile(UrlOpener::GetLogPath()),
              "https://example.invalid/a\nitms-apps://store/b\n");
    // A control character would let an address forge lines of the log: such an address is refused.
    EXPECT_FALSE(UrlOpener::OpenURL("https://example.invalid/c\nhttps://forged.invalid/"));
    // The length takes in the NUL and the letter after it: 25 characters of address and these two
    // make 27. Without it the string would end before the NUL and be an acceptable address.
    EXPECT_FALSE(UrlOpener::OpenURL(std::string("https://example.invalid/d\0e", 27)));
    EXPECT_FALSE(UrlOpener::OpenURL(""));
    EXPECT_EQ(TestSupport::ReadFile(UrlOpener::GetLogPath()),
              "https://example.invalid/a\nitms-apps://store/b\n");
}

TEST(SystemServices, NoMailCanBeSent)
{
    EXPECT_FALSE(MailComponent::CanSendMail());
    // Neither opening the composer nor a completion, even a failed one, does anything.
    MailComponent::OpenMailDialog(u"subject", u"body");
    MailComponent::OnComposeFinished(MailComponent::EResult::FAILED, 5);
    EXPECT_FALSE(MailComponent::CanSendMail());
}

TEST(SystemServices, SystemNameAndVersion)
{
    EXPECT_EQ(SystemVersion::GetSystemName(), "Linux");
    // The version depends on the machine, so the test asks only that there is one.
    EXPECT_FALSE(SystemVersion::GetSystemVersion().empty());
}
