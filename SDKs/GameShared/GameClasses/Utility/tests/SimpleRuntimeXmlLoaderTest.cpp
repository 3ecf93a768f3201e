// The loader on files: an effect description's tree, unreadable files, and the limits of its
// heap and node arena.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/SimpleRuntimeXmlLoader.h"
#include "TestSupport/TempDir.h"
#include "XmlTreeDump.h"

namespace HgxXml {
namespace {

constexpr int32_t K_HEAP_SIZE = 64 * 1024;
constexpr int32_t K_ARENA_SIZE = 16 * 1024;

class SimpleRuntimeXmlLoaderTest : public testing::Test {
protected:
    SimpleRuntimeXmlLoaderTest() { SetUpHeap(K_HEAP_SIZE, K_ARENA_SIZE); }
    ~SimpleRuntimeXmlLoaderTest() override { mHeap.Destruct(); }

    void SetUpHeap(int32_t heapSize, int32_t arenaSize)
    {
        if (mBlock) {
            mHeap.Destruct();
        }
        mBlock.reset(new unsigned char[size_t(heapSize)]);
        mHeap.Construct(mBlock.get(), heapSize);
        mLoader.Construct();
        ASSERT_TRUE(mLoader.Prepare(&mHeap, arenaSize));
    }

    bool Load(const std::string& text, const char* name = "EFFECTS.XML")
    {
        mDir.WriteFile(name, text);
        return mLoader.LoadXml((mDir / name).c_str());
    }

    std::string Tree() const { return Dump(mLoader.getRoot()); }

    TestSupport::TempDir mDir;
    std::unique_ptr<unsigned char[]> mBlock;
    HgxMemory::HeapMalloc mHeap;
    SimpleRuntimeXmlLoader mLoader;
};

const char* const K_EFFECTS =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- Effects of the default data set -->\n"
    "<effects>\n"
    "  <effect name=\"BasicEffect\" scope='instance'>\n"
    "    <technique name=\"Default\" vertexshader_entrypoint=\"Basic.vsh\"\n"
    "               pixelshader_entrypoint=\"Basic.fsh\"/>\n"
    "    <technique name=\"Textured\" vertexshader_entrypoint=\"BasicTex.vsh\"\n"
    "               pixelshader_entrypoint=\"BasicTex.fsh\"></technique>\n"
    "  </effect>\n"
    "  Character data between tags is skipped.\n"
    "  <effect name=\"DrawModel\">\n"
    "    <technique name=\"Default\" vertexshader_entrypoint=\"Model.vsh\"\n"
    "               pixelshader_entrypoint=\"Model.fsh\" note=\"a &lt;b&gt; &amp; c\"/>\n"
    "  </effect>\n"
    "</effects>\n"
    "<effect name=\"AfterTheRoot\"/>\n";

TEST_F(SimpleRuntimeXmlLoaderTest, ReadsAnEffectDescription)
{
    ASSERT_TRUE(Load(K_EFFECTS));
    const XmlNode* root = mLoader.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->getName(), "effects");
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getNextSibling(), nullptr);
    EXPECT_EQ(root->getFirstAttribute(), nullptr);
    EXPECT_EQ(root->GetAttributeNamed("name"), nullptr);
    EXPECT_EQ(mLoader.getElementCount(), 6);

    const XmlNode* basic = root->getFirstChild();
    ASSERT_NE(basic, nullptr);
    // The registry takes an effect's name from its first attribute.
    EXPECT_STREQ(basic->getFirstAttribute()->getName(), "name");
    EXPECT_STREQ(basic->GetAttributeNamed("name")->getValue(), "BasicEffect");
    EXPECT_STREQ(basic->GetAttributeNamed("scope")->getValue(), "instance");

    const XmlNode* textured = basic->getFirstChild()->getNextSibling();
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->getParent(), basic);
    EXPECT_STREQ(textured->GetAttributeNamed("pixelshader_entrypoint")->getValue(), "BasicTex.fsh");

    EXPECT_EQ(
        Tree(),
        "effects{"
        "effect[name=BasicEffect,scope=instance]{"
        "technique[name=Default,vertexshader_entrypoint=Basic.vsh,pixelshader_entrypoint=Basic.fsh],"
        "technique[name=Textured,vertexshader_entrypoint=BasicTex.vsh,pixelshader_entrypoint=BasicTex.fsh]},"
        "effect[name=DrawModel]{"
        "technique[name=Default,vertexshader_entrypoint=Model.vsh,pixelshader_entrypoint=Model.fsh,"
        "note=a <b> & c]}}");
}

TEST_F(SimpleRuntimeXmlLoaderTest, UnreadableFileGivesAnEmptyTree)
{
    mDir.WriteFile("EMPTY.XML", "");
    std::filesystem::create_directories(mDir.Path() / "FOLDER.XML");
    for (const char* name : {"MISSING.XML", "EMPTY.XML", "FOLDER.XML"}) {
        ASSERT_TRUE(Load("<r/>", "GOOD.XML"));
        ASSERT_NE(mLoader.getRoot(), nullptr);
        // The previous tree is dropped even when the new file cannot be read.
        EXPECT_FALSE(mLoader.LoadXml((mDir / name).c_str())) << name;
        EXPECT_EQ(mLoader.getRoot(), nullptr) << name;
        EXPECT_EQ(mLoader.getElementCount(), 0) << name;
    }
}

// What the caller needs to refuse a damaged file: why a load failed, whether the root was
// closed (a file cut short) and whether there is text around the root (damaged bytes there).
TEST_F(SimpleRuntimeXmlLoaderTest, SaysWhyALoadFailedAndWhetherTheFileIsWhole)
{
    const struct {
        const char* what;
        std::string text;
        bool loaded;
        bool complete;
        bool textOutside;
        const char* error;
    } cases[] = {
        {"whole", "<?xml version=\"1.0\"?>\n<r><a/></r>\n<!-- end -->\n", true, true, false, ""},
        {"one empty element", "<r/>", true, true, false, ""},
        {"cut short", "<r><a x=\"1\"/><b", true, false, false, ""},
        {"cut inside a value", "<r><a x=\"1", true, false, false, ""},
        {"damaged declaration", "?xml version=\"1.0\"?>\n<r/>", true, true, true, ""},
        {"text after the root", "<r></r>\njunk\n", true, true, true, ""},
        {"an element after the root", "<r/><s/>", true, true, true, ""},
        {"empty", "", false, false, false, "is empty"},
        {"stalled", "<r a=\"1\" @/>", false, false, false,
         "reading stopped at byte 9, a character inside a tag"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.text), c.loaded) << c.what;
        EXPECT_EQ(mLoader.isComplete(), c.complete) << c.what;
        EXPECT_EQ(mLoader.hasTextOutsideRoot(), c.textOutside) << c.what;
        EXPECT_NE(std::string(mLoader.getError()).find(c.error), std::string::npos)
            << c.what << ": " << mLoader.getError();
        EXPECT_EQ(*mLoader.getError() == '\0', c.loaded) << c.what;
    }
    EXPECT_FALSE(mLoader.LoadXml((mDir / "MISSING.XML").c_str()));
    EXPECT_STREQ(mLoader.getError(), "cannot be opened: No such file or directory");
}

TEST_F(SimpleRuntimeXmlLoaderTest, TextEndsAtTheFirstNul)
{
    EXPECT_TRUE(Load(std::string("<r><a/>\0<b/></r>", 16)));
    EXPECT_EQ(Tree(), "r{a}");
}

TEST_F(SimpleRuntimeXmlLoaderTest, StoppedParseKeepsTheTreeAndReportsIt)
{
    EXPECT_FALSE(Load("<effects><effect name=\"A\"/><effect name=\"B\" <technique/></effect></effects>"));
    EXPECT_EQ(Tree(), "effects{effect[name=A],effect[name=B]}");
    EXPECT_EQ(mLoader.getElementCount(), 3);
    // The next load starts afresh.
    EXPECT_TRUE(Load("<r x=\"1\"/>"));
    EXPECT_EQ(Tree(), "r[x=1]");
}

TEST_F(SimpleRuntimeXmlLoaderTest, NeedsAHeapAndAnArena)
{
    SimpleRuntimeXmlLoader unprepared;
    unprepared.Construct();
    mDir.WriteFile("R.XML", "<r/>");
    EXPECT_FALSE(unprepared.LoadXml((mDir / "R.XML").c_str()));
    EXPECT_EQ(unprepared.getRoot(), nullptr);

    SimpleRuntimeXmlLoader tooBig;
    tooBig.Construct();
    EXPECT_FALSE(tooBig.Prepare(&mHeap, K_HEAP_SIZE));
    EXPECT_FALSE(tooBig.Prepare(nullptr, 1024));
    EXPECT_FALSE(tooBig.Prepare(&mHeap, 0));
    EXPECT_FALSE(tooBig.LoadXml((mDir / "R.XML").c_str()));
}

// A file that does not fit the heap beside the arena is refused whole; the file's block is given
// back after every load, so loads can go on for ever.
TEST_F(SimpleRuntimeXmlLoaderTest, FileBlockComesFromTheHeapAndGoesBack)
{
    const std::string big = "<r>" + std::string(K_HEAP_SIZE - K_ARENA_SIZE, ' ') + "</r>";
    EXPECT_FALSE(Load(big));
    EXPECT_EQ(mLoader.getRoot(), nullptr);

    // Over half of what the heap has left: a leaked block would make the second load fail.
    const std::string large = "<r>" + std::string((K_HEAP_SIZE - K_ARENA_SIZE) * 3 / 5, ' ') + "<a/></r>";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Load(large)) << i;
        EXPECT_EQ(Tree(), "r{a}");
    }
}

// The arena is reset at each load; a tree that outgrows it keeps the elements that fit.
TEST_F(SimpleRuntimeXmlLoaderTest, TooManyNodesForTheArena)
{
    std::string many = "<r>";
    for (int i = 0; i < 1000; ++i) {
        many += "<e/>";
    }
    many += "</r>";
    const int32_t fit = K_ARENA_SIZE / int32_t((sizeof(XmlNode) + 2 + 15) / 16 * 16);
    for (int load = 0; load < 3; ++load) {
        EXPECT_FALSE(Load(many));
        EXPECT_EQ(mLoader.getElementCount(), fit);
        const XmlNode* root = mLoader.getRoot();
        ASSERT_NE(root, nullptr);
        int32_t children = 0;
        for (const XmlNode* child = root->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            EXPECT_STREQ(child->getName(), "e");
            ++children;
        }
        EXPECT_EQ(children, fit - 1);
    }
    EXPECT_TRUE(Load(K_EFFECTS));
    EXPECT_EQ(mLoader.getElementCount(), 6);
}

// The effect registry's budget: a heap of 204,792 bytes of which 163,840 go to the arena. An
// effect description of 32 KiB must load with room to spare for its tree.
TEST_F(SimpleRuntimeXmlLoaderTest, EffectRegistryBudgetHoldsA32KiBDescription)
{
    SetUpHeap(204792, 163840);
    std::string text = "<effects>\n";
    int32_t effects = 0;
    while (text.size() < 32 * 1024 - 200) {
        text += "  <effect name=\"Effect" + std::to_string(effects++) +
                "\">\n    <technique name=\"Default\" vertexshader_entrypoint=\"Effect.vsh\" "
                "pixelshader_entrypoint=\"Effect.fsh\"/>\n  </effect>\n";
    }
    text += "</effects>\n";
    text.resize(32 * 1024, ' ');
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(mLoader.getElementCount(), 1 + 2 * effects);
}

} // namespace
} // namespace HgxXml
