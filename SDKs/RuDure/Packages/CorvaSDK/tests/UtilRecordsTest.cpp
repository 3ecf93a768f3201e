// The utility component's records and proxy: names, the configuration map held by pointer and
// matched without regard to case, the profanity filter's request, the settings load's outcome,
// and answers that travel the wire form unchanged (a server version far above its limit too).
#include <gtest/gtest.h>

#include <string>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "CorvaTestSupport.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Util;
using UtilRecordsTest = RecordTest;
using UtilHubTest = HubTest;

// Lookups by number need no hub: a bare manager with this one component is enough.
TEST_F(UtilRecordsTest, TheProxyNamesItsCommandsAndErrors)
{
    ComponentManager manager;
    manager.createComponent(UtilComponent::COMPONENT_ID, &UtilComponent::createInstance);
    Component* component = manager.getComponentById(UtilComponent::COMPONENT_ID);
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->getComponentName(), "UtilComponent");
    struct Row {
        uint16_t command;
        const char* name;
    };
    // Numbers without a command, such as 0, 9 and 28, must give an empty string and not null, as
    // EXPECT_STREQ tells the two apart.
    for (const Row row :
         {Row{1, "fetchClientConfig"}, Row{2, "ping"}, Row{7, "preAuth"}, Row{8, "postAuth"}, Row{9, ""},
          Row{13, ""}, Row{15, ""}, Row{19, ""}, Row{20, "filterForProfanity"}, Row{22, "setClientMetrics"},
          Row{26, "setUserOptions"}, Row{27, "suspendUserPing"}, Row{28, ""}, Row{0, ""}})
        EXPECT_STREQ(component->getCommandName(row.command), row.name) << row.command;
    EXPECT_STREQ(component->getNotificationName(1), "");
    struct ErrorRow {
        int32_t error;
        const char* name;
    };
    // The lower 16 bits hold the component id and the upper 16 the error's number: 0x00640009 is
    // error 100 of component 9. 0x0064001C has the same number under component 28, and 0x00650009
    // is number 101, which has no name here; both give an empty string.
    for (const ErrorRow row : {ErrorRow{0x00640009, "UTIL_CONFIG_NOT_FOUND"}, ErrorRow{0x0064001C, ""},
                               ErrorRow{0x00C80009, "UTIL_USS_RECORD_NOT_FOUND"},
                               ErrorRow{0x012E0009, "UTIL_PING_SUSPENDED"}, ErrorRow{0x00650009, ""}})
        EXPECT_STREQ(component->getErrorName(row.error), row.name) << std::hex << row.error;
    // The manager is given only the code; its lower half, 9, matches the component registered
    // above.
    EXPECT_STREQ(manager.getErrorName(0x00990009), "UTIL_TELEMETRY_INVALID_MAC_ADDRESS");
    component->handleNotification(1, nullptr, 0); // ignored
}

TEST_F(UtilHubTest, EveryUserOfTheHubHasTheComponent)
{
    CorvaHub::InitParameters p = parameters();
    // Has to be set before makeHub; the users are then indexes 0 and 1, each with a component
    // manager of its own.
    p.UserCount = 2;
    makeHub(p);
    ASSERT_NE(mpHub, nullptr);
    Component* first = mpHub->getComponentManager(1)->getComponentById(9);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(mpHub->getComponentManager(0)->getComponentById(9), nullptr);
    // The component is already there, so this second call must keep the same object; a replacement
    // would leave earlier pointers such as first dangling.
    UtilComponent::createComponent(mpHub);
    EXPECT_EQ(mpHub->getComponentManager(1)->getComponentById(9), first) << "an id already held stays";
}

TEST_F(UtilRecordsTest, ConfigurationKeysMatchWhateverTheirCase)
{
    FetchConfigResponse config;
    config.getConfig()["PINGPERIOD"].set("30s");
    config.getConfig()["Url"].set("x");
    // The lookups run on a decoded copy, so they also show that the map still ignores case after a
    // trip through the wire form.
    Bytes bytes = encodeRecord(config);
    FetchConfigResponse decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    ASSERT_NE(findConfigValue(decoded, "pingPeriod"), nullptr);
    EXPECT_STREQ(findConfigValue(decoded, "pingPeriod"), "30s");
    EXPECT_STREQ(findConfigValue(decoded, "url"), "x");
    // A key must match in full: "ping" is only the beginning of the stored "PINGPERIOD".
    EXPECT_EQ(findConfigValue(decoded, "ping"), nullptr);
    EXPECT_EQ(findConfigValue(decoded, nullptr), nullptr);

    // The clone's pointer member refers to the clone's own map.
    Tdf* copy = decoded.clone(MEM_GROUP_FRAMEWORK);
    ASSERT_NE(copy, nullptr);
    auto* copied = static_cast<FetchConfigResponse*>(copy);
    // Equal addresses would mean that the clone still used the source's map, and a change to one
    // would show in the other.
    EXPECT_NE(&copied->getConfig(), &decoded.getConfig());
    EXPECT_STREQ(findConfigValue(*copied, "PingPeriod"), "30s");
    EXPECT_EQ(toHex(encodeRecord(*copy)), toHex(bytes));
    // The clone belongs to the caller and is released here.
    destroyTdf(copy);
}

TEST_F(UtilRecordsTest, TheFilterRequestHasOneUnprocessedEntryPerTextInOrder)
{
    UserStringList texts;
    for (const char* text : {"first", "", "third"})
        texts.mTextList.pull_back()->mText.set(text);
    FilterUserTextResponse request;
    // An entry left over from earlier use: the size of 3 below, not 4, shows that filling replaces
    // the list instead of adding to it.
    request.mFilteredTextList.pull_back()->mText.set("stale");
    fillFilterRequest(texts, request);
    // An ASSERT, because the loop below indexes three entries.
    ASSERT_EQ(request.mFilteredTextList.size(), 3u);
    const char* expected[] = {"first", "", "third"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(request.mFilteredTextList[i]->mResult, FILTER_RESULT_UNPROCESSED) << i;
        EXPECT_STREQ(request.mFilteredTextList[i]->mText.c_str(), expected[i]) << i;
    }
}

TEST_F(UtilRecordsTest, ASettingsLoadSetsOrKeepsTheShareUsageChoice)
{
    // One load: the error and setting that came back, the choice held before, and the expected
    // return value and choice after. A null key means that no response is passed at all.
    struct Row {
        int32_t error;
        const char* key;
        const char* data;
        bool before;
        int32_t result;
        bool after;
    };
    // A missing record counts as success and keeps the choice, whichever it was. A SHARE_USAGE
    // value turns it on only when it is exactly "TRUE"; lower-case "true" turns it off. Other
    // errors are returned as they came and leave the choice alone.
    const Row rows[] = {
        {UtilComponent::UTIL_USS_RECORD_NOT_FOUND, nullptr, nullptr, true, 0, true},
        {UtilComponent::UTIL_USS_RECORD_NOT_FOUND, nullptr, nullptr, false, 0, false},
        {0, "SHARE_USAGE", "TRUE", false, 0, true},
        {0, "SHARE_USAGE", "FALSE", true, 0, false},
        {0, "SHARE_USAGE", "true", true, 0, false},
        {0, "OTHER", "TRUE", false, 0, false},
        {UtilComponent::UTIL_USS_DB_ERROR, nullptr, nullptr, true, UtilComponent::UTIL_USS_DB_ERROR, true},
        {static_cast<int32_t>(0x80040000), nullptr, nullptr, false, static_cast<int32_t>(0x80040000), false},
    };
    for (const Row& row : rows) {
        UserSettingsResponse response;
        if (row.key != nullptr) {
            response.mKey.set(row.key);
            response.mData.set(row.data);
        }
        // A copy, because the call changes its argument in place while the row keeps the starting
        // value.
        bool choice = row.before;
        EXPECT_EQ(applyShareUsageLoad(row.error, row.key ? &response : nullptr, choice), row.result)
            << std::hex << row.error;
        EXPECT_EQ(choice, row.after) << std::hex << row.error << " " << (row.data ? row.data : "");
    }
}

TEST_F(UtilRecordsTest, AnswersTravelTheWireFormUnchanged)
{
    PreAuthResponse answer;
    const std::string longVersion(600, 'v');
    answer.mServerVersion.set(longVersion.c_str());
    answer.mInstanceName.set("zarvo-test");
    answer.mUnderageSupported = true;
    answer.mComponentIds.push_back(9);
    // Too large for one byte, so an id cut to 8 bits would fail the comparison below.
    answer.mComponentIds.push_back(30722);
    answer.mConfig.getConfig()["pingPeriod"].set("90s");
    answer.mQosSettings.mNumLatencyProbes = 8;
    Bytes bytes = encodeRecord(answer);
    PreAuthResponse decoded;
    ASSERT_TRUE(decodeInto(bytes, decoded));
    EXPECT_EQ(std::string(decoded.mServerVersion.c_str()), longVersion) << "the record itself cuts nothing";
    EXPECT_STREQ(decoded.mInstanceName.c_str(), "zarvo-test");
    EXPECT_TRUE(decoded.mUnderageSupported);
    // Checked with ASSERT before element 1 is read.
    ASSERT_EQ(decoded.mComponentIds.vectorSize(), 2u);
    EXPECT_EQ(decoded.mComponentIds[1], 30722);
    EXPECT_STREQ(findConfigValue(decoded.mConfig, "PINGPERIOD"), "90s");
    EXPECT_EQ(decoded.mQosSettings.mNumLatencyProbes, 8);

    PostAuthResponse post;
    post.mTelemetryServer.mKey.set("telemetry-key");
    post.mTelemetryServer.mPort = 9946;
    post.mUserOptions.mTelemetryOpt = TELEMETRY_OPT_IN;
    // Needs 37 bits; cut to 32 it would come back as 0x3456789A.
    post.mUserOptions.mUserId = 0x123456789ALL;
    // 5 sets bits 0 and 2 and leaves bit 1 clear, so a mask that lost or shifted a bit would
    // differ.
    post.mPssConfig.mReportTypes.setBits(5);
    Bytes postBytes = encodeRecord(post);
    PostAuthResponse postDecoded;
    ASSERT_TRUE(decodeInto(postBytes, postDecoded));
    EXPECT_STREQ(postDecoded.mTelemetryServer.mKey.c_str(), "telemetry-key");
    EXPECT_EQ(postDecoded.mUserOptions.mUserId, 0x123456789ALL);
    EXPECT_EQ(postDecoded.mPssConfig.mReportTypes.getBits(), 5u);
    Tdf* copy = postDecoded.clone(MEM_GROUP_FRAMEWORK);
    ASSERT_NE(copy, nullptr);
    // Compares the clone of the decoded record with the first encoding, so a member dropped by
    // either decoding or cloning changes the bytes, including members not checked by name above.
    EXPECT_EQ(toHex(encodeRecord(*copy)), toHex(postBytes));
    destroyTdf(copy);
}

TEST_F(UtilRecordsTest, NewRecordsHoldTheirDefaults)
{
    ClientData data;
    EXPECT_EQ(data.mClientType, CLIENT_TYPE_GAMEPLAY_USER);
    EXPECT_FALSE(data.mIitoFlag);
    UserOptions options;
    // A user counts as opted out of telemetry until something sets the option.
    EXPECT_EQ(options.mTelemetryOpt, TELEMETRY_OPT_OUT);
    SuspendUserPingRequest suspend;
    EXPECT_EQ(suspend.mSuspendTime.mMicroseconds, 0);
    PreAuthRequest request;
    // An unregistered record reports id 0 but still knows its short and full class names.
    EXPECT_FALSE(request.isRegisteredTdf());
    EXPECT_EQ(request.getTdfId(), 0u);
    EXPECT_STREQ(request.getClassName(), "PreAuthRequest");
    EXPECT_STREQ(request.getFullClassName(), "Corva::Util::PreAuthRequest");
    EXPECT_EQ(request.mClientInfo.mMacAddress.length(), 0u);
}

} // namespace
} // namespace CorvaTest
