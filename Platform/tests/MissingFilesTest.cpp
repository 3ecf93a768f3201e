#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Platform/MissingFiles.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

namespace {

// Only a file that is not there counts as missing; other failures to open are their callers' to
// tell, and a path is reported only once whatever the reason of later tries.
TEST(MissingFiles, OnlyAbsentFilesAreReportedAndEachOnce)
{
    const TestSupport::TempDir folder("missing-files");
    const std::string log = (folder.Path() / "list.txt").string();
    Platform::SetMissingFileLog(log);
    const struct {
        const char* path;
        int error;
        bool reported;
    } cases[] = {
        {"MissingFilesTest/a.pvr", ENOENT, true},
        {"MissingFilesTest/a.pvr", ENOENT, false}, // again: already reported
        {"MissingFilesTest/dir/b.xml", ENOTDIR, true},
        {"MissingFilesTest/c.big", EACCES, false},
        {"MissingFilesTest/d.big", EISDIR, false},
        {"MissingFilesTest/d.big", ENOENT, true}, // the earlier refusal did not count it
        {"", ENOENT, false},
        {nullptr, ENOENT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::ReportIfMissing(c.path, c.error), c.reported) << (c.path ? c.path : "(null)");
    Platform::SetMissingFileLog("");
    EXPECT_TRUE(Platform::ReportMissingFile("MissingFilesTest/after.snd"));
    EXPECT_EQ(TestSupport::ReadFile(log),
              "MissingFilesTest/a.pvr\nMissingFilesTest/dir/b.xml\nMissingFilesTest/d.big\n")
        << "a path reported while no list is set is not written to the earlier list";
}

// A list whose writes fail (a full disk) keeps its first failure for the run to end on; setting a
// list again starts without one.
TEST(MissingFiles, AListThatCannotBeWrittenKeepsItsFirstFailure)
{
    Platform::SetMissingFileLog("/dev/full");
    EXPECT_EQ(Platform::GetMissingFileLogFailure(), "");
    EXPECT_TRUE(Platform::ReportMissingFile("MissingFilesTest/full-1.pvr"));
    EXPECT_EQ(Platform::GetMissingFileLogFailure(), "cannot write '/dev/full': No space left on device");
    EXPECT_TRUE(Platform::ReportMissingFile("MissingFilesTest/full-2.pvr"));
    EXPECT_EQ(Platform::GetMissingFileLogFailure(), "cannot write '/dev/full': No space left on device");

    const TestSupport::TempDir folder("missing-files-again");
    const std::string log = (folder.Path() / "list.txt").string();
    Platform::SetMissingFileLog(log);
    EXPECT_EQ(Platform::GetMissingFileLogFailure(), "");
    EXPECT_TRUE(Platform::ReportMissingFile("MissingFilesTest/full-3.pvr"));
    EXPECT_EQ(Platform::GetMissingFileLogFailure(), "");
    EXPECT_EQ(TestSupport::ReadFile(log), "MissingFilesTest/full-3.pvr\n");
    Platform::SetMissingFileLog("");
}

} // namespace
