#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "fnd/KeyedArchiver.h"
#include "zelkcore/RequestBuilder.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"

using namespace zelk;
using zelkTest::SocialHarness;

namespace {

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

    const fnd::Dictionary fields{{"m_messageId", "12abc"}, {"m_title", "t"}};
    RegistrationMessage read;
    ASSERT_TRUE(read.initWithCoder(fnd::KeyedDecoder(fields)));
    EXPECT_EQ(read.m_messageId, 12) << "the integer value of the text";
    EXPECT_EQ(read.m_type, 0);
    EXPECT_EQ(read.m_title, fnd::Value("t"));
    EXPECT_TRUE(read.m_message.isNull());
}

class RegistrationRepliesTest : public testing::Test {
protected:
    RegistrationRepliesTest() : mHarness(SocialServerAddresses(), nullptr, SocialHarness::K_INFO, true)
    {
        mHarness.signIn();
        mReplies.install();
    }
    // The data of the one event the reply raised.
    fnd::Dictionary reply(int state, const std::string& text)
    {
        mHarness.mEvents.clear();
        ResponseRecord response;
        response.state = state;
        response.requestId = 31;
        response.response = text;
        mHarness.mCore.sdk().replies().handle(response);
        mHarness.mCore.mLoop.advance(0.2);
        EXPECT_EQ(mHarness.mEvents.size(), 1u) << text;
        if (mHarness.mEvents.empty() || !mHarness.mEvents.back().data.asDictionary())
            return fnd::Dictionary();
        return *mHarness.mEvents.back().data.asDictionary();
    }

    SocialHarness mHarness;
    ContentReplies mReplies{mHarness.mCore.sdk(), mHarness.service()};
};

TEST_F(RegistrationRepliesTest, OptionalFieldsComeInReplyOrderAndAReplyWithoutThemGivesNone)
{
    const fnd::Dictionary full = reply(
        K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS,
        R"({"resultCode":0,"optionalRegistrationFields":[)"
        R"({"fieldId":"5","fieldType":3,"label":"Gender","textMsg":"Optional","position":2,"screenType":1},)"
        R"({"fieldId":6,"fieldType":4,"label":"Other"}]})");
    EXPECT_EQ(full["resultCode"], fnd::Value("0"));
    const fnd::Array* list = full["optionalRegistrationFieldsData"].asArray();
    ASSERT_TRUE(list && list->size() == 2);
    auto first = (*list)[0].asObjectOf<OptionalRegistrationField>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_fieldId, 5);
    EXPECT_EQ(first->m_fieldType, 3);
    EXPECT_EQ(first->m_label, fnd::Value("Gender"));
    EXPECT_EQ(first->m_textMsg, fnd::Value("Optional"));
    EXPECT_EQ(first->m_position, 2);
    EXPECT_EQ(first->m_screenType, 1);
    auto second = (*list)[1].asObjectOf<OptionalRegistrationField>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_fieldType, 4) << "a kind the screen ignores is still carried";
    EXPECT_TRUE(second->m_textMsg.isNull());

    struct Case {
        const char* reply;
        const char* why;
    };
    const Case cases[] = {
        {R"({"resultCode":0})", "no fields in the reply"},
        {R"({"resultCode":0,"optionalRegistrationFields":"1,2"})", "fields that are no list"},
        {R"({"resultCode":0,"optionalRegistrationFields":[3,"x",null]})", "elements that are no records"},
        {R"({"resultCode":0,"optionalRegistrationFields":[]})", "an empty list"},
    };
    for (const Case& c : cases) {
        const fnd::Dictionary data = reply(K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS, c.reply);
        EXPECT_EQ(data["optionalRegistrationFieldsData"], fnd::Value(fnd::Array())) << c.why;
    }
}

TEST_F(RegistrationRepliesTest, RegistrationMessagesKeepTheirTypesAndIds)
{
    const fnd::Dictionary data =
        reply(K_STATE_GET_REGISTRATION_MESSAGES,
              R"({"resultCode":0,"registrationMessages":[{"messageId":"21","type":"10","message":"Hi",)"
              R"("title":"T","url":"https://example.com"},{"messageId":22,"type":11,"message":"Consent"}]})");
    const fnd::Array* list = data["registrationMessagesData"].asArray();
    ASSERT_TRUE(list && list->size() == 2);
    auto welcome = (*list)[0].asObjectOf<RegistrationMessage>();
    auto consent = (*list)[1].asObjectOf<RegistrationMessage>();
    ASSERT_TRUE(welcome && consent);
    EXPECT_EQ(welcome->m_messageId, 21);
    EXPECT_EQ(welcome->m_type, 10);
    EXPECT_EQ(welcome->m_URL, fnd::Value("https://example.com"));
    EXPECT_EQ(consent->m_type, 11);
    EXPECT_EQ(consent->m_message, fnd::Value("Consent"));
    EXPECT_TRUE(consent->m_URL.isNull());
}

} // namespace
