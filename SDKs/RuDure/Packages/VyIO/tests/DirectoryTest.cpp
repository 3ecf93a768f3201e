/*
 * Checks directory listing at two levels against a small tree built in a temporary folder. The
 * EntryFind functions walk one directory through a record that the caller supplies or the search
 * takes itself, while DirectoryIterator collects entries into a list, for one directory or for the
 * tree below it. MakeTree builds the same tree for each test, so the expected names and counts all
 * rest on it. Most comparisons go through sets, because the file system gives no fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"
#include "VyIO/DirectoryIterator.h"
#include "VyIO/FileDirectory.h"

using namespace Vy::IO;

namespace {

// Cuts each unit to one char, which is right only for ASCII names such as those in the tree.
std::string Narrow(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A multiset ignores the order but still shows an entry that was listed twice.
std::multiset<std::string> Names(const DirectoryIterator::EntryList& list)
{
    std::multiset<std::string> names;
    for (const auto& entry : list)
        names.insert(Narrow(entry.msName));
    return names;
}

// base/ a.txt b.dat sub/ (c.txt deep/ (d.txt)) Other/
void MakeTree(const TestSupport::TempDir& folder)
{
    // The only file of 4 bytes, which lets the tests check that a size belongs to the right entry.
    folder.WriteFile("base/a.txt", "aaaa");
    folder.WriteFile("base/b.dat", "b");
    folder.WriteFile("base/sub/c.txt", "c");
    folder.WriteFile("base/sub/deep/d.txt", "d");
    std::filesystem::create_directories(folder / "base/Other");
}

} // namespace

TEST(FileDirectory, FindsMatchingEntriesWithTheirStatus)
{
    TestSupport::TempDir folder;
    MakeTree(folder);
    const std::u16string base = Widen(folder / "base");

    EntryFindData data;
    std::set<std::string> found;
    // With a record supplied, the search returns that same record.
    EntryFindData* entry = EntryFindFirst(base.c_str(), u"*.txt", &data);
    ASSERT_EQ(entry, &data);
    for (; entry; entry = EntryFindNext(entry)) {
        found.insert(std::string(
            entry->maEntryName, entry->maEntryName + std::char_traits<char16_t>::length(entry->maEntryName)));
        EXPECT_FALSE(entry->mbIsDirectory);
        EXPECT_EQ(entry->muSize, 4u);
        EXPECT_GT(entry->muModificationTime, 0u);
    }
    // The loop has left entry null, so the search is finished through the record itself.
    EntryFindFinish(&data);
    // c.txt and d.txt also match the pattern but lie deeper, so this search must not descend.
    EXPECT_EQ(found, std::set<std::string>{"a.txt"});

    // Without a pattern, directories carry a trailing "/". The search takes its own record and
    // gives it back at the end (ASan reports it otherwise).
    std::set<std::string> all;
    EntryFindData* search = EntryFindFirst(base.c_str(), nullptr, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->mbTakenBySearch);
    // Advances through search rather than entry, which ends as null, so that the record is still
    // at hand for EntryFindFinish.
    for (entry = search; entry; entry = EntryFindNext(search))
        all.insert(std::string(entry->maEntryName,
                               entry->maEntryName + std::char_traits<char16_t>::length(entry->maEntryName)));
    EntryFindFinish(search);
    // The dot entries are dropped before comparing; erasing a name that is absent does nothing.
    all.erase("./");
    all.erase("../");
    EXPECT_EQ(all, (std::set<std::string>{"a.txt", "b.dat", "sub/", "Other/"}));

    // A missing directory and a pattern without a match both give null, and there is then no
    // search to finish.
    EXPECT_EQ(EntryFindFirst(Widen(folder / "missing").c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(EntryFindFirst(base.c_str(), u"*.none", nullptr), nullptr);
}

TEST(DirectoryIterator, ReadFiltersByTypePatternAndCount)
{
    TestSupport::TempDir folder;
    MakeTree(folder);
    const std::u16string base = Widen(folder / "base");
    DirectoryIterator iterator;

    DirectoryIterator::EntryList list;
    // The default types cover files and directories but not the dot entries.
    EXPECT_EQ(iterator.Read(base.c_str(), list), 4u);
    EXPECT_EQ(Names(list), (std::multiset<std::string>{"a.txt", "b.dat", "sub/", "Other/"}));

    list.clear();
    EXPECT_EQ(iterator.Read(base.c_str(), list, nullptr, E_DIRECTORY_ENTRY_DIRECTORY), 2u);
    for (const auto& entry : list)
        EXPECT_EQ(entry.meType, E_DIRECTORY_ENTRY_DIRECTORY);

    list.clear();
    // The dot entries are asked for by type and are not held to the pattern: "*.txt" lets only
    // a.txt through, and "./" and "../" make it 3.
    EXPECT_EQ(iterator.Read(base.c_str(), list, u"*.txt",
                            E_DIRECTORY_ENTRY_FILE | E_DIRECTORY_ENTRY_CURRENT | E_DIRECTORY_ENTRY_PARENT),
              3u);
    ASSERT_EQ(list.size(), 3u);
    // The dot entries come first in the list, the parent before the current directory.
    EXPECT_EQ(Narrow(list.front().msName), "../");
    EXPECT_EQ(Narrow(std::next(list.begin())->msName), "./");
    EXPECT_EQ(Narrow(list.back().msName), "a.txt");
    EXPECT_EQ(list.back().muSize, 4u);

    // The count limits what is added, dot entries included.
    list.clear();
    EXPECT_EQ(
        iterator.Read(base.c_str(), list, nullptr, E_DIRECTORY_ENTRY_FILE | E_DIRECTORY_ENTRY_CURRENT, 2),
        2u);
    EXPECT_EQ(list.size(), 2u);
    // a.txt and b.dat already fill the limit of 2, so "./" is left out although its type was asked
    // for.
    EXPECT_FALSE(Names(list).count("./"));
}

TEST(DirectoryIterator, ReadRecursiveWalksTheTree)
{
    TestSupport::TempDir folder;
    MakeTree(folder);
    const std::string base = folder / "base";
    DirectoryIterator iterator;

    struct Case {
        std::string directory;
        const char16_t* pattern;
        int types;
        // When false, entries lying directly in the start directory are left out: the "*.txt" case
        // loses a.txt and keeps sub/c.txt.
        bool includeBase;
        // When true, names begin with the directory as passed in; otherwise they are relative to
        // it.
        bool fullPaths;
        std::multiset<std::string> names;
    };
    const Case cases[] = {
        {base,
         nullptr,
         E_DIRECTORY_ENTRY_FILE,
         true,
         false,
         {"a.txt", "b.dat", "sub/c.txt", "sub/deep/d.txt"}},
        {base + "/",
         nullptr,
         E_DIRECTORY_ENTRY_FILE,
         true,
         false,
         {"a.txt", "b.dat", "sub/c.txt", "sub/deep/d.txt"}},
        {base, u"*.txt", E_DIRECTORY_ENTRY_FILE, false, false, {"sub/c.txt", "sub/deep/d.txt"}},
        {base, nullptr, E_DIRECTORY_ENTRY_DIRECTORY, true, false, {"sub/", "sub/deep/", "Other/"}},
        // Directories match without regard to case; files match exactly.
        {base, u"o*", E_DIRECTORY_ENTRY_DIRECTORY | E_DIRECTORY_ENTRY_FILE, true, false, {"Other/"}},
        {base, u"*.dat", E_DIRECTORY_ENTRY_FILE, true, true, {base + "/b.dat"}},
    };
    for (const Case& c : cases) {
        DirectoryIterator::EntryList list;
        const size_t count = iterator.ReadRecursive(Widen(c.directory).c_str(), list, c.pattern, c.types,
                                                    c.includeBase, c.fullPaths);
        // The returned count is checked as well as the names, so the two must agree.
        EXPECT_EQ(count, c.names.size());
        EXPECT_EQ(Names(list), c.names) << c.directory;
    }

    DirectoryIterator::EntryList limited;
    // The tree holds 4 files and 3 directories, so a limit of 3 has to stop the walk early.
    EXPECT_EQ(iterator.ReadRecursive(Widen(base).c_str(), limited, nullptr,
                                     E_DIRECTORY_ENTRY_FILE | E_DIRECTORY_ENTRY_DIRECTORY, true, true, 3),
              3u);
    EXPECT_EQ(limited.size(), 3u);
}
