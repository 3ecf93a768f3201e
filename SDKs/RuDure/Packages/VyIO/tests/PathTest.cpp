/*
 * Checks how Path splits off a file name or extension and how it joins two paths. The look-ups
 * return pointers into the caller's text, so the tests can compare positions as well as
 * characters. Append changes the given string in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "VyIO/Path.h"

using namespace Vy::IO;

TEST(Path, FileNameAndExtension)
{
    struct Case {
        const char16_t* path;
        const char16_t* fileName;
        const char16_t* extension;
    };
    // Only the last dot of the last path part starts an extension: "b.tar.gz" gives ".gz", and the
    // dot in "dir.d/file" does not count. A name that begins with its only dot is all extension.
    const Case cases[] = {
        {u"dir/file.txt", u"file.txt", u".txt"},
        {u"a/b.tar.gz", u"b.tar.gz", u".gz"},
        {u"dir.d/file", u"file", u""},
        {u"dir/", u"", u""},
        {u"name", u"name", u""},
        {u"/.hidden", u".hidden", u".hidden"},
        {u"\\\\server", u"", u""},
        {u"\\\\server.x", u"", u""}, // the server name is never searched
        {u"\\\\server/share/f.c", u"f.c", u".c"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        const std::u16string path(c.path);
        EXPECT_EQ(std::u16string(Path::GetFileName(c.path)), c.fileName);
        EXPECT_EQ(std::u16string(Path::GetFileExtension(c.path)), c.extension);
        // With an explicit end the answer is the same position.
        EXPECT_EQ(Path::GetFileName(c.path, c.path + path.size()), Path::GetFileName(c.path));
    }
    // An end before the terminator limits the search.
    const char16_t* text = u"a/b.c/d";
    // The end cuts the text to "a/b.c", whose extension starts at index 3; the whole text would
    // end in "d", which has none.
    EXPECT_EQ(Path::GetFileExtension(text, text + 5), text + 3);
}

TEST(Path, Append)
{
    struct Case {
        const char16_t* path;
        const char16_t* text;
        const char16_t* result;
    };
    // One separator is put between the parts unless the path already ends in one. Absolute text
    // replaces the path, an empty path gains no separator, and empty text still adds one.
    const Case cases[] = {
        {u"/data", u"fonts", u"/data/fonts"}, {u"/data/", u"fonts", u"/data/fonts"},
        {u"/data", u"/abs", u"/abs"},         {u"", u"rel", u"rel"},
        {u"/data", u"", u"/data/"},
    };
    for (const Case& c : cases) {
        vystl::wstring path(c.path);
        Path::Append(path, c.text);
        EXPECT_EQ(std::u16string(path.c_str()), c.result);
    }
}
