/*
 * Checks how a shader source is read into one text with its includes expanded in place, and how
 * reading fails. Each test writes small files into its own temporary folder, reads the top one
 * through Read, and compares the text or expects null. Failures are also judged by what is printed
 * to stderr, which is captured around the read; each capture must be ended before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestSupport/TempDir.h"
#include "Vdl/Shader.h"

using Quenlaris::Vdl::Shader;

namespace {

// The text is released with free, so unique_ptr's default delete would not match it.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

// Takes ownership of the text. A failed read is a null Text, which tests as false and is not the
// same as an empty one.
Text Read(const std::string& path)
{
    return Text(Shader::FileTostring(path.c_str()));
}

TEST(ShaderSource, IncludesExpandRelativeToTheIncludingFileWithoutTheirLastByte)
{
    TestSupport::TempDir dir;
    dir.WriteFile("SHADERS/MAIN.VSH", "a\n#include \"Parts/one.inc\"\nb\n");
    // Nested: the second include is resolved against Parts/.
    dir.WriteFile("SHADERS/Parts/one.inc", "one #include \"two.inc\" end\n");
    // two.inc exists only in Parts, so looking it up beside MAIN.VSH would fail. Each file loses
    // its closing line break: "two\n" becomes "two", which lets " end" follow on the same line.
    dir.WriteFile("SHADERS/Parts/two.inc", "two\n");
    Text text = Read(dir / "SHADERS/MAIN.VSH");
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "a\none two end\nb");
}

TEST(ShaderSource, EmptyFileIsTheEmptyText)
{
    TestSupport::TempDir dir;
    dir.WriteFile("EMPTY.FSH", "");
    dir.WriteFile("USES.FSH", "[#include \"EMPTY.FSH\"]\n");
    Text empty = Read(dir / "EMPTY.FSH");
    // Null would mean failure; an empty file is a success, and needs no closing line break.
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty.get(), "");
    Text uses = Read(dir / "USES.FSH");
    ASSERT_TRUE(uses);
    // The directive leaves nothing behind, and the text after its closing quote is kept.
    EXPECT_STREQ(uses.get(), "[]");
}

TEST(ShaderSource, DirectiveNeedsOneSpaceAndAQuote)
{
    TestSupport::TempDir dir;
    dir.WriteFile("A.VSH", "#include <x>\n#include  \"y\"\n#include\"z\"\n");
    Text text = Read(dir / "A.VSH");
    ASSERT_TRUE(text);
    // None of the three is taken for a directive, so they pass through as written and no file is
    // looked for; only the final line break goes.
    EXPECT_STREQ(text.get(), "#include <x>\n#include  \"y\"\n#include\"z\"");
}

TEST(ShaderSource, UnreadableSourcesGiveNothing)
{
    TestSupport::TempDir dir;
    dir.WriteFile("MISSING.VSH", "x\n#include \"nowhere.inc\"\n");
    // The file does end with a line break, so it is the missing quote that stops it.
    dir.WriteFile("OPEN.VSH", "x\n#include \"never closed\n");
    dir.WriteFile("SELF.VSH", "#include \"SELF.VSH\"\n");
    dir.WriteFile("PING.VSH", "#include \"PONG.VSH\"\n");
    dir.WriteFile("PONG.VSH", "#include \"PING.VSH\"\n");
    // PONG.VSH is reached only through PING.VSH. The two cycles end at the depth limit instead of
    // recursing without end.
    for (const char* name : {"NONE.VSH", "MISSING.VSH", "OPEN.VSH", "SELF.VSH", "PING.VSH"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Read(dir / name)) << name;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(messages.empty()) << name;
    }
    testing::internal::CaptureStderr();
    Read(dir / "SELF.VSH");
    // SELF.VSH was already read above, and its message must appear on this second read too.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("deeper than 16"), std::string::npos);
}

// An include name that steps out of the folder is named quoted and not opened.
TEST(ShaderSource, IncludeNamesThatAreNotFileNamesAreRefusedQuoted)
{
    TestSupport::TempDir dir;
    // The file really exists, so a refusal cannot be put down to a missing file.
    dir.WriteFile("OUTSIDE.inc", "secret\n");
    const struct {
        std::string source;
        std::string shown;
    } cases[] = {
        {"#include \"../OUTSIDE.inc\"\n", "\"../OUTSIDE.inc\""},
        {"#include \"Parts/../../OUTSIDE.inc\"\n", "\"Parts/../../OUTSIDE.inc\""},
        {"#include \"\"\n", "\"\""},
    };
    for (const auto& c : cases) {
        dir.WriteFile("SHADERS/BAD.FSH", c.source);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Read(dir / "SHADERS/BAD.FSH")) << c.shown;
        const std::string messages = testing::internal::GetCapturedStderr();
        // The whole output is compared, so a further message, such as one about opening the file,
        // would fail the test.
        EXPECT_EQ(messages, "Shader source '" + (dir / "SHADERS/BAD.FSH") + "': #include of " + c.shown +
                                ", which is not a file name\n");
    }
}

// A source holding bytes that are not text (a NUL would otherwise cut it short without a word),
// or cut short (no closing line break), is damaged: named once, with why, never with its raw
// bytes, and not compiled.
TEST(ShaderSource, ADamagedSourceIsNamedOnce)
{
    TestSupport::TempDir dir;
    const struct {
        const char* name;
        // The explicit length is needed because a string built from a plain literal would stop at
        // the NUL. Bytes count from 0: "float x;" fills 0 to 7, so the NUL is byte 8.
        std::string bytes;
        const char* why;
    } cases[] = {
        {"Nul.inc", std::string("float x;\0\xfe garbage\n", 20), "byte 8 is not text"},
        {"Escape.inc", "#include \"Lig\x1b[2J.inc\"\n", "byte 13 is not text"},
        {"Cut.inc", "float x;\nfloat", "it does not end with a line break (cut short)"},
    };
    for (const auto& c : cases) {
        dir.WriteFile(std::string("SHADERS/") + c.name, c.bytes);
        dir.WriteFile("SHADERS/A.FSH", std::string("#include \"") + c.name + "\"\nvoid main() {}\n");
        for (int time = 0; time < 2; ++time) {
            testing::internal::CaptureStderr();
            EXPECT_FALSE(Read(dir / "SHADERS/A.FSH")) << c.name;
            const std::string messages = testing::internal::GetCapturedStderr();
            const std::string named =
                "Shader source '" + (dir / "SHADERS/") + c.name + "' is damaged: " + c.why + "\n";
            // The second read must fail as well, but without naming the damaged file again.
            EXPECT_EQ(messages.find(named) != std::string::npos, time == 0) << messages;
            for (char byte : messages)
                EXPECT_TRUE(byte == '\n' || (byte >= ' ' && byte <= '~')) << "a raw byte in " << messages;
        }
    }
}

TEST(ShaderSource, IncludesNestSixteenDeep)
{
    TestSupport::TempDir dir;
    // L0 includes L1 ... includes L<depth>, which holds "leaf".
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
    auto name = [](int i) { return std::string("L").append(std::to_string(i)); };
    auto chain = [&](int depth) {
        // A depth of 2 writes L0 and L1 as includes and L2 as the leaf, so depth counts the
        // includes and not the files.
        for (int i = 0; i < depth; ++i)
            dir.WriteFile(name(i), std::string("#include \"").append(name(i + 1)).append("\"\n"));
        dir.WriteFile(name(depth), "leaf\n");
    };
    chain(Shader::K_MAX_INCLUDE_DEPTH);
    Text deepest = Read(dir / "L0");
    ASSERT_TRUE(deepest);
    EXPECT_STREQ(deepest.get(), "leaf");
    // Overwrites the former leaf with an include and puts the leaf one file further, so just one
    // level more must fail.
    chain(Shader::K_MAX_INCLUDE_DEPTH + 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Read(dir / "L0"));
    testing::internal::GetCapturedStderr();
}

} // namespace
