#include <gtest/gtest.h>

#include <string>

#include "JsonDomReference.h"
#include "SessionReplies.h"
#include "fnd/Json.h"
#include "fnd/JsonReader.h"
#include "fnd/KeyedArchiver.h"

namespace {

using fnd::Value;
using namespace std::string_literals;

std::string JsonReaderNested(int levels, const std::string& inner = std::string())
{
    return std::string(size_t(levels), '[') + inner + std::string(size_t(levels), ']');
}

// The reader's answer to the text is the document parser's: the same value, written in the same
// order, or the same refusal with the same reason.
void ExpectReadAsTheDocumentParserReads(fnd::JsonReader& reader, std::string_view text)
{
    std::string error = "left over";
    std::string expectedError = "left over";
    const Value* value = reader.read(text, &error);
    const std::optional<Value> expected = fndtest::ParseJsonThroughDom(text, &expectedError);
    ASSERT_EQ(value != nullptr, expected.has_value()) << text << "\n" << error << "\n" << expectedError;
    if (!expected) {
        EXPECT_EQ(error, expectedError) << text;
        return;
    }
    EXPECT_EQ(*value, *expected) << text;
    EXPECT_EQ(fnd::toJson(*value), fnd::toJson(*expected)) << text;
}

TEST(JsonReader, ReadsTheSessionsRepliesAsTheDocumentParserDoes)
{
    // One reader for all, in turn and then again: each reply reads into the room the others left.
    fnd::JsonReader reader;
    for (int round = 0; round < 2; ++round)
        for (const fndtest::SessionReply& reply : fndtest::K_SESSION_REPLIES) {
            SCOPED_TRACE(reply.what);
            ExpectReadAsTheDocumentParserReads(reader, reply.text);
        }
}

TEST(JsonReader, AnswersEdgeCasesAsTheDocumentParserDoes)
{
    const std::string cases[] = {
        // Numbers at the edges of their kinds.
        "[0, -0, -0.0, 9223372036854775807, 9223372036854775808, -9223372036854775808, -9223372036854775809]",
        "[18446744073709551615, 18446744073709551616, 123456789012345678901234567890, 1.5e300, -1e-400]",
        "[4.9e-324, 2.2250738585072014e-308, 1E5, 1e+5, 1e-5, 0.1, 123.456e-2]",
        "[" + std::string(80, '1') + ".5]",
        "[1e999]",
        "[-1e999]",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[+1]",
        "[1.5e+]",
        "[0x10]",
        // Texts: escapes, pairs, bytes.
        R"(["\" \\ \/ \b \f \n \r \t", "\u00e9\u20AC\ud83d\ude97", "\u0000", "caf)"
        "\xc3\xa9"
        R"("])",
        R"(["\ud83d"])",
        R"(["\ude97"])",
        R"(["\ud83d\u0041"])",
        R"(["\x"])",
        R"(["\u12"])",
        R"(["\u12G4"])",
        "[\"\xff\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xe2\x82\"]",
        "[\"\x7f\"]",
        "[\"a\tb\"]",
        "[\"unended]",
        "\"a long text that is more than fifteen bytes\"",
        // Names: repeated, long, empty.
        R"({"a":1,"b":2,"a":{"c":[3]}})",
        R"({"":0,"a name longer than fifteen bytes":1})",
        R"({"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k3":33,"k11":11})",
        R"({"a" 1})",
        R"({"a":1,})",
        R"({a:1})",
        R"({"a":1 "b":2})",
        "{\"a\":}",
        // The whole text: white space, a byte order mark, trailing text, words.
        " \t\r\n{} \n",
        "\xef\xbb\xbf[1]",
        "\xef\xbb[1]",
        "[1]\xef\xbb\xbf",
        "\xef\xbb\xbf",
        "",
        "   ",
        "true",
        "false",
        "null",
        "tru",
        "nulll",
        "[true false]",
        "{} {}",
        "[1]\0"s,
        "[\"\0\"]"s,
        "\0"s,
        "<?xml version=\"1.0\"?><users></users>",
        "[1,]",
        "[,1]",
        "[[]",
        "[]]",
        "{\"a\":[}]",
        // Nesting at the limit and past it; a too deep value a repeated name replaces is no refusal.
        JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH),
        JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH + 1),
        JsonReaderNested(200, "1"),
        "{\"a\":" + JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH) + ",\"a\":1}",
        "[" + JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH) + ",1,{\"x\":" + JsonReaderNested(3) + "}]",
        // Past the limit and then no JSON: the syntax is what is refused.
        JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH + 1) + "x",
        JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH + 1, "1e999"),
    };
    fnd::JsonReader reader;
    for (const std::string& text : cases)
        ExpectReadAsTheDocumentParserReads(reader, text);
}

TEST(JsonReader, RefusesWhatIsNoJsonWithAReason)
{
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"<?xml version=\"1.0\"?><users></users>", "the text is not JSON"},
        {"", "the text is not JSON"},
        {JsonReaderNested(fnd::K_MAX_ARCHIVE_DEPTH + 1), "JSON nests deeper than 64 levels"},
        {std::string(fnd::K_MAX_JSON_BYTES + 1, ' '), "the JSON text is longer than 16777216 bytes"},
    };
    fnd::JsonReader reader;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(reader.read(c.text, &error), nullptr);
        EXPECT_EQ(error, c.reason);
    }
}

TEST(JsonReader, ReadsNestingOfAnyDepthWithoutRecursing)
{
    // A million levels would overflow the stack of a reader that recursed.
    const std::string deep = JsonReaderNested(1000000);
    fnd::JsonReader reader;
    std::string error;
    EXPECT_EQ(reader.read(deep, &error), nullptr);
    EXPECT_EQ(error, "JSON nests deeper than 64 levels");
    EXPECT_EQ(reader.read(deep.substr(0, deep.size() - 1), &error), nullptr);
    EXPECT_EQ(error, "the text is not JSON");
}

TEST(JsonReader, TheValueTakenOutlivesTheReader)
{
    Value taken;
    {
        fnd::JsonReader reader;
        ASSERT_NE(reader.read(R"({"name":"a text longer than a short one","list":[1,{"a":true}]})"), nullptr);
        taken = reader.take();
        // The reader reads on without touching what it handed over.
        ASSERT_NE(reader.read(R"({"name":"another text, longer than a short one"})"), nullptr);
    }
    EXPECT_EQ(fnd::toJson(taken), R"({"name":"a text longer than a short one","list":[1,{"a":true}]})");
}

TEST(JsonReader, ARefusedTextLeavesTheReaderReadingOn)
{
    fnd::JsonReader reader;
    ASSERT_NE(reader.read(R"({"a":["one text longer than fifteen", {"b":"two"}]})"), nullptr);
    EXPECT_EQ(reader.read(R"({"a":["half read", {"b":)"), nullptr);
    const Value* value = reader.read(R"({"c":["three texts longer than fifteen"]})");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(fnd::toJson(*value), R"({"c":["three texts longer than fifteen"]})");
}

} // namespace
