#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestSupport/TempDir.h"
#include "Vdl/Shader.h"

using Quenlaris::Vdl::Shader;

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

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
    dir.WriteFile("SHADERS/Parts/two.inc", "two!");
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
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty.get(), "");
    Text uses = Read(dir / "USES.FSH");
    ASSERT_TRUE(uses);
    EXPECT_STREQ(uses.get(), "[]");
}

TEST(ShaderSource, DirectiveNeedsOneSpaceAndAQuote)
{
    TestSupport::TempDir dir;
    dir.WriteFile("A.VSH", "#include <x>\n#include  \"y\"\n#include\"z\"\n");
    Text text = Read(dir / "A.VSH");
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "#include <x>\n#include  \"y\"\n#include\"z\"");
}

TEST(ShaderSource, UnreadableSourcesGiveNothing)
{
    TestSupport::TempDir dir;
    dir.WriteFile("MISSING.VSH", "x\n#include \"nowhere.inc\"\n");
    dir.WriteFile("OPEN.VSH", "x\n#include \"never closed\n");
    dir.WriteFile("SELF.VSH", "#include \"SELF.VSH\"\n");
    dir.WriteFile("PING.VSH", "#include \"PONG.VSH\"\n");
    dir.WriteFile("PONG.VSH", "#include \"PING.VSH\"\n");
    for (const char* name : {"NONE.VSH", "MISSING.VSH", "OPEN.VSH", "SELF.VSH", "PING.VSH"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Read(dir / name)) << name;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(messages.empty()) << name;
    }
    testing::internal::CaptureStderr();
    Read(dir / "SELF.VSH");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("deeper than 16"), std::string::npos);
}

TEST(ShaderSource, IncludesNestSixteenDeep)
{
    TestSupport::TempDir dir;
    // L0 includes L1 ... includes L<depth>, which holds "leaf".
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on chains of operator+ here.
    auto name = [](int i) { return std::string("L").append(std::to_string(i)); };
    auto chain = [&](int depth) {
        for (int i = 0; i < depth; ++i)
            dir.WriteFile(name(i), std::string("#include \"").append(name(i + 1)).append("\"\n"));
        dir.WriteFile(name(depth), "leaf\n");
    };
    chain(Shader::K_MAX_INCLUDE_DEPTH);
    Text deepest = Read(dir / "L0");
    ASSERT_TRUE(deepest);
    EXPECT_STREQ(deepest.get(), "leaf");
    chain(Shader::K_MAX_INCLUDE_DEPTH + 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Read(dir / "L0"));
    testing::internal::GetCapturedStderr();
}

} // namespace
