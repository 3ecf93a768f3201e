/*
 * Archives values with fnd::KeyedArchiver, reads them back through fnd::KeyedUnarchiver and a
 * class registry, and checks that the result is equal or the refusal gives its reason. The
 * registry turns class names in the archive into records, so the tests that read records depend on
 * what SetUp registered. Damaged input is made in two ways: by cutting a good archive at each
 * length and by writing the bytes by hand. A final test covers the order and equality rules of
 * fnd::Dictionary, on which the round-trip checks rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestRecords.h"
#include "fnd/Conversions.h"
#include "fnd/KeyedArchiver.h"

namespace {

using fnd::Value;

// One value with many kinds and edge cases in it: the smallest int64_t, negative zero, empty text
// and containers, bytes 0 and 255, and a record both on its own and held by another record. The
// keys are not in alphabetical order, so a reader that sorted them would be noticed.
Value SampleValue()
{
    auto user = std::make_shared<fndTest::CoreUserInfo>();
    user->mUid = "77";
    user->miHwId = -70002;
    user->mTags = Value(fnd::Array{Value("a"), Value(2)});
    auto holder = std::make_shared<fndTest::Holder>();
    holder->mpHeld = user;
    return Value(fnd::Dictionary{
        {"null", Value()},
        {"flags", Value(fnd::Array{Value(true), Value(false)})},
        {"numbers", Value(fnd::Array{Value(std::numeric_limits<int64_t>::min()), Value(-0.0), Value(1e300)})},
        {"text", Value("h\xC3\xA9llo")},
        {"empty", Value("")},
        {"bytes", Value(fnd::Bytes{0, 255, 7})},
        {"date", Value(fnd::Date{1797269244.25})},
        {"nested", Value(fnd::Dictionary{{"z", Value(fnd::Dictionary{})}, {"a", Value(fnd::Array{})}})},
        {"user", Value(user)},
        {"holder", Value(holder)},
    });
}

class KeyedArchiverTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with its own registry, filled
    // before the test body runs.
    void SetUp() override { fndTest::RegisterTestRecords(mRegistry); }
    fnd::ClassRegistry mRegistry;
};

TEST_F(KeyedArchiverTest, NestedValuesAndRecordsComeBackEqualInTheirOrder)
{
    const Value original = SampleValue();
    const auto data = fnd::KeyedArchiver::archivedData(original);
    ASSERT_TRUE(data);
    std::string error;
    const auto back = fnd::KeyedUnarchiver::unarchive(*data, mRegistry, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, original);
    // Insertion order survives, not only the set of keys.
    std::vector<std::string> keys;
    // Dictionary equality ignores order, so the comparison above would pass with shuffled entries;
    // the keys have to be listed to see it.
    for (const auto& entry : *back->asDictionary())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"null", "flags", "numbers", "text", "empty", "bytes", "date",
                                              "nested", "user", "holder"}));
    // In C++ -0.0 == 0.0 holds, so comparing the numbers cannot show a lost sign. signbit can.
    EXPECT_TRUE(std::signbit(*(*(*back->asDictionary())["numbers"].asArray())[1].asDouble()));
    const auto user = (*back->asDictionary())["user"].asObjectOf<fndTest::CoreUserInfo>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->miHwId, -70002);
}

TEST_F(KeyedArchiverTest, EveryCutOfAnArchiveIsRefused)
{
    const auto data = fnd::KeyedArchiver::archivedData(SampleValue());
    ASSERT_TRUE(data);
    // Runs from the empty archive to one byte short of the whole, so cuts inside the header, a
    // length, a text and a record all occur.
    for (size_t size = 0; size < data->size(); ++size) {
        std::string error;
        // A copy of exactly the cut's length, so a read past it is caught by the sanitizer build.
        const fnd::Bytes cut(data->begin(), data->begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(fnd::KeyedUnarchiver::unarchive(cut, mRegistry, &error)) << size;
        EXPECT_NE(error.find("cannot read the archive"), std::string::npos) << size;
    }
}

TEST_F(KeyedArchiverTest, AnOldClassNameLoadsAsTheClassThatReplacedIt)
{
    // An archive written when the record's class had its old name: the same fields under it.
    class OldUserInfo : public fndTest::CoreUserInfo {
    public:
        // The archive takes the class name from this override, as the unknown class error at the
        // end of the test shows.
        std::string className() const override { return "VyMTX_UserInfo"; }
    };
    auto old = std::make_shared<OldUserInfo>();
    old->mUid = "12";
    old->miHwId = 5;
    const auto data = fnd::KeyedArchiver::archivedData(Value(fnd::ObjectRef(old)));
    ASSERT_TRUE(data);
    const auto back = fnd::KeyedUnarchiver::unarchive(*data, mRegistry);
    ASSERT_TRUE(back);
    const auto user = back->asObjectOf<fndTest::CoreUserInfo>();
    ASSERT_TRUE(user);
    // The object read back is a real CoreUserInfo and reports the present name, not the one in the
    // archive.
    EXPECT_EQ(user->className(), "CoreUserInfo");
    EXPECT_EQ(user->mUid, "12");
    EXPECT_EQ(user->miHwId, 5);

    // Without the alias the old name is an unknown class.
    fnd::ClassRegistry bare;
    // The present class is registered here, so the refusal below can only come from the old name.
    bare.registerClass<fndTest::CoreUserInfo>();
    std::string error;
    EXPECT_FALSE(fnd::KeyedUnarchiver::unarchive(*data, bare, &error));
    EXPECT_NE(error.find("unknown class \"VyMTX_UserInfo\""), std::string::npos) << error;
}

TEST_F(KeyedArchiverTest, MalformedArchivesAreRefusedWithTheirReason)
{
    const std::string header("FNDKA\x01\r\n", 8);
    // Puts the valid header before a body, so that reading gets as far as the body's own fault.
    // The bodies are built with explicit lengths because several contain zero bytes, at which a
    // plain literal would end.
    auto bytes = [&](std::string body) {
        const std::string all = header + body;
        return fnd::Bytes(all.begin(), all.end());
    };
    // Each body breaks one rule. In 05 02 C3 the text claims two bytes and has one. In 09 02 01 k
    // 00 01 k 00 a dictionary of two entries names "k" twice, each time with a null value. The
    // array count FF FF FF FF 0F, seven bits to a byte, is 4294967295 with no items behind it, so
    // it has to be refused from the count alone.
    const struct {
        fnd::Bytes data;
        const char* reason;
    } cases[] = {
        {fnd::Bytes{'F', 'N', 'D'}, "wrong header"},
        {bytes(std::string("\x0b", 1)), "unknown value tag 11"},
        {bytes(std::string("\x00\x00", 2)), "bytes follow"},
        {bytes(std::string("\x05", 1)), "cut short"},
        {bytes(std::string("\x05\x02\xC3", 3)), "past the end"},
        {bytes(std::string("\x05\x7f", 2)), "past the end"},
        {bytes(std::string("\x05\x02\xC0\x80", 4)), "not UTF-8"},
        {bytes(std::string("\x08\xff\xff\xff\xff\x0f", 6)), "count runs past the end"},
        {bytes(std::string("\x06\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 11)), "too large"},
        {bytes(std::string("\x09\x02\x01k\x00\x01k\x00", 8)), "a key appears twice"},
        {bytes(std::string("\x0a\x03"
                           "Bad"
                           "\x00",
                           6)),
         "unknown class \"Bad\""},
        {bytes(std::string("\x0a\x06Holder\x00", 9)), "refused its fields"},
        {bytes([] {
             // Seventy arrays, each announcing one item, with nothing inside the innermost. The
             // depth must be checked on the way down: a reader that went on to the end of the
             // bytes would report a cut archive instead.
             std::string deep;
             for (int i = 0; i < 70; ++i)
                 deep += std::string("\x08\x01", 2);
             return deep;
         }()),
         "deeper than 64"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(fnd::KeyedUnarchiver::unarchive(c.data, mRegistry, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(KeyedArchiverTest, WhatCannotBeReadBackIsNotWritten)
{
    // A null inside 65 arrays, one level more than the limit. The writer must refuse it, or it
    // would produce an archive its own reader rejects.
    Value deep;
    for (int i = 0; i < fnd::K_MAX_ARCHIVE_DEPTH + 1; ++i)
        deep = Value(fnd::Array{deep});
    std::string error;
    EXPECT_FALSE(fnd::KeyedArchiver::archivedData(deep, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    EXPECT_FALSE(fnd::KeyedArchiver::archivedData(Value(std::string("\xff")), &error));
    EXPECT_NE(error.find("not UTF-8"), std::string::npos);

    // Exactly 64 arrays pass both ways, so writer and reader agree on where the limit lies.
    Value deepest;
    for (int i = 0; i < fnd::K_MAX_ARCHIVE_DEPTH; ++i)
        deepest = Value(fnd::Array{deepest});
    const auto data = fnd::KeyedArchiver::archivedData(deepest);
    ASSERT_TRUE(data);
    const auto back = fnd::KeyedUnarchiver::unarchive(*data, mRegistry);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, deepest);
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace)
{
    fnd::Dictionary dictionary{{"b", Value(1)}, {"a", Value(2)}, {"c", Value(3)}};
    // Setting an existing key changes the value where it stands. "b" is removed and set again, so
    // it counts as new and goes last, which gives a, c, b.
    dictionary.set("a", Value(20));
    EXPECT_TRUE(dictionary.remove("b"));
    EXPECT_FALSE(dictionary.remove("b"));
    dictionary.set("b", Value(10));
    std::vector<std::string> keys;
    for (const auto& entry : dictionary)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(dictionary["a"], Value(20));
    EXPECT_EQ(dictionary["c"], Value(3));
    // Looking up a missing key gives null and adds nothing: the comparison below still finds three
    // entries.
    EXPECT_TRUE(dictionary["missing"].isNull());
    // Equality as Foundation's: the same entries in any order.
    EXPECT_EQ(dictionary, (fnd::Dictionary{{"b", Value(10)}, {"c", Value(3)}, {"a", Value(20)}}));
    // Values of different kinds are unequal even when the numbers match, which is why the round
    // trips also prove that an integer did not turn into a double.
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value("1") == Value(1));
}

} // namespace
