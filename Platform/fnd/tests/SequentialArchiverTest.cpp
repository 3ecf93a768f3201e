#include <gtest/gtest.h>

#include <limits>

#include "TestRecords.h"
#include "fnd/SequentialArchiver.h"

namespace {

using fnd::Bytes;
using fnd::Value;

// One item of each kind, the integers at both ends of their range.
Bytes SampleArchive()
{
    auto user = std::make_shared<fndTest::CoreUserInfo>();
    user->mUid = "77";
    fnd::SequentialEncoder coder;
    coder.encodeText(std::string("h\xC3\xA9"));
    coder.encodeText(std::nullopt);
    coder.encodeText(std::string());
    coder.encodeInt32(std::numeric_limits<int32_t>::min());
    coder.encodeInt32(std::numeric_limits<int32_t>::max());
    coder.encodeValue(Value(user));
    coder.encodeValue(Value());
    coder.encodeValue(Value(fnd::Date{1.5e9}));
    EXPECT_TRUE(coder.ok()) << coder.error();
    return coder.data();
}

class SequentialArchiverTest : public ::testing::Test {
protected:
    void SetUp() override { fndTest::RegisterTestRecords(mRegistry); }
    fnd::ClassRegistry mRegistry;
};

TEST_F(SequentialArchiverTest, ItemsReadBackInOrder)
{
    const Bytes data = SampleArchive();
    fnd::SequentialDecoder coder(data.data(), data.size(), mRegistry);
    EXPECT_EQ(coder.decodeText(), std::optional<std::string>("h\xC3\xA9"));
    EXPECT_EQ(coder.decodeText(), std::nullopt);
    EXPECT_EQ(coder.decodeText(), std::optional<std::string>(""));
    EXPECT_EQ(coder.decodeInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(coder.decodeInt32(), std::numeric_limits<int32_t>::max());
    auto user = coder.decodeValue().asObjectOf<fndTest::CoreUserInfo>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->mUid, "77");
    EXPECT_TRUE(coder.decodeValue().isNull());
    EXPECT_EQ(coder.decodeValue(), Value(fnd::Date{1.5e9}));
    EXPECT_TRUE(coder.ok()) << coder.error();
    EXPECT_TRUE(coder.atEnd());
}

TEST_F(SequentialArchiverTest, TextsAndIntegersHaveTheirByteLayout)
{
    fnd::SequentialEncoder coder;
    coder.encodeText(std::string("ab"));
    coder.encodeText(std::nullopt);
    coder.encodeInt32(-2);
    coder.encodeValue(Value());
    EXPECT_EQ(coder.data(), (Bytes{1, 2, 0, 0, 0, 'a', 'b', 0, 2, 0xFE, 0xFF, 0xFF, 0xFF, 0}));
}

TEST_F(SequentialArchiverTest, EveryCutIsRefusedWithoutReadingPastTheEnd)
{
    const Bytes data = SampleArchive();
    for (size_t size = 0; size < data.size(); ++size) {
        // A copy of just the cut, so that a read past its end is caught by the sanitizers.
        const Bytes cut(data.begin(), data.begin() + std::ptrdiff_t(size));
        fnd::SequentialDecoder coder(cut.data(), cut.size(), mRegistry);
        coder.decodeText();
        coder.decodeText();
        coder.decodeText();
        coder.decodeInt32();
        coder.decodeInt32();
        coder.decodeValue();
        coder.decodeValue();
        coder.decodeValue();
        EXPECT_FALSE(coder.ok()) << "cut at " << size;
        EXPECT_NE(coder.error().find("cannot read the archive"), std::string::npos) << coder.error();
    }
}

TEST_F(SequentialArchiverTest, DamagedItemsAreRefusedWithAReason)
{
    struct Case {
        const char* name;
        Bytes data;
        const char* reason;
    };
    const Case cases[] = {
        {"an integer where a text is asked for", {2, 1, 0, 0, 0}, "an integer (type 2) where a text"},
        {"an unknown type", {9}, "an unknown type (type 9) where a text"},
        {"a text length past the end", {1, 5, 0, 0, 0, 'a'}, "a length runs past the end"},
        {"a huge text length", {1, 0xFF, 0xFF, 0xFF, 0xFF}, "a length runs past the end"},
        {"text that is not UTF-8", {1, 1, 0, 0, 0, 0xC3}, "not UTF-8"},
    };
    for (const Case& c : cases) {
        fnd::SequentialDecoder coder(c.data.data(), c.data.size(), mRegistry);
        EXPECT_EQ(coder.decodeText(), std::nullopt) << c.name;
        EXPECT_FALSE(coder.ok()) << c.name;
        EXPECT_NE(coder.error().find(c.reason), std::string::npos) << c.name << ": " << coder.error();
    }

    const Bytes nilInteger{0};
    fnd::SequentialDecoder integer(nilInteger.data(), nilInteger.size(), mRegistry);
    EXPECT_EQ(integer.decodeInt32(), 0);
    EXPECT_NE(integer.error().find("nil (type 0) where an integer"), std::string::npos) << integer.error();

    const Bytes badValue{3, 3, 0, 0, 0, 'F', 'N', 'D'};
    fnd::SequentialDecoder value(badValue.data(), badValue.size(), mRegistry);
    EXPECT_TRUE(value.decodeValue().isNull());
    EXPECT_NE(value.error().find("a value is refused"), std::string::npos) << value.error();
}

TEST_F(SequentialArchiverTest, AfterARefusalNothingMoreIsRead)
{
    const Bytes data{2, 7, 0, 0, 0, 1, 1, 0, 0, 0, 'x'};
    fnd::SequentialDecoder coder(data.data(), data.size(), mRegistry);
    EXPECT_EQ(coder.decodeText(), std::nullopt);
    const std::string first = coder.error();
    EXPECT_EQ(coder.decodeInt32(), 0) << "the integer is not read after the refusal";
    EXPECT_EQ(coder.decodeText(), std::nullopt);
    EXPECT_EQ(coder.error(), first) << "the first reason is kept";
}

TEST_F(SequentialArchiverTest, TextThatIsNotUtf8IsNotWritten)
{
    fnd::SequentialEncoder coder;
    coder.encodeText(std::string("\xFF"));
    EXPECT_FALSE(coder.ok());
    EXPECT_NE(coder.error().find("not UTF-8"), std::string::npos) << coder.error();
}

} // namespace
