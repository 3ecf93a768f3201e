// The parse on text in memory: the tree shapes of the edge cases, the early stops, and that no
// prefix of a document is read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HgxMemory/LinearMalloc.h"
#include "HgxUtility/XmlNode.h"
#include "XmlParser.h"
#include "XmlTreeDump.h"

namespace HgxXml {
namespace {

// The parse of one text in an exact-size copy, so that reading past its NUL is caught by the
// address sanitizer; the arena lies on a plain block.
class ParseRun {
public:
    // The whole parse runs in the constructor, so the accessors below only hand out finished
    // results. The default arena of 64 KiB is meant to be ample; a test that wants the arena to
    // run out passes its own size.
    explicit ParseRun(const std::string& text, size_t arenaSize = 64 * 1024)
        : mText(new char[text.size() + 1]),
          mArenaBlock(static_cast<unsigned char*>(::operator new(arenaSize, std::align_val_t(16))))
    {
        std::memcpy(mText.get(), text.data(), text.size());
        // The terminator takes the last byte of the block, so a parser that steps over it leaves
        // the allocation at once.
        mText[text.size()] = '\0';
        // The arena has to be set up over its block before Parse receives it. The alignment of 16
        // matches that of the block and the rounding that FullArenaKeepsTheNodesThatFit relies on.
        mArena.Construct();
        mArena.Create(mArenaBlock.get(), arenaSize);
        mArena.SetAlignment(16);
        mStop = mParser.Parse(&mArena, mText.get());
    }

    EXmlParseStop stop() const { return mStop; }
    const XmlParser& parser() const { return mParser; }
    // Dump returns an empty string for a null root, which is how the cases without any element are
    // expressed.
    std::string dump() const { return Dump(mParser.getRoot()); }

private:
    // Members are destroyed in reverse order, so the parser and the arena go before the block and
    // the text they were given. Keep the two buffers declared first.
    std::unique_ptr<char[]> mText;
    struct AlignedDelete {
        // Memory from the aligned operator new must be released through the matching aligned
        // delete; the default deleter of unique_ptr would be undefined behaviour here.
        void operator()(unsigned char* block) const { ::operator delete(block, std::align_val_t(16)); }
    };
    std::unique_ptr<unsigned char, AlignedDelete> mArenaBlock;
    HgxMemory::LinearMalloc mArena;
    XmlParser mParser;
    EXmlParseStop mStop = E_XML_PARSE_STOP_NONE;
};

struct ShapeCase {
    const char* mpWhat;
    std::string mText;
    const char* mpTree;
    // Counts the root too, and is checked apart from the tree, so an element that was counted but
    // never linked would show up.
    int32_t miElements;
};

TEST(XmlParser, TreeShapes)
{
    // Some results need tracing. In "<r><a>1/2</a><b/></r>" the slash of 1/2 closes a, the
    // following end tag then closes r, and b is never read. In "<r><></r>"-like input with empty
    // names, "r{{[=v]}}" is r holding a nameless element that holds another, whose attribute has
    // an empty name and the value v. After a broken attribute list a later slash still closes the
    // element, so b becomes a sibling of a with the missing quote, but a child of a with the
    // unquoted value.
    const std::vector<ShapeCase> cases = {
        {"empty element closes the root at once", "<a/><b/>", "a", 1},
        {"single quotes read like double ones", "<a x='1' y=\"2\" z='say \"hi\"'/>",
         "a[x=1,y=2,z=say \"hi\"]", 1},
        {"one pass of entity replacement", "<a v=\"&amp;lt;\"/>", "a[v=&lt;]", 1},
        {"every known entity", "<a v=\"&lt;&gt;&quot;&apos;&amp;\"/>", "a[v=<>\"'&]", 1},
        {"unknown entity removed", "<a v=\"x&nbsp;y&#65;z\"/>", "a[v=xyz]", 1},
        {"& with no ; after it stays", "<a v=\"a&b &c\"/>", "a[v=a&b &c]", 1},
        {"declarations and comments create nothing",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<!-- <x/> --><r/>", "r", 1},
        {"a > inside a comment ends it", "<!-- a > <b/> --><r/>", "b", 1},
        {"siblings keep file order", "<r><a/><b></b><c/></r>", "r{a,b,c}", 4},
        {"nesting and character data", "<r> text <a>more<b/>text</a> <c x=\"1\"/> </r>", "r{a{b},c[x=1]}", 4},
        {"a name without = is dropped", "<a x y=\"1\" z/>", "a[y=1]", 1},
        {"unquoted value ends the attribute list", "<a x=1 y=\"2\"><b/></a>", "a{b}", 2},
        {"missing closing quote ends the attribute list", "<r><a x=\"1/><b/></r>", "r{a,b}", 3},
        {"blanks inside tags", "< r\t>< a \r\n x = \"1\" / ></ r >", "r{a[x=1]}", 2},
        {"a / in character data closes the element", "<r><a>1/2</a><b/></r>", "r{a}", 2},
        {"Latin-1 letters are name characters", "<caf\xE9 \xE9t\xE9=\"\xE9\"/>", "caf\xE9[\xE9t\xE9=\xE9]",
         1},
        {"digits and _ are name characters", "<a_1 x_2=\"3\"/>", "a_1[x_2=3]", 1},
        {"an empty name is allowed", "<r><>< =\"v\"/></r>", "r{{[=v]}}", 3},
        {"text after the root is not read", "<r/>\n<s/>\n<t/>", "r", 1},
        {"end tag before any element", "</x><a/>", "", 0},
        {"no elements", "plain text", "", 0},
        {"empty text", "", "", 0},
        {"unclosed root keeps its elements", "<r><a x=\"1\"", "r{a[x=1]}", 2},
        {"name cut by the end of the text", "<r><abc", "r", 1},
        {"unterminated comment", "<r><!-- never closed", "r", 1},
        {"unterminated declaration", "<?xml version=\"1.0\"", "", 0},
        {"< at the very end", "<r><", "r", 1},
    };
    for (const ShapeCase& c : cases) {
        ParseRun run(c.mText);
        // Malformed or cut-off text is not a stop reason in these cases: the parse just ends with
        // whatever tree it has.
        EXPECT_EQ(run.stop(), E_XML_PARSE_STOP_NONE) << c.mpWhat;
        EXPECT_EQ(run.dump(), c.mpTree) << c.mpWhat;
        EXPECT_EQ(run.parser().getElementCount(), c.miElements) << c.mpWhat;
    }
}

TEST(XmlParser, LookupIsExactAndFindsTheFirst)
{
    ParseRun run("<a Name=\"1\" name=\"2\" name=\"3\"/>");
    const XmlNode* root = run.parser().getRoot();
    // ASSERT leaves the test here, where EXPECT would go on and dereference a null root.
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetAttributeNamed("name"), nullptr);
    // Both attributes called name are kept in the tree; 2 rather than 3 shows that the earlier one
    // wins.
    EXPECT_STREQ(root->GetAttributeNamed("name")->getValue(), "2");
    EXPECT_STREQ(root->GetAttributeNamed("Name")->getValue(), "1");
    EXPECT_EQ(root->GetAttributeNamed("NAME"), nullptr);
    EXPECT_EQ(root->GetAttributeNamed(""), nullptr);
}

struct StopCase {
    const char* mpWhat;
    std::string mText;
    EXmlParseStop mStop;
    const char* mpKeptTree;
    // Where the offending name, value or character begins.
    size_t muOffset;
};

// Each stop ends the parse at once (a stall would never return) and keeps the elements and
// attributes read before it.
TEST(XmlParser, StopsKeepTheTreeBuiltSoFar)
{
    // The longest accepted name has 99 characters and the longest value 255; one more of either
    // stops the parse.
    const std::string name99(99, 'n');
    const std::string name100(100, 'n');
    const std::string value255(255, 'v');
    const std::string value256(256, 'v');
    // Offsets are bytes counted from 0. In the first case "<r>" fills 0 to 2, x stands at 6, its
    // closing quote at 10, and the stray < at 12. An overlong element name leaves no element
    // behind, whereas my-effect leaves one called my, because the name had already ended at the
    // hyphen.
    const std::vector<StopCase> cases = {
        {"< where an attribute belongs", "<r><a x=\"1\" <b/></r>", E_XML_PARSE_STOP_STALLED, "r{a[x=1]}", 12},
        {"a : inside an attribute name", "<r><a xml:lang=\"en\"/></r>", E_XML_PARSE_STOP_STALLED, "r{a}", 9},
        {"a quote where a name belongs", "<r><a \"x\"/></r>", E_XML_PARSE_STOP_STALLED, "r{a}", 6},
        {"a - inside an element name", "<r><my-effect/></r>", E_XML_PARSE_STOP_STALLED, "r{my}", 6},
        {"element name of 100 characters", "<r><" + name100 + "/></r>", E_XML_PARSE_STOP_NAME_TOO_LONG, "r",
         4},
        {"attribute name of 100 characters", "<r><a " + name100 + "=\"1\"/></r>",
         E_XML_PARSE_STOP_NAME_TOO_LONG, "r{a}", 6},
        {"dropped name of 100 characters", "<r><a x=\"1\" " + name100 + "/></r>",
         E_XML_PARSE_STOP_NAME_TOO_LONG, "r{a[x=1]}", 12},
        {"value of 256 characters", "<r><a x=\"1\" y=\"" + value256 + "\"/></r>",
         E_XML_PARSE_STOP_VALUE_TOO_LONG, "r{a[x=1]}", 15},
    };
    for (const StopCase& c : cases) {
        ParseRun run(c.mText);
        EXPECT_EQ(run.stop(), c.mStop) << c.mpWhat;
        EXPECT_EQ(run.dump(), c.mpKeptTree) << c.mpWhat;
        EXPECT_EQ(run.parser().getStopOffset(), c.muOffset) << c.mpWhat;
    }

    // The limits themselves are allowed; the value limit counts the replaced text.
    std::string entities;
    // Sixty entities are 300 characters in the file but 60 after replacement, so a limit applied
    // to the raw text would fail this part.
    for (int i = 0; i < 60; ++i) {
        entities += "&amp;";
    }
    ParseRun atLimits("<" + name99 + " " + name99 + "=\"" + value255 + "\" e=\"" + entities + "\"/>");
    EXPECT_EQ(atLimits.stop(), E_XML_PARSE_STOP_NONE);
    const XmlNode* root = atLimits.parser().getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), name99);
    ASSERT_NE(root->GetAttributeNamed(name99.c_str()), nullptr);
    EXPECT_EQ(root->GetAttributeNamed(name99.c_str())->getValue(), value255);
    EXPECT_EQ(root->GetAttributeNamed("e")->getValue(), std::string(60, '&'));
}

TEST(XmlParser, FullArenaKeepsTheNodesThatFit)
{
    std::string text = "<r>";
    // Far more elements than the arena below can hold, so the parse must run out midway.
    for (int i = 0; i < 200; ++i) {
        text += "<e x=\"1\"/>";
    }
    text += "</r>";
    // Each element is one 16-byte aligned block (record and name), each attribute another.
    const size_t nodeBlock = (sizeof(XmlNode) + 2 + 15) / 16 * 16;
    // The 4 bytes are "x" and "1" with their terminators. Adding 15 before the division rounds up
    // to a multiple of 16, for example 34 to 48. Longer names or values in the text need these
    // sums changed too.
    const size_t attributeBlock = (sizeof(XmlAttribute) + 4 + 15) / 16 * 16;
    // Room for the root, ten complete children and one bare element, with nothing left over, so
    // the attribute of the eleventh child is the first allocation to fail.
    const size_t arenaSize = nodeBlock + 10 * (nodeBlock + attributeBlock) + nodeBlock;
    ParseRun run(text, arenaSize);
    EXPECT_EQ(run.stop(), E_XML_PARSE_STOP_ARENA_FULL);
    // The root, ten children with their attribute, and an eleventh child without it.
    EXPECT_EQ(run.parser().getElementCount(), 12);
    std::string expected = "r{";
    for (int i = 0; i < 10; ++i) {
        expected += "e[x=1],";
    }
    expected += "e}";
    EXPECT_EQ(run.dump(), expected);
}

TEST(XmlParser, NoPrefixIsReadPastItsEnd)
{
    const std::string document =
        "<?xml version=\"1.0\"?><!-- effects --><effects>\n"
        "  <effect name='A&amp;B' x = \"1\">text<technique name=\"T\" a=\"&lt;\"/></effect>\n"
        "  < effect name=\"C\" / >\n"
        "</effects>";
    // Runs from the empty text up to and including the full document, each prefix in its own
    // allocation that ends right at the cut.
    for (size_t length = 0; length <= document.size(); ++length) {
        ParseRun run(document.substr(0, length));
        EXPECT_EQ(run.stop(), E_XML_PARSE_STOP_NONE) << length;
    }
    // Only the complete document has its tree compared; for the shorter prefixes the loop checks
    // just the stop reason.
    EXPECT_EQ(ParseRun(document).dump(),
              "effects{effect[name=A&B,x=1]{technique[name=T,a=<]},effect[name=C]}");
}

} // namespace
} // namespace HgxXml
