/*
 * Calls the posix driver directly on the test thread, without queues or AsyncOp, against files in
 * the fixture's home folder. The first test follows one file through creation, writing, resizing,
 * renaming and deletion, so its steps depend on their order. The second lists a folder through the
 * FindBegin, FindNext and FindEnd sequence. Open errors reach the test through the manager's error
 * handler.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FileSystemFixture.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/PosixFileDeviceDriver.h"

using namespace qm::core::filesys;

namespace {

// Pairs of code and operation. No lock is needed, because the driver calls the handler on the
// thread that called the driver.
std::vector<std::pair<int, int>> gErrors;

int RecordError(int code, int operation, DeviceDriver*, const char*)
{
    gErrors.emplace_back(code, operation);
    return 1;
}

} // namespace

using PosixDriver = FileSystemFixture;

TEST_F(PosixDriver, DispositionsAndErrors)
{
    mpManager->SetErrorHandler(RecordError);
    gErrors.clear();
    PosixFileDeviceDriver& driver = gDeviceDriverImpl;
    const std::string path = (mHome / "made.bin").string();

    EXPECT_EQ(driver.Open(path.c_str(), kOpenExisting, nullptr), nullptr);
    EXPECT_EQ(driver.Open(path.c_str(), kOpenTruncateExisting | kOpenWrite, nullptr), nullptr);
    // Truncating without write access is refused with EACCES even though the file is missing, so
    // the flags are judged before the file is looked for.
    EXPECT_EQ(driver.Open(path.c_str(), kOpenTruncateExisting, nullptr), nullptr);
    EXPECT_EQ(gErrors, (std::vector<std::pair<int, int>>{
                           {ENOENT, kErrorOpen}, {ENOENT, kErrorOpen}, {EACCES, kErrorOpen}}));

    void* file = driver.Open(path.c_str(), kOpenCreateNew | kOpenWrite, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(driver.Write(file, "0123456789", 10, &driver, nullptr), 10);
    EXPECT_EQ(driver.GetSize(file), 10);
    EXPECT_EQ(driver.Seek(file, 4, 0, &driver, nullptr), 4);
    // Zero-filled, so the three bytes read form a terminated string.
    char buffer[8] = {};
    EXPECT_EQ(driver.Read(file, buffer, 3, &driver, nullptr), 3);
    EXPECT_STREQ(buffer, "456");
    // The read left the position at 4 + 3 = 7, which is beyond the new size of 5.
    EXPECT_TRUE(driver.Resize(file, 5));
    EXPECT_EQ(driver.GetSize(file), 5);
    EXPECT_EQ(driver.Seek(file, 5, 0, &driver, nullptr), 5); // moved back to the new end
    char name[256];
    EXPECT_TRUE(driver.GetNameFromHandle(file, name, sizeof(name)));
    EXPECT_EQ(std::string(name), path);
    driver.Close(file);

    gErrors.clear();
    // kOpenCreateNew refuses a file that exists, while kOpenCreateOrTruncate below accepts it and
    // empties it.
    EXPECT_EQ(driver.Open(path.c_str(), kOpenCreateNew | kOpenWrite, nullptr), nullptr);
    EXPECT_EQ(gErrors, (std::vector<std::pair<int, int>>{{EEXIST, kErrorOpen}}));
    file = driver.Open(path.c_str(), kOpenCreateOrTruncate | kOpenWrite, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(driver.GetSize(file), 0);
    driver.Close(file);

    const std::string backslashed = (mHome / "made.bin").string();
    std::string converted = backslashed;
    // The driver turns backslashes back into slashes, so this spelling opens the same file.
    for (char& c : converted)
        if (c == '/')
            c = '\\';
    file = driver.Open(converted.c_str(), kOpenExisting, nullptr);
    EXPECT_NE(file, nullptr);
    driver.Close(file);

    const std::string moved = (mHome / "moved.bin").string();
    EXPECT_TRUE(driver.Move(path.c_str(), moved.c_str()));
    EXPECT_TRUE(driver.Delete(moved.c_str()));
    // The file is already gone, so a second delete reports failure.
    EXPECT_FALSE(driver.Delete(moved.c_str()));
    const std::string folder = (mHome / "folder").string();
    EXPECT_TRUE(driver.DirectoryCreate(folder.c_str()));
    EXPECT_TRUE(driver.DirectoryRemove(folder.c_str()));
    EXPECT_EQ(driver.Open(std::string(300, 'x').c_str(), kOpenExisting, nullptr), nullptr); // too long
}

TEST_F(PosixDriver, FindsEntriesByCaseInsensitivePattern)
{
    MakeFile("list/ONE.TXT", 3);
    MakeFile("list/two.txt", 4);
    MakeFile("list/three.bin", 5);
    std::filesystem::create_directories(mHome / "list" / "sub.txt");
    // Without the owner's write permission the file is expected to be listed as read-only.
    std::filesystem::permissions(mHome / "list" / "two.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    PosixFileDeviceDriver& driver = gDeviceDriverImpl;
    FindData data;
    void* find = driver.FindBegin(((mHome / "list").string() + "/*.TXT").c_str(), &data);
    ASSERT_NE(find, nullptr);
    std::set<std::string> names;
    // FindBegin has already filled in the first entry, so it is handled before FindNext is called.
    do {
        names.insert(data.mName);
        if (std::string(data.mName) == "two.txt") {
            EXPECT_EQ(data.muAttributes, FindData::kReadOnly);
            EXPECT_EQ(data.miSize, 4);
        }
        if (std::string(data.mName) == "sub.txt") {
            EXPECT_TRUE(data.muAttributes & FindData::kDirectory);
        }
    } while (driver.FindNext(find, &data));
    driver.FindEnd(find);
    // A folder is listed in no fixed order, so the names are compared as a set. Folders match the
    // pattern as files do.
    EXPECT_EQ(names, (std::set<std::string>{"ONE.TXT", "two.txt", "sub.txt"}));
    // No match gives null just as a missing folder does, and then there is no search to end.
    EXPECT_EQ(driver.FindBegin(((mHome / "list").string() + "/*.none").c_str(), &data), nullptr);
    EXPECT_EQ(driver.FindBegin("/no/such/folder/*", &data), nullptr);
    EXPECT_EQ(driver.FindBegin("/tmp/*", nullptr), nullptr);
}
