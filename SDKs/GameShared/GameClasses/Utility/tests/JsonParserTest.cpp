/*
 * Exercises the JSON parser, its tokeniser and the dotted path queries with short literals, large
 * generated texts and sample replies. Many tests go through a fixture whose Parse compares the
 * error flag with the result and, after a failure, checks that the heap got everything back. A
 * tree that was built must go to Release, or to a JsonDom whose Destruct frees it, before the heap
 * is checked again. Other tests make their own heaps, where the size or the tokeniser alone is the
 * subject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "HgxUtility/JsonDom.h"
#include "HgxUtility/JsonNode.h"
#include "HgxUtility/JsonParser.h"
#include "HgxUtility/JsonTokeniser.h"
#include "JsonReplySamples.h"
#include "JsonTestHeap.h"

using namespace HgxJson;
using HgxJsonTest::TestHeap;

namespace {

// 1 << 20 is 1048576 bytes, enough for the largest trees the fixture's tests build.
constexpr size_t kHeapSize = 1 << 20;

// Parses a copy of the text in a block of exactly its length, so that any read past the length
// shows up under AddressSanitizer.
JsonNode* ParseExact(JsonParser& parser, std::u16string_view text)
{
    std::unique_ptr<char16_t[]> copy(new char16_t[text.size() + 1]);
    std::memcpy(copy.get(), text.data(), text.size() * sizeof(char16_t));
    // The copy is freed on return, so later checks of names and strings also show that the tree
    // does not point into the text.
    return parser.Parse(copy.get(), text.size());
}

// GoogleTest makes a new object for each test, so heap use and parser settings do not carry over
// from one test to the next.
class JsonParserTest : public testing::Test {
protected:
    void SetUp() override { mParser.Construct(&mHeap.get()); }

    // Parses and checks that the heap holds exactly the tree afterwards (nothing at all on error).
    JsonNode* Parse(std::u16string_view text)
    {
        JsonNode* node = ParseExact(mParser, text);
        // A null result and the error flag have to agree in both directions.
        EXPECT_EQ(node == nullptr, mParser.getError());
        if (node == nullptr) {
            // Only a failure can be checked here; after a success the tree still occupies the
            // heap, and Release makes the check later.
            EXPECT_TRUE(mHeap.AllGivenBack());
        }
        return node;
    }

    // Expects the heap to be whole afterwards, so no second tree may be alive on it at this point.
    void Release(JsonNode* node)
    {
        JsonNode::Release(node, mHeap.get());
        EXPECT_TRUE(mHeap.AllGivenBack());
    }

    // Declared before the parser, so it is destroyed after it.
    TestHeap mHeap{kHeapSize};
    JsonParser mParser;
};

// A count of zero gives an empty text.
std::u16string Repeat(std::u16string_view piece, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Joins the pieces (appending avoids a false -Wrestrict of g++ 12 on literal + string).
std::u16string Cat(std::initializer_list<std::u16string_view> pieces)
{
    std::u16string text;
    for (std::u16string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// Cuts each unit down to one char, so it keeps ASCII only. That is enough for failure messages and
// for the generated dumps compared below.
std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

// Meant for ASCII such as the digits from std::to_string, where one char makes one unit.
std::u16string Widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

TEST_F(JsonParserTest, ScalarsBecomeTheirNodes)
{
    struct Case {
        const char16_t* text;
        int32_t type;
        double value; // integer, double or bool value
    };
    // The pair 12 and 12.0 shows that the spelling, not the value, decides between integer and
    // double. 007 is read in decimal despite its zeros, and text after the first complete value is
    // not an error.
    const Case cases[] = {
        {u"12", JsonNode::K_TYPE_INT, 12},
        {u"12.0", JsonNode::K_TYPE_DOUBLE, 12},
        {u"1e3", JsonNode::K_TYPE_DOUBLE, 1000},
        {u"-0.5", JsonNode::K_TYPE_DOUBLE, -0.5},
        {u"007", JsonNode::K_TYPE_INT, 7},
        {u"-42", JsonNode::K_TYPE_INT, -42},
        {u"2E+2", JsonNode::K_TYPE_DOUBLE, 200},
        {u" \t\r\n\v\f 5", JsonNode::K_TYPE_INT, 5},
        {u"5 and whatever follows", JsonNode::K_TYPE_INT, 5},
        {u"true", JsonNode::K_TYPE_BOOL, 1},
        {u"false", JsonNode::K_TYPE_BOOL, 0},
        {u"null", JsonNode::K_TYPE_NULL, 0},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the index of the case, which names it in a
        // failure.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        JsonNode* node = Parse(c.text);
        // Asserted rather than expected, since the lines below follow the pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), c.type);
        // The type picks the cast to the matching node class. A null node falls through, having no
        // value to compare.
        if (c.type == JsonNode::K_TYPE_INT) {
            EXPECT_EQ(static_cast<JsonIntNode*>(node)->getValue(), static_cast<int64_t>(c.value));
        } else if (c.type == JsonNode::K_TYPE_DOUBLE) {
            EXPECT_DOUBLE_EQ(static_cast<JsonDoubleNode*>(node)->getValue(), c.value);
        } else if (c.type == JsonNode::K_TYPE_BOOL) {
            EXPECT_EQ(static_cast<JsonBoolNode*>(node)->getValue(), c.value != 0);
        }
        Release(node);
    }
}

TEST_F(JsonParserTest, MalformedTextFailsAndGivesEverythingBack)
{
    // Several of these fail only after memory was taken: the unknown escape sits three containers
    // deep, behind a finished element and two names. They therefore test the clean-up of
    // half-built trees as well as the refusal.
    const std::u16string cases[] = {
        u"",
        u"   ",
        u"True",
        u"nul",
        u"nulL",
        u"+1",
        u".5",
        u"\"abc",
        u"[1,2",
        u"[1,,2]",
        u"[,]",
        u"{\"a\"}",
        u"{\"a\":}",
        u"{\"a\" 1}",
        u"{1:2}",
        u"{\"a\":1,,}",
        u"[\"x\", \"y\" : 1]",
        u"{\"a\":[1,{\"b\":\"\\x\"}]}", // an unknown escape deep inside
        u"\"\\u12\"",
        u"\"\\u12",
        u"\"\\u\"",
        u"\"abc\\",
        u"\"\\u00G0\"",
        u"\"\\",
        u"{\"a\":\"b\", \"c\":[true, false, nulx]}",
        Repeat(u"1", 256), // a number of more than 255 characters
        Cat({u"[", Repeat(u"1", 256), u"]"}),
    };
    for (const std::u16string& text : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&text - cases));
        // The fixture's Parse also checks here that the heap is whole again.
        EXPECT_EQ(Parse(text), nullptr);
        EXPECT_TRUE(mParser.getError());
    }
    // 255 digits still make a number.
    JsonNode* node = Parse(Cat({u"-", Repeat(u"0", 253), u"7"}));
    // The run is a minus, 253 zeros and a 7, and 1 + 253 + 1 = 255 characters, so the sign uses up
    // one place of the limit. It is also far too long for the tokeniser's short integer path.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<JsonIntNode*>(node)->getValue(), -7);
    Release(node);
}

TEST_F(JsonParserTest, StringEscapesAreDecoded)
{
    struct Case {
        const char16_t* text;
        std::u16string decoded;
    };
    // Hex digits count in either case, a surrogate pair stays two units, and a raw line feed
    // inside a string is accepted.
    const Case cases[] = {
        {u"\"\\u00e9\"", u"\u00e9"},
        {u"\"\\u00E9\"", u"\u00e9"},
        {u"\"\\\"\\\\\\/\"", u"\"\\/"},
        {u"\"\\b\\f\\n\\r\\t\"", u"\b\f\n\r\t"},
        {u"\"\\ud83d\\ude00\"", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
        {u"\"\\udc00\"", std::u16string{char16_t(0xDC00)}}, // a lone surrogate stays as it is
        {u"\"line\nfeed\"", u"line\nfeed"},
        {u"\"\u6771\u4eac\"", u"\u6771\u4eac"},
        {u"\"\"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        JsonNode* node = Parse(c.text);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getType(), JsonNode::K_TYPE_STRING);
        EXPECT_EQ(std::u16string(static_cast<JsonStringNode*>(node)->getText()), c.decoded);
        Release(node);
    }
}

TEST_F(JsonParserTest, ObjectsKeepOrderDuplicatesAndAcceptLooseCommas)
{
    // The comma before the second "b" is missing and another trails at the end, yet all three
    // members arrive. Two commas in a row are still refused, as the malformed cases show.
    JsonNode* node = Parse(u"{\"b\":1, \"a\":2 \"b\":3,}");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getType(), JsonNode::K_TYPE_OBJECT);
    auto* object = static_cast<JsonObjectNode*>(node);
    ASSERT_EQ(object->getMemberCount(), 3);
    EXPECT_EQ(std::u16string(object->getMember(0).mpName), u"b");
    EXPECT_EQ(std::u16string(object->getMember(1).mpName), u"a");
    const JsonObjectNode::Member* first = object->GetMemberByName(u"b");
    ASSERT_NE(first, nullptr);
    // Of the two members named b the first is found, so the value is 1 and not 3.
    EXPECT_EQ(static_cast<const JsonIntNode*>(first->mpValue)->getValue(), 1);
    // Lookup respects case, and an empty name does not match just anything.
    EXPECT_EQ(object->GetMemberByName(u"B"), nullptr);
    EXPECT_EQ(object->GetMemberByName(u""), nullptr);
    Release(node);

    node = Parse(u"{}");
    ASSERT_NE(node, nullptr);
    // An empty object is a node with no members, not a null result.
    EXPECT_EQ(static_cast<JsonObjectNode*>(node)->getMemberCount(), 0);
    Release(node);
}

TEST_F(JsonParserTest, ArraysAcceptTrailingAndMissingCommas)
{
    struct Case {
        const char16_t* text;
        int32_t count;
    };
    // Only direct children count: in the nested case the inner array of the second element adds
    // nothing, so the result is 3.
    const Case cases[] = {
        {u"[]", 0}, {u"[1,]", 1}, {u"[1 2 \"x\"]", 3}, {u"[[],[[]],{}]", 3}, {u"[null,true]", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        JsonNode* node = Parse(c.text);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getType(), JsonNode::K_TYPE_ARRAY);
        EXPECT_EQ(static_cast<JsonArrayNode*>(node)->getElementCount(), c.count);
        Release(node);
    }
}

TEST_F(JsonParserTest, EntryLimitIs256PerObjectOrArray)
{
    std::u16string members = u"{";
    for (int i = 0; i < JsonParser::K_MAX_ENTRIES; ++i) {
        // Gives "m0":0, up to "m255":255, with a comma after each. The parser accepts the trailing
        // one, so the text can be closed as it is or take one more member.
        members += Cat({u"\"m", Widen(std::to_string(i)), u"\":", Widen(std::to_string(i)), u","});
    }
    JsonNode* node = Parse(Cat({members, u"}"}));
    ASSERT_NE(node, nullptr);
    auto* object = static_cast<JsonObjectNode*>(node);
    // Written as a number, so a change to K_MAX_ENTRIES makes this fail.
    ASSERT_EQ(object->getMemberCount(), 256);
    EXPECT_EQ(static_cast<const JsonIntNode*>(object->getMember(255).mpValue)->getValue(), 255);
    Release(node);
    // The 257th member fails the whole parse; the first 256 are not returned.
    EXPECT_EQ(Parse(Cat({members, u"\"one too many\":0}"})), nullptr);

    const std::u16string elements = Cat({u"[", Repeat(u"\"e\",", JsonParser::K_MAX_ENTRIES)});
    node = Parse(Cat({elements, u"]"}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<JsonArrayNode*>(node)->getElementCount(), 256);
    Release(node);
    // Here too the comma at the end of elements lets one more value follow, which makes 257.
    EXPECT_EQ(Parse(Cat({elements, u"1]"})), nullptr);

    // A full friends reply is within the limit; one more friend is not.
    node = Parse(HgxJsonSamples::FriendsReply(256));
    ASSERT_NE(node, nullptr);
    Release(node);
    // The limit holds for a nested list as well, and passing it there fails the entire reply.
    EXPECT_EQ(Parse(HgxJsonSamples::FriendsReply(257)), nullptr);
}

// Told to keep the first entries, the parser drops what lies past the limit instead of failing,
// gives its memory back, and still fails on a malformed entry past it.
TEST_F(JsonParserTest, KeepingTheFirstEntriesDropsTheRest)
{
    mParser.setKeepFirstEntries(true);
    std::u16string members = u"{";
    for (int i = 0; i < 300; ++i) {
        // Each value is an array of one number, so a dropped member has nested nodes to give back,
        // not just a name.
        members += Cat({u"\"m", Widen(std::to_string(i)), u"\":[", Widen(std::to_string(i)), u"],"});
    }
    JsonNode* node = Parse(Cat({members, u"}"}));
    ASSERT_NE(node, nullptr);
    auto* object = static_cast<JsonObjectNode*>(node);
    ASSERT_EQ(object->getMemberCount(), 256);
    // Counting starts at m0, so m255 is the 256th member and the last one kept.
    EXPECT_EQ(std::u16string(object->getMember(255).mpName), u"m255");
    EXPECT_EQ(object->GetMemberByName(u"m256"), nullptr);
    // The heap check inside also covers the 300 - 256 = 44 members that were dropped.
    Release(node);

    node = Parse(HgxJsonSamples::FriendsReply(300));
    ASSERT_NE(node, nullptr);
    const JsonObjectNode::Member* friends = static_cast<JsonObjectNode*>(node)->GetMemberByName(u"friends");
    ASSERT_NE(friends, nullptr);
    // The list inside the object is cut to 256 as well, so the setting is not limited to the root.
    EXPECT_EQ(static_cast<const JsonArrayNode*>(friends->mpValue)->getElementCount(), 256);
    Release(node);

    // 260 elements are past the limit of 256, so the parser is already dropping entries when it
    // meets the wrong bracket.
    const std::u16string elements = Cat({u"[", Repeat(u"1,", 260)});
    EXPECT_EQ(Parse(Cat({elements, u"}]"})), nullptr);
    // The last member has no colon and comes after 300 good ones, of which 256 are kept.
    EXPECT_EQ(Parse(Cat({members, u"\"bad\" 1}"})), nullptr);

    // Construct puts the limit back.
    mParser.Construct(&mHeap.get());
    EXPECT_EQ(Parse(HgxJsonSamples::FriendsReply(257)), nullptr);
}

// Entries dropped past the limit give their room back as they go: a long tail of them parses on a
// heap that could not hold them all at once.
TEST(JsonParserHeap, DroppedEntriesGiveTheirRoomBack)
{
    // Of the 5000 entries 256 are kept and 4744 dropped. The two texts cover arrays and objects,
    // and each entry holds a nested array with a string.
    const std::u16string tails[] = {
        Cat({u"[", Repeat(u"[1,2,\"three\"],", 5000), u"]"}),
        Cat({u"{", Repeat(u"\"m\":[1,2,\"three\"],", 5000), u"}"}),
    };
    for (const std::u16string& text : tails) {
        // 96 << 10 is 98304 bytes for the tree; the text itself lies in ordinary memory and does
        // not count.
        TestHeap heap(96 << 10);
        JsonParser parser;
        parser.Construct(&heap.get());
        parser.setKeepFirstEntries(true);
        JsonNode* node = ParseExact(parser, text);
        ASSERT_NE(node, nullptr) << Narrow(text.substr(0, 20));
        // Entry 255 is the last one kept and so borders on the dropped tail. Reading its string
        // shows that giving room back did not take kept data along.
        const JsonNode* last = node->getType() == JsonNode::K_TYPE_ARRAY
                                   ? static_cast<JsonArrayNode*>(node)->getElement(255)
                                   : static_cast<JsonObjectNode*>(node)->getMember(255).mpValue;
        ASSERT_EQ(last->getType(), JsonNode::K_TYPE_ARRAY);
        const JsonNode* three = static_cast<const JsonArrayNode*>(last)->getElement(2);
        EXPECT_EQ(std::u16string(static_cast<const JsonStringNode*>(three)->getText()), u"three");
        JsonNode::Release(node, heap.get());
        EXPECT_TRUE(heap.AllGivenBack());
    }
}

// Writes the tree back as compact JSON, strings as their decoded text.
std::u16string Dump(const JsonNode* node)
{
    // Calls itself for members and elements, so its depth follows the tree's, which the parser
    // limits.
    switch (node->getType()) {
    case JsonNode::K_TYPE_OBJECT: {
        const auto* object = static_cast<const JsonObjectNode*>(node);
        std::u16string out = u"{";
        for (int32_t i = 0; i < object->getMemberCount(); ++i) {
            // The comma goes before each entry but the first, so the output has no trailing comma
            // and can be compared with the input directly.
            out += Cat({i > 0 ? u"," : u"", u"\"", object->getMember(i).mpName, u"\":",
                        Dump(object->getMember(i).mpValue)});
        }
        return out + u"}";
    }
    case JsonNode::K_TYPE_ARRAY: {
        const auto* array = static_cast<const JsonArrayNode*>(node);
        std::u16string out = u"[";
        for (int32_t i = 0; i < array->getElementCount(); ++i) {
            out += Cat({i > 0 ? u"," : u"", Dump(array->getElement(i))});
        }
        return out + u"]";
    }
    case JsonNode::K_TYPE_STRING:
        // Decoded text is not escaped again, so the dump equals the source only for strings
        // without escapes; others need an expected text of their own.
        return Cat({u"\"", static_cast<const JsonStringNode*>(node)->getText(), u"\""});
    case JsonNode::K_TYPE_INT:
        return Widen(std::to_string(static_cast<const JsonIntNode*>(node)->getValue()));
    case JsonNode::K_TYPE_BOOL:
        return static_cast<const JsonBoolNode*>(node)->getValue() ? u"true" : u"false";
    case JsonNode::K_TYPE_NULL:
        return u"null";
    // Doubles end up here as well, so a tree whose doubles matter cannot be checked through Dump.
    default:
        return u"?";
    }
}

// Trees many times larger than their text spread over several heap blocks and keep every value.
TEST_F(JsonParserTest, TreesLargerThanTheirTextKeepEveryValue)
{
    std::u16string numbers = u"[";
    std::u16string members = u"{";
    std::u16string decoded = u"{";
    std::u16string small = u"[";
    for (int i = 0; i < JsonParser::K_MAX_ENTRIES; ++i) {
        const std::u16string n = Widen(std::to_string(i));
        const char16_t* comma = i > 0 ? u"," : u"";
        numbers += Cat({comma, n});
        members += Cat({comma, u"\"k", n, u"\":\"a\\u0041", n, u"\""});
        decoded += Cat({comma, u"\"k", n, u"\":\"aA", n, u"\""});
        // Cycles through an empty string, true, null and -1, so small nodes of four kinds lie next
        // to each other.
        small += Cat({comma, i % 4 == 0 ? u"\"\"" : i % 4 == 1 ? u"true" : i % 4 == 2 ? u"null" : u"-1"});
    }
    const int depth = JsonParser::K_MAX_DEPTH;
    // With depth - 1 brackets around [7] the fourth case sits exactly at the depth limit. The last
    // one holds 40 arrays of 256 values, 10240 in all, while its outer array has only 41 entries
    // and stays within the entry limit.
    const struct {
        std::u16string text;
        std::u16string dump;
    } K_CASES[] = {
        {Cat({numbers, u"]"}), Cat({numbers, u"]"})},
        {Cat({members, u"}"}), Cat({decoded, u"}"})},
        {Cat({small, u"]"}), Cat({small, u"]"})},
        {Cat({Repeat(u"[", depth - 1), u"[7]", Repeat(u"]", depth - 1)}),
         Cat({Repeat(u"[", depth - 1), u"[7]", Repeat(u"]", depth - 1)})},
        {Cat({u"[", Repeat(Cat({small, u"],"}), 40), u"0]"}),
         Cat({u"[", Repeat(Cat({small, u"],"}), 40), u"0]"})},
    };
    for (const auto& c : K_CASES) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - K_CASES));
        JsonNode* node = Parse(c.text);
        ASSERT_NE(node, nullptr);
        // Comparing whole dumps checks order, nesting, names and values at once, and the narrow
        // form is readable when it fails.
        EXPECT_EQ(Narrow(Dump(node)), Narrow(c.dump));
        Release(node);
    }
}

TEST_F(JsonParserTest, NestingDeeperThanTheLimitFails)
{
    // The innermost container counts too: limit arrays are accepted, and so are limit - 1 objects
    // around an empty one.
    const int limit = JsonParser::K_MAX_DEPTH;
    JsonNode* node = Parse(Cat({Repeat(u"[", limit), Repeat(u"]", limit)}));
    ASSERT_NE(node, nullptr);
    Release(node);
    node = Parse(Cat({Repeat(u"{\"a\":", limit - 1), u"{}", Repeat(u"}", limit - 1)}));
    ASSERT_NE(node, nullptr);
    Release(node);

    // One level more fails, for arrays and for objects alike.
    EXPECT_EQ(Parse(Cat({Repeat(u"[", limit + 1), Repeat(u"]", limit + 1)})), nullptr);
    EXPECT_EQ(Parse(Cat({Repeat(u"{\"a\":", limit), u"{}", Repeat(u"}", limit)})), nullptr);
    // Far deeper than any stack could recurse: still a plain parse error.
    EXPECT_EQ(Parse(Repeat(u"[{\"k\":", 100000)), nullptr);
}

TEST(JsonParserHeap, RunningOutOfHeapFailsCleanlyAtEverySize)
{
    const std::u16string text = HgxJsonSamples::kRecommendationsReply;
    bool someFailed = false;
    bool someSucceeded = false;
    // 61 sizes in steps of 256 bytes, so that the heap runs out at different points of the same
    // parse.
    for (size_t size = 1024; size <= 16384; size += 256) {
        SCOPED_TRACE(testing::Message() << "heap of " << size << " bytes");
        TestHeap heap(size);
        JsonParser parser;
        parser.Construct(&heap.get());
        JsonNode* node = ParseExact(parser, text);
        if (node == nullptr) {
            someFailed = true;
            // Running out of memory is reported through the same flag as malformed text.
            EXPECT_TRUE(parser.getError());
        } else {
            someSucceeded = true;
            JsonNode::Release(node, heap.get());
        }
        // Holds after both outcomes: a failed parse has undone its work, and a finished tree has
        // just been released.
        EXPECT_TRUE(heap.AllGivenBack());
    }
    // Both must have happened, or the range of sizes would miss the boundary and the loop would
    // prove little.
    EXPECT_TRUE(someFailed);
    EXPECT_TRUE(someSucceeded);
}

TEST(JsonTokeniser, CountsLinesAndStopsAtTheLength)
{
    TestHeap heap(4096);
    const std::u16string text = u"[1,\n\"two\nlines\",\n3] \"ignored";
    JsonTokeniser tokeniser;
    // The 19 units are 4 up to the first line feed, 11 for the string with its quotes, 2 for the
    // comma and line feed, and 2 for the 3 and its bracket. The unclosed string behind them would
    // be invalid if it were read.
    tokeniser.Construct(&heap.get(), text.data(), 19); // up to and including "]"
    int tokens = 0;
    for (tokeniser.AdvanceToken(); tokeniser.getTokenType() != JsonTokeniser::K_TOKEN_END;
         tokeniser.AdvanceToken()) {
        // Has to leave the loop, because an invalid token does not advance and the end would never
        // come.
        ASSERT_NE(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_INVALID);
        ++tokens;
    }
    // The two brackets, the two commas, the two numbers and the string.
    EXPECT_EQ(tokens, 7);
    // Counting starts at 1 and the text has three line feeds, one of them inside the string.
    EXPECT_EQ(tokeniser.getLineNumber(), 4);
    tokeniser.Destruct();

    // An invalid token leaves the cursor where it stands.
    const std::u16string bad = u"@1";
    // After Destruct the same tokeniser can be set up again on other text.
    tokeniser.Construct(&heap.get(), bad.data(), bad.size());
    tokeniser.AdvanceToken();
    EXPECT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_INVALID);
    // Still stands on the at sign; had the cursor moved, the 1 would now be read as an integer.
    tokeniser.AdvanceToken();
    EXPECT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_INVALID);
    tokeniser.Destruct();
    EXPECT_TRUE(heap.AllGivenBack());
}

// Integers up to the 64-bit limits, numbers whose run goes on past the digits, and strings whose
// quote, escape or line feed falls at every place of a group of eight units.
TEST(JsonTokeniser, NumbersAndStringsReadTheSameAtEveryLengthAndPlace)
{
    TestHeap heap(1 << 16);
    JsonTokeniser tokeniser;
    // Eighteen digits are the most the tokeniser's short path takes; nineteen, the 64-bit limits
    // and the long row of zeros go through the general conversion. The last case leaves the short
    // path at its plus sign.
    const struct {
        const char16_t* text;
        int64_t value;
    } K_INTEGERS[] = {
        {u"123456789012345678", 123456789012345678},
        {u"1234567890123456789", 1234567890123456789},
        {u"9223372036854775807", INT64_MAX},
        {u"-9223372036854775808", INT64_MIN},
        {u"-000000000000000000000042", -42},
        {u"-0", 0},
        {u"12+3", 12},
    };
    for (const auto& c : K_INTEGERS) {
        // A named copy, since the tokeniser only points into the text and needs it until Destruct.
        const std::u16string text = c.text;
        tokeniser.Construct(&heap.get(), text.data(), text.size());
        tokeniser.AdvanceToken();
        EXPECT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_INT) << Narrow(text);
        EXPECT_EQ(tokeniser.getIntValue(), c.value) << Narrow(text);
        tokeniser.AdvanceToken();
        // An end token here shows that the whole run was consumed, including the +3 that added
        // nothing to the value.
        EXPECT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_END) << Narrow(text);
        tokeniser.Destruct();
    }

    // Places 0 to 16 cover two full groups of eight units and the first unit after them.
    for (size_t place = 0; place < 17; ++place) {
        SCOPED_TRACE(testing::Message() << "at " << place);
        // The two fillers add up to 16 units at each place, so only the position of the special
        // character changes, not the length around it.
        const std::u16string before(place, u'a'), after(16 - place, u'b');
        const struct {
            std::u16string text;
            std::u16string value;
        } K_STRINGS[] = {
            {Cat({u"\"", before, u"\n", after, u"\""}), Cat({before, u"\n", after})},
            {Cat({u"\"", before, u"\\\"", after, u"\n\""}), Cat({before, u"\"", after, u"\n"})},
            {Cat({u"\"", before, u"\\u0041", after, u"\""}), Cat({before, u"A", after})},
        };
        for (const auto& c : K_STRINGS) {
            tokeniser.Construct(&heap.get(), c.text.data(), c.text.size());
            tokeniser.AdvanceToken();
            ASSERT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_STRING);
            EXPECT_EQ(std::u16string(tokeniser.getStringValue()), c.value);
            EXPECT_EQ(tokeniser.getLineNumber(), c.value.find(u'\n') != std::u16string::npos ? 2 : 1);
            tokeniser.Destruct();
        }
        // Without its closing quote the string is invalid and takes nothing.
        const std::u16string open = Cat({u"\"", before, u"\n", after});
        tokeniser.Construct(&heap.get(), open.data(), open.size());
        tokeniser.AdvanceToken();
        EXPECT_EQ(tokeniser.getTokenType(), JsonTokeniser::K_TOKEN_INVALID);
        // An invalid token owns no block, so nothing is left for this to free.
        tokeniser.Destruct();
    }
    EXPECT_TRUE(heap.AllGivenBack());
}

TEST_F(JsonParserTest, DomAnswersTypedQueriesByPath)
{
    JsonNode* node = Parse(HgxJsonSamples::kChallengeReply);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getType(), JsonNode::K_TYPE_OBJECT);
    JsonDom dom;
    // The dom takes over the tree: its Destruct below gives the nodes back, so Release must not be
    // called for them as well.
    dom.Construct(static_cast<JsonObjectNode*>(node), &mHeap.get());

    int64_t number = -1;
    EXPECT_TRUE(dom.TryReadIntValue(u"serverTime", number));
    EXPECT_EQ(number, 1357924680);
    const char16_t* text = nullptr;
    EXPECT_TRUE(dom.TryReadStringValue(u"status", text));
    EXPECT_EQ(std::u16string(text), u"ok");

    // Dotted paths walk member objects from the root.
    EXPECT_TRUE(dom.TryReadIntValue(u"challenge.target.score", number));
    EXPECT_EQ(number, 123456);
    EXPECT_TRUE(dom.TryReadStringValue(u"challenge.from.name", text));
    EXPECT_EQ(std::u16string(text), u"Zo\u00eb");
    // Parentheses around a name without dots mean the same as the bare name.
    EXPECT_TRUE(dom.TryReadStringValue(u"(challenge).id", text));
    EXPECT_EQ(std::u16string(text), u"c-77");

    // Wrong types, missing names and refused paths leave the output untouched.
    number = -1;
    EXPECT_FALSE(dom.TryReadIntValue(u"challenge.target.time", number)); // a double
    EXPECT_FALSE(dom.TryReadIntValue(u"status", number));
    EXPECT_FALSE(dom.TryReadIntValue(u"missing", number));
    // A path cannot go on through an array, even if its elements are objects with that name.
    EXPECT_FALSE(dom.TryReadIntValue(u"challenge.to.id", number)); // "to" is an array
    EXPECT_FALSE(dom.TryReadIntValue(u"Status", number));
    EXPECT_EQ(number, -1);
    const JsonNode* value = nullptr;
    EXPECT_TRUE(dom.TryReadValue(u"challenge.to", value));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getType(), JsonNode::K_TYPE_ARRAY);
    EXPECT_FALSE(dom.TryReadValue(u"challenge]", value));
    // The member exists, as the query before found it, but parentheses after a dot are refused.
    EXPECT_FALSE(dom.TryReadValue(u"challenge.(to)", value));
    bool flag = false;
    // An integer is not converted to a bool.
    EXPECT_FALSE(dom.TryReadBoolValue(u"serverTime", flag));

    dom.Destruct();
    // After Destruct there is no root, and queries fail instead of reaching into freed nodes.
    EXPECT_EQ(dom.getRoot(), nullptr);
    EXPECT_FALSE(dom.TryReadValue(u"status", value));
    EXPECT_TRUE(mHeap.AllGivenBack());
}

TEST_F(JsonParserTest, DomReachesNamesHoldingDotsThroughParentheses)
{
    // Without parentheses both branches would be spelled a.b.c. Their values differ, so the flag
    // tells which one was reached.
    JsonNode* node = Parse(u"{\"a.b\":{\"c\":true}, \"a\":{\"b\":{\"c\":false}}}");
    ASSERT_NE(node, nullptr);
    JsonDom dom;
    dom.Construct(static_cast<JsonObjectNode*>(node), &mHeap.get());
    bool flag = false;
    EXPECT_TRUE(dom.TryReadBoolValue(u"(a.b).c", flag));
    EXPECT_TRUE(flag);
    // Splits at both dots and walks a, then b. The flag was true before, so the false below comes
    // from this query.
    EXPECT_TRUE(dom.TryReadBoolValue(u"a.b.c", flag));
    EXPECT_FALSE(flag);
    dom.Destruct();
    EXPECT_TRUE(mHeap.AllGivenBack());
}

TEST_F(JsonParserTest, RepliesParseIntoTheirTrees)
{
    JsonNode* node = Parse(HgxJsonSamples::kRecommendationsReply);
    ASSERT_NE(node, nullptr);
    JsonDom dom;
    dom.Construct(static_cast<JsonObjectNode*>(node), &mHeap.get());
    // Starts as the opposite of the expected answer, so a query that wrote nothing would be
    // noticed.
    bool more = true;
    EXPECT_TRUE(dom.TryReadBoolValue(u"paging.more", more));
    EXPECT_FALSE(more);
    const JsonNode* list = nullptr;
    ASSERT_TRUE(dom.TryReadValue(u"recommendations", list));
    auto* array = static_cast<const JsonArrayNode*>(list);
    ASSERT_EQ(array->getElementCount(), 3);
    // Index 1 is the second entry; its name has a letter outside ASCII, so the comparison uses
    // UTF-16 text.
    auto* second = static_cast<const JsonObjectNode*>(array->getElement(1));
    EXPECT_EQ(std::u16string(
                  static_cast<const JsonStringNode*>(second->GetMemberByName(u"name")->mpValue)->getText()),
              u"Bj\u00f6rn");
    auto* expires = second->GetMemberByName(u"expires")->mpValue;
    // A whole number can still be a double, because the spelling in the text decides the type.
    ASSERT_EQ(expires->getType(), JsonNode::K_TYPE_DOUBLE);
    EXPECT_DOUBLE_EQ(static_cast<const JsonDoubleNode*>(expires)->getValue(), 1.7e9);
    dom.Destruct();
    EXPECT_TRUE(mHeap.AllGivenBack());
}

// The heap's watermark after parsing and releasing replies: the lowest largest free block after
// any of the parse's allocations, as measured with a full walk of the free lists after every one
// (figures of the 64-bit chunk layout and of the tree's block sizes; a second parse on the same
// heap leaves it unchanged).
TEST(JsonParserHeap, RepliesLeaveTheirWatermarks)
{
    // The room used is the same on each heap size: friends_20 gives 393216 - 378352 = 14864 and
    // 8388608 - 8373744 = 14864 bytes. A change in node sizes or block growth shifts these
    // figures.
    const struct {
        const char* mpName;
        std::u16string mText;
        size_t muHeap;
        // A float holds these exactly, since whole numbers up to 16777216 fit without rounding.
        float mfWatermark;
    } K_CASES[] = {
        {"friends_20", HgxJsonSamples::FriendsReply(20), 384 << 10, 378352},
        {"friends_20", HgxJsonSamples::FriendsReply(20), 8 << 20, 8373744},
        {"friends_256", HgxJsonSamples::FriendsReply(256), 384 << 10, 203104},
        {"friends_256", HgxJsonSamples::FriendsReply(256), 1 << 20, 858464},
        {"friends_256", HgxJsonSamples::FriendsReply(256), 8 << 20, 8198496},
        {"recommendations", std::u16string(HgxJsonSamples::kRecommendationsReply), 384 << 10, 390800},
        {"challenge", std::u16string(HgxJsonSamples::kChallengeReply), 1 << 20, 1047056},
    };
    for (const auto& c : K_CASES) {
        TestHeap heap(c.muHeap);
        // The second round must not push the mark lower, which shows that the room released by the
        // first is used again.
        for (int round = 0; round < 2; ++round) {
            JsonParser parser;
            parser.Construct(&heap.get());
            JsonNode* node = ParseExact(parser, c.mText);
            ASSERT_NE(node, nullptr) << c.mpName;
            JsonNode::Release(node, heap.get());
            // Read after the release, yet it still gives the lowest point reached during the
            // parse, not the free size of now.
            EXPECT_EQ(heap.get().getLowestFreeSize(), c.mfWatermark) << c.mpName << " on " << c.muHeap;
        }
        EXPECT_TRUE(heap.AllGivenBack());
    }
}

} // namespace
