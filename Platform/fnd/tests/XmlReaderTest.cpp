/*
 * Holds XmlReader to libxml2's behaviour where the two should agree, and to its own stated reasons
 * where it takes less than XML allows. The comparing tests go through one helper, which parses a
 * text with both readers and compares their descriptions. Each test puts all its texts through a
 * single XmlReader, so they also show that a document or a refusal leaves nothing behind that
 * changes the next read.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SessionReplies.h"
#include "XmlDocReference.h"
#include "fnd/XmlDoc.h"
#include "fnd/XmlReader.h"

namespace {

// Both readers take the text and answer alike, or both refuse it.
void ExpectReadAsLibxml2Does(fnd::XmlReader& reader, std::string_view text)
{
    std::string referenceError;
    const auto document = fnd::XmlDoc::parse(text, &referenceError);
    std::string error;
    const bool read = reader.read(text, &error);
    // The verdicts must match before the descriptions are compared, as a refused text has no
    // document to describe. A failed ASSERT leaves only this helper, so the caller goes on to its
    // next text.
    ASSERT_EQ(read, document.has_value()) << text << "\nreader: " << error << "\nlibxml2: " << referenceError;
    if (read) {
        EXPECT_EQ(fndtest::DescribeXml(reader), fndtest::DescribeXml(*document)) << text;
    }
}

TEST(XmlReader, ReadsTheSessionsRepliesAsLibxml2Does)
{
    fnd::XmlReader reader;
    // Counts the replies that were compared. Without the count, a table whose texts no longer
    // began with an XML declaration would pass with nothing tested.
    int xml = 0;
    for (const fndtest::SessionReply& reply : fndtest::K_SESSION_REPLIES)
        if (reply.text.starts_with("<?xml")) {
            SCOPED_TRACE(reply.what);
            ExpectReadAsLibxml2Does(reader, reply.text);
            ++xml;
        }
    EXPECT_EQ(xml, 3);
    // The last is the avatars reply: the description is of its elements.
    EXPECT_NE(fndtest::DescribeXml(reader).find("element galleryId children 0 text [1]\n"),
              std::string::npos);
}

TEST(XmlReader, AnswersEdgeCasesAsLibxml2Does)
{
    // The first group goes through line ends and white space in text and attributes, character
    // references up to the highest code point, CDATA, comments and multi-byte text. The refused
    // group includes references to zero and to a surrogate, overlong and cut UTF-8, and unfinished
    // tags.
    const char* const cases[] = {
        "<r/>",
        "<r></r>",
        "\xEF\xBB\xBF<r/>",
        "<?xml version=\"1.0\"?><r/>",
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<r/>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><users><user><userId>1</userId></user><user/></users>",
        "<r a=\"1\" b='two' c=\"&lt;&gt;&amp;&quot;&apos;\"/>",
        "<r a=\" x\ty\nz\r\nw\"/>",
        "<r a=\"&#9;&#10;&#13;\"/>",
        "<r>a\r\nb\rc\nd</r>",
        "<r>&#65;&#x42;&#x10FFFF;&#xe9;</r>",
        "<r><![CDATA[<not>&amp;]]> and <![CDATA[]]>text</r>",
        "<r><!-- a comment --><a>x</a><!----><b>y</b></r>",
        "<!-- before --><r/><!-- after -->",
        "<r>  <a> 1 </a>\n  <a>2</a>  </r>",
        "<r><a><a><a>deep</a></a></a></r>",
        "<r>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97</r>",
        "<error code=\"22011\"><message>no</message></error>",
        "<r><x.y-z_1/><_a/></r>",
        "<r a = \"1\"\n b\t=\t'2' ></r >",
        // Refused by both.
        "",
        "   ",
        "<r>",
        "<r></s>",
        "<r/><s/>",
        "text<r/>",
        "<r/>text",
        "<r a=\"1\" a=\"2\"/>",
        "<r a=\"1\"b=\"2\"/>",
        "<r a=1/>",
        "<r a=\"<\"/>",
        "<r>&unknown;</r>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>&#x110000;</r>",
        "<r>&#;</r>",
        "<r>&#12</r>",
        "<r>a]]>b</r>",
        "<r><!-- a -- b --></r>",
        "<r><!-- a ---></r>",
        "<r><![CDATA[open</r>",
        "<r>\x01</r>",
        "<r>\xC3</r>",
        "<r>\xC0\x80</r>",
        "<r>\xED\xA0\x80</r>",
        "<r>\xEF\xBF\xBF</r>",
        "<?xml version=\"1.0\"?><!DOCTYPE r><r/>",
        "<r><![CDATA[<!DOCTYPE r>]]></r>",
        "<1r/>",
        "< r/>",
        "<r",
        "<r a=\"1\"",
    };
    fnd::XmlReader reader;
    for (const char* text : cases) {
        // Names the text in the output when a check inside the helper fails.
        SCOPED_TRACE(text);
        ExpectReadAsLibxml2Does(reader, text);
    }
}

TEST(XmlReader, RefusesWhatItDoesNotTakeWithAReason)
{
    // Several of these are legal XML, such as processing instructions, namespaces and names
    // outside ASCII, so they are checked for the reader's own reason and not against libxml2. The
    // third case shows that a document type declaration is refused even where it is only character
    // data or part of a comment.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"b\">]><r>&a;</r>", "document type declaration"},
        {"<r><!DOCTYPE r></r>", "document type declaration"},
        {"<r><![CDATA[<!DOCTYPE]]><!-- <!DOCTYPE --></r>", "document type declaration"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", "encoding other than UTF-8"},
        {"<?xml version=\"1.1\"?><r/>", "version other than 1.0"},
        {"<?xml encoding=\"UTF-8\"?><r/>", "no version"},
        {"<?pi data?><r/>", "processing instructions"},
        {"<r><?pi?></r>", "processing instructions"},
        {"<a:r xmlns:a=\"u\"/>", "namespaces"},
        {"<r xmlns=\"u\"/>", "namespaces"},
        {"<r a:b=\"1\"/>", "namespaces"},
        {"<caf\xC3\xA9/>", "names outside ASCII"},
        {"<r>&nbsp;</r>", "entity XML does not declare"},
        {"<r></s>", "does not match"},
        {"<r>", "without its end tag"},
        {"", "no root element"},
        {"<r/>x", "text after the root element"},
    };
    fnd::XmlReader reader;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(reader.read(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // After a refusal the reader must hold no document, neither a half-read one nor one from
        // an earlier text.
        EXPECT_FALSE(reader.hasDocument());
    }
    std::string error;
    // One byte over the cap, and nothing but spaces: the reason must be the length and not the
    // missing root element.
    EXPECT_FALSE(reader.read(std::string(fnd::K_MAX_XML_BYTES + 1, ' '), &error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

TEST(XmlReader, RefusesNestingBeyondItsDepthWithoutRecursing)
{
    // Builds well-formed text of the given depth, so that depth alone can be the ground for
    // refusal: nested(2) is <a><a></a></a>.
    const auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "<a>";
        for (size_t i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    fnd::XmlReader reader;
    // The limit itself is still accepted; one level more is refused.
    EXPECT_TRUE(reader.read(nested(fnd::K_MAX_XML_DEPTH)));
    std::string error;
    EXPECT_FALSE(reader.read(nested(fnd::K_MAX_XML_DEPTH + 1), &error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
    // No reason is asked for here: the text is malformed from its second character, and what
    // counts is that a million opening brackets end in an ordinary refusal.
    EXPECT_FALSE(reader.read(std::string(1000000, '<'), &error));
}

TEST(XmlReader, LooksUpAsTheRepliesAsk)
{
    fnd::XmlReader reader;
    // The x between the two userId elements and the other between the users are there for the
    // look-ups by name to step over.
    ASSERT_TRUE(reader.read("<r><users><user><userId>1</userId><x/><userId>9</userId></user>"
                            "<other/><user><userId>2</userId></user></users>"
                            "<user id=\"3\">a<b>b</b>c</user></r>"));
    std::vector<fnd::XmlElement> found;
    reader.elementsNamed("user", found);
    // Elements are found at any depth and in document order: two inside users, then the one
    // directly under the root.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].firstChild("userId")->stringValue(), "1");
    EXPECT_EQ(found[0].firstChild("userId")->nextSibling("userId")->stringValue(), "9");
    // The search by sibling stays under one parent, so it ends here and does not run on to the 2
    // in the next user.
    EXPECT_FALSE(found[0].firstChild("userId")->nextSibling("userId")->nextSibling("userId"));
    EXPECT_EQ(found[1].firstChild("userId")->stringValue(), "2");
    EXPECT_EQ(found[2].attr("id"), "3");
    EXPECT_FALSE(found[2].attr("missing"));
    // The text of an element includes that of its descendants, in order: a, then b from the inner
    // element, then c.
    EXPECT_EQ(found[2].stringValue(), "abc");
    EXPECT_FALSE(found[2].firstChild("userId"));
    // The vector still holds three elements from the call above, and must come back empty: results
    // replace what was there and are not added to it.
    reader.elementsNamed("nothing", found);
    EXPECT_TRUE(found.empty());
    // A refused text leaves the reader reading on.
    EXPECT_FALSE(reader.read("<r>"));
    // The same reader is used right after a refusal, and the look-up must now answer from the new
    // document alone.
    ASSERT_TRUE(reader.read("<error code=\"7\"/>"));
    reader.elementsNamed("error", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].attr("code"), "7");
}

} // namespace
