/*
 * Writes two registration record types through the keyed archiver, reads them back and checks both
 * the whole records and the text stored for their fields. RoundTrip encodes a record, decodes it
 * with a registry that knows both classes and gives a null pointer when either half fails, so the
 * tests assert the pointer before they compare. The second test also feeds the decoder a hand-made
 * dictionary, to reach a malformed number and absent keys.
 */
#include <gtest/gtest.h>

#include "fnd/KeyedArchiver.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"

using namespace zelk;

namespace {

// Both halves of a round trip rely on this list when reading, so a further record class passed to
// RoundTrip has to be registered here too.
fnd::ClassRegistry Registry()
{
    fnd::ClassRegistry registry;
    registry.registerClass<RegistrationMessage>();
    registry.registerClass<OptionalRegistrationField>();
    return registry;
}

// The record written to an archive and read back.
template <class Record>
std::shared_ptr<Record> RoundTrip(const std::shared_ptr<Record>& record)
{
    const auto bytes = fnd::KeyedArchiver::archivedData(fnd::Value(fnd::ObjectRef(record)));
    EXPECT_TRUE(bytes.has_value());
    // EXPECT_TRUE notes a failure but does not leave the function, so this return keeps the empty
    // optional from being dereferenced below. ASSERT_TRUE cannot stand in for the pair, because it
    // needs a function returning void.
    if (!bytes)
        return nullptr;
    std::string error;
    const auto value = fnd::KeyedUnarchiver::unarchive(*bytes, Registry(), &error);
    EXPECT_TRUE(value.has_value()) << error;
    return value ? value->asObjectOf<Record>() : nullptr;
}

TEST(RegistrationRecordsTest, BothRecordsReadBackEqualWithTheirNumbersAsDecimalText)
{
    auto message = std::make_shared<RegistrationMessage>();
    // The smallest int is built by subtraction because the literal 2147483648 does not fit an int.
    message->m_messageId = -2147483647 - 1;
    message->m_title = "Welcome";
    message->m_message = "<b>Hello</b> \xc3\xa9";
    message->m_URL = "https://example.com/terms";
    message->m_type = 11;
    auto back = RoundTrip(message);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*message));
    EXPECT_EQ(back->m_messageId, -2147483647 - 1);

    auto field = std::make_shared<OptionalRegistrationField>();
    field->m_fieldId = 7;
    field->m_fieldType = 2;
    field->m_label = "Mobile";
    field->m_textMsg = "We text you a code";
    field->m_position = -3;
    field->m_screenType = 2147483647;
    auto fieldBack = RoundTrip(field);
    ASSERT_TRUE(fieldBack);
    EXPECT_TRUE(fieldBack->isEqual(*field));
    // Changing the source after the trip shows that the copy is separate: it keeps -3 while the
    // source now has 4.
    field->m_position = 4;
    EXPECT_FALSE(fieldBack->isEqual(*field)) << "one field differing makes them differ";

    // The numbers travel as their decimal text under the field names.
    fnd::KeyedEncoder coder;
    message->encodeWithCoder(coder);
    EXPECT_EQ(coder.fields()["m_messageId"], fnd::Value("-2147483648"));
    EXPECT_EQ(coder.fields()["m_type"], fnd::Value("11"));
    EXPECT_EQ(coder.fields()["m_URL"], fnd::Value("https://example.com/terms"));
    fnd::KeyedEncoder fieldCoder;
    fieldBack->encodeWithCoder(fieldCoder);
    EXPECT_EQ(fieldCoder.fields()["m_screenType"], fnd::Value("2147483647"));
    EXPECT_EQ(fieldCoder.fields()["m_label"], fnd::Value("Mobile"));
}

TEST(RegistrationRecordsTest, MissingTextsStayMissingAndAbsentKeysReadAsZero)
{
    auto empty = std::make_shared<OptionalRegistrationField>();
    auto back = RoundTrip(empty);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(*empty));
    EXPECT_TRUE(back->m_label.isNull());

    // The dictionary has no m_type and no m_message key: the number then reads as 0 and the text
    // as null.
    const fnd::Dictionary fields{{"m_messageId", "12abc"}, {"m_title", "t"}};
    RegistrationMessage read;
    ASSERT_TRUE(read.initWithCoder(fnd::KeyedDecoder(fields)));
    EXPECT_EQ(read.m_messageId, 12) << "the integer value of the text";
    EXPECT_EQ(read.m_type, 0);
    EXPECT_EQ(read.m_title, fnd::Value("t"));
    EXPECT_TRUE(read.m_message.isNull());
}

} // namespace
