/*
 * Runs HtmlText::read() over a table of small pages and compares the runs it returns, text and
 * link, with the expected ones. Each row becomes its own named test, so a new case needs just a
 * new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uik/HtmlText.h"

namespace uik {
namespace {

struct HtmlCase {
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte, at which a C string
    // would end.
    std::string html;
    // An empty link marks plain text. Text with no change of link stays in one run, even across
    // tags and line breaks.
    std::vector<HtmlRun> runs;
};

// Some rows differ by a single rule. Two <br> between words give two line breaks, while the
// several block tags between "two" and "after" give one; breaks at either end of the text vanish.
// Markup left open at the end is dropped, but a "<" that starts no tag stays as text. The garbage
// row passes its length, 8, so that the zero byte and the "x" after it are included.
const HtmlCase K_CASES[] = {
    {"Empty", "", {}},
    {"PlainText", "Hello", {{"Hello", ""}}},
    {"WhiteSpaceCollapses", "  a \n\t b  \r\n", {{"a b", ""}}},
    {"Entities",
     "a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&#39; &#x263A;&#X263a; &copy;&nbsp;x",
     {{"a & b <c> \"d\" 'e' \u263A\u263A \u00A9\u00A0x", ""}}},
    {"UnknownEntitiesStayAsWritten",
     "fish & chips &bogus; &#; &#xZZ; &amp",
     {{"fish & chips &bogus; &#; &#xZZ; &amp", ""}}},
    {"NumbersThatAreNoCharacter", "&#0;&#xD800;&#99999999999;", {{"\uFFFD\uFFFD\uFFFD", ""}}},
    {"NestedTags", "<p>One <b>bold <i>and</i> more</b></p><p>Two</p>", {{"One bold and more\nTwo", ""}}},
    {"LineBreaks", "a<br>b<br/>c<BR >", {{"a\nb\nc", ""}}},
    {"BreaksBeforeTheTextAreDropped", "<br><p><br>a<br><br>b", {{"a\n\nb", ""}}},
    {"BlocksBreakOnce", "<div><ul><li>one</li><li>two</li></ul></div>after", {{"one\ntwo\nafter", ""}}},
    {"Links",
     "I agree to the <a href=\"doc://terms\">terms</a> and <A HREF=' doc://privacy?a=1&amp;b=2 '>privacy "
     "policy</a>.",
     {{"I agree to the ", ""},
      {"terms", "doc://terms"},
      {" and ", ""},
      {"privacy policy", "doc://privacy?a=1&b=2"},
      {".", ""}}},
    {"UnquotedHrefAndOtherAttributes", "<a class=x href=doc://a title=\"t>\">A</a>", {{"A", "doc://a"}}},
    {"AnUnclosedLinkLastsToTheEnd", "<a href=x>open to the end", {{"open to the end", "x"}}},
    {"ANewLinkReplacesAnOpenOne",
     "<a href=1>one <a href=2>two</a> none",
     {{"one ", "1"}, {"two", "2"}, {" none", ""}}},
    {"AnAnchorWithoutHrefIsNoLink", "<a name=top>top</a>", {{"top", ""}}},
    {"HiddenContent",
     "<!DOCTYPE html><html><head><title>T</title><style>p{}</style><script>if (a<b) x();</script></head>"
     "<body>Shown<!-- hidden --><?pi x?></body></html>",
     {{"Shown", ""}}},
    {"AnUnclosedScriptHidesTheRest", "a<script>b", {{"a", ""}}},
    {"AnUnclosedTagAtTheEndIsDropped", "text <b class=\"x", {{"text", ""}}},
    {"AnUnclosedTagNameAtTheEndIsDropped", "text <b", {{"text", ""}}},
    {"AnUnclosedCommentHidesTheRest", "a<!-- b", {{"a", ""}}},
    {"LessThanThatStartsNoTag", "1 < 2 and 3 <> 4 </ 5 <3", {{"1 < 2 and 3 <> 4 </ 5 <3", ""}}},
    {"Garbage", std::string("\xff\xfe<\x01>&\0x", 8), {{std::string("\xff\xfe<\x01>&\0x", 8), ""}}},
    {"OnlyMarkup", "<p></p><br><a href=x></a>", {}},
};

class HtmlTextTest : public ::testing::TestWithParam<HtmlCase> { };

TEST_P(HtmlTextTest, ReadsTheTextAndItsLinks)
{
    const std::vector<HtmlRun> runs = HtmlText::read(GetParam().html);
    // Stops the test on a different count, since the loop uses one index for both lists and would
    // run past the shorter one.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        // The index in the message tells which run differs, as a row may expect several.
        EXPECT_EQ(runs[i].text, GetParam().runs[i].text) << "run " << i;
        EXPECT_EQ(runs[i].link, GetParam().runs[i].link) << "run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTextTest, ::testing::ValuesIn(K_CASES),
                         [](const ::testing::TestParamInfo<HtmlCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so the names in the table must keep
                             // to that.
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace uik
