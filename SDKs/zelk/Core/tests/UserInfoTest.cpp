/*
 * Checks how user information survives being written to disk and read back, how archives in the
 * wrong shape are refused, how device ids are made, where preference files land and how messages
 * queue. The fixture works in its own temporary folder, and its registry must be filled before an
 * archive can be turned back into objects. Tests save through the preferences under the name
 * "mtxprods", then reload a new object and compare it with what went in. Log lines are collected,
 * so a test can also count what was logged.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/TempDir.h"
#include "fnd/FileManager.h"
#include "zelkcore/UserInfo.h"
#include "zelkengine/DebugLog.h"

namespace {

// An older version's user information: the old class name, the password it kept and a device id
// the old class never read back.
class OldUserInfo : public fnd::Object {
public:
    // The name written into the archive. The registry has to resolve it to the current class,
    // since the test expects the reloaded object to call itself CoreUserInfo.
    std::string className() const override { return "VyMTX_UserInfo"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override
    {
        coder.encode("vyuid", "old-uid");
        coder.encode("passcode", "hunter2");
        coder.encode("email", "a@b.c");
        coder.encode("deviceId", "OLDDEVICE");
        coder.encodeIntAsText("hwid", 12);
        coder.encodeIntAsText("appSellId", 123);
    }
};

class TestMessage : public zelk::QueuedMessage {
public:
    explicit TestMessage(int id) : miId(id) { }
    std::string className() const override { return "TestMessage"; }
    // The id is the number as text, so TestMessage(1) has the id "1", and two separate objects
    // made with the same number count as the same message.
    fnd::Value messageId() const override { return fnd::Value(std::to_string(miId)); }
    void show(zelk::CoreUserInfo& delegate) override
    {
        ++miShown;
        mpDelegate = &delegate;
    }
    int miId;
    int miShown = 0;
    zelk::CoreUserInfo* mpDelegate = nullptr;
};

class UserInfoTest : public testing::Test {
protected:
    // Classes are registered here because reload() decodes through mRegistry. The sink appends to
    // mLines, which exists by the time the constructor body runs.
    UserInfoTest()
    {
        zelk::registerUserInfoClasses(mRegistry);
        mLog.setEnabled(true);
        mLog.setSink([this](const std::string& line) { mLines.push_back(line); });
    }

    std::shared_ptr<zelk::CoreUserInfo> reload() { return zelk::loadProductsData(mPreferences, mRegistry); }
    // Gives the raw file bytes for text searches. A missing file gives an empty string, in which
    // any search for a word fails, so a test that expects a word to be absent must also show that
    // the file exists.
    std::string archiveText() const
    {
        auto data = mFiles.contentsAtPath(mPreferences.path("mtxprods", false));
        return data ? std::string(data->begin(), data->end()) : std::string();
    }

    // Declaration order matters: mFiles is built from the folder's path, and mPreferences from
    // mFiles and mLog, so each must come after what it uses.
    TestSupport::TempDir mFolder;
    fnd::FileManager mFiles{fnd::Sandbox(mFolder.Path().string())};
    zelk::DebugLog mLog;
    zelk::Preferences mPreferences{mFiles, mLog};
    fnd::ClassRegistry mRegistry;
    std::vector<std::string> mLines;
};

TEST_F(UserInfoTest, TheStateArchiveKeepsEveryFieldButTheHardwareIdAndThePassword)
{
    // The fields set here get values that differ from an unset one, so a field lost in the archive
    // shows up. m_Country and m_EventsCounter are left alone to check that unset stays unset.
    zelk::CoreUserInfo info;
    info.m_iHWID = 77;
    info.m_iAppProdId = 45;
    info.m_iAppSellId = 123;
    info.m_bUserRegistered = true;
    info.m_VYUID = "uid-9";
    info.m_Password = "secret-pass";
    info.m_LangCode = "fr";
    info.m_TrackingData = fnd::Dictionary{{"20000-1-s", "x"}};
    info.m_bUserLoggingDisabled = true;
    info.m_DisabledEvents = {fnd::Value(3), fnd::Value(4)};
    info.m_ExcludedMessageIds = {fnd::Value("m1")};
    info.m_DeviceId = "DEV";
    zelk::saveProductsData(mPreferences, info);

    struct stat st { };
    ASSERT_EQ(::stat(mPreferences.path("mtxprods", false).c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(archiveText().find("secret-pass"), std::string::npos);
    EXPECT_EQ(archiveText().find("passcode"), std::string::npos);

    auto loaded = reload();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->className(), "CoreUserInfo");
    EXPECT_EQ(loaded->m_iHWID, 0) << "the hardware id is asked again after every start";
    EXPECT_EQ(loaded->m_iAppProdId, 45);
    EXPECT_EQ(loaded->m_iAppSellId, 123);
    EXPECT_TRUE(loaded->m_bUserRegistered);
    EXPECT_EQ(loaded->m_VYUID, "uid-9");
    EXPECT_FALSE(loaded->m_Password);
    EXPECT_EQ(loaded->m_LangCode, "fr");
    EXPECT_FALSE(loaded->m_Country) << "an unset text stays unset";
    ASSERT_TRUE(loaded->m_TrackingData);
    EXPECT_EQ((*loaded->m_TrackingData)["20000-1-s"], fnd::Value("x"));
    EXPECT_FALSE(loaded->m_EventsCounter);
    EXPECT_TRUE(loaded->m_bUserLoggingDisabled);
    EXPECT_EQ(loaded->m_DisabledEvents, info.m_DisabledEvents);
    EXPECT_EQ(loaded->m_ExcludedMessageIds, info.m_ExcludedMessageIds);
    EXPECT_EQ(loaded->m_DeviceId, "DEV");
}

TEST_F(UserInfoTest, AnOlderArchiveLoadsAsPlainUserInformationWithoutItsPasswordOrDeviceId)
{
    // The accepted root is an array of three elements with the user object first.
    fnd::Array root{fnd::Value(fnd::ObjectRef(std::make_shared<OldUserInfo>())), fnd::Dictionary(),
                    fnd::Dictionary()};
    mPreferences.save(*fnd::KeyedArchiver::archivedData(fnd::Value(root)), "mtxprods", false);

    auto loaded = reload();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->className(), "CoreUserInfo");
    EXPECT_EQ(loaded->m_VYUID, "old-uid");
    EXPECT_EQ(loaded->m_iAppSellId, 123);
    EXPECT_EQ(loaded->m_iHWID, 0);
    EXPECT_FALSE(loaded->m_DeviceId) << "the older class never read the device id";
    EXPECT_FALSE(loaded->m_Password) << "an old archive's password is dropped";

    zelk::saveProductsData(mPreferences, *loaded);
    EXPECT_EQ(archiveText().find("hunter2"), std::string::npos) << "the rewritten archive holds no password";
    // Shows that the rewritten file exists and holds the user, which gives the password search
    // above its meaning.
    EXPECT_NE(archiveText().find("old-uid"), std::string::npos);
}

TEST_F(UserInfoTest, ArchivesThatHoldNoUserInformationAreIgnoredAndKeptAside)
{
    // A valid user object, so the cases built from it can only be refused for the shape around it.
    auto user = fnd::Value(fnd::ObjectRef(std::make_shared<zelk::CoreUserInfo>()));
    // Each case pairs a name, printed on failure, with the bytes to store; empty bytes mean that
    // no file is written.
    const std::vector<std::pair<const char*, fnd::Bytes>> cases = {
        {"no file", {}},
        {"two elements", *fnd::KeyedArchiver::archivedData(fnd::Value(fnd::Array{user, fnd::Dictionary()}))},
        {"a dictionary", *fnd::KeyedArchiver::archivedData(fnd::Value(fnd::Dictionary{{"a", user}}))},
        {"no user first", *fnd::KeyedArchiver::archivedData(fnd::Value(fnd::Array{"x", user, user}))},
        {"cut short", [] {
             // A real archive that loses its last three bytes.
             zelk::CoreUserInfo info;
             info.m_VYUID = "u";
             const fnd::Bytes data = zelk::prepareProductsData(info);
             return fnd::Bytes(data.begin(), data.end() - 3);
         }()},
        {"not an archive", fnd::Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    const std::string aside = mPreferences.path("mtxprods", false) + ".unloaded";
    for (const auto& [name, data] : cases) {
        // Starts each case without a stored file, so reload() sees this case's bytes or nothing.
        mPreferences.clear("mtxprods", false);
        if (!data.empty())
            mPreferences.save(data, "mtxprods", false);
        EXPECT_FALSE(reload()) << name;
        // The next save does not destroy what was there.
        EXPECT_EQ(mFiles.contentsAtPath(aside), data.empty() ? std::nullopt : std::optional<fnd::Bytes>(data))
            << name;
        // Otherwise the next case could be compared with this one's copy.
        mFiles.removeItem(aside);
    }
}

TEST_F(UserInfoTest, TheMadeDeviceIdHasThePrefixAndThirtyTwoHexDigitsAndLastsAcrossReloads)
{
    zelk::CoreUserInfo info;
    // With true as the second argument the offered "AB-CD" is not used and an id is made: 12
    // prefix characters plus 32 digits give 44.
    const std::string id = zelk::getDeviceId(info, true, std::string("AB-CD"), mLog);
    ASSERT_EQ(id.size(), 44u);
    EXPECT_EQ(id.substr(0, 12), "233533342F2D");
    EXPECT_EQ(id.substr(12).find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos) << id;
    EXPECT_EQ(zelk::getDeviceId(info, true, std::nullopt, mLog), id);
    // One line after two calls: the second call returned the id kept in info and made no new one.
    EXPECT_EQ(mLines, std::vector<std::string>{"Custom Device Id: " + id});

    zelk::saveProductsData(mPreferences, info);
    auto loaded = reload();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(zelk::getDeviceId(*loaded, true, std::nullopt, mLog), id);

    // Where the platform offers its own id and it is allowed, it wins, without its dashes.
    EXPECT_EQ(zelk::getDeviceId(*loaded, false, std::string("AB-CD"), mLog), "ABCD");
    // Without its dashes "--" is empty, so the made id is used. It also shows that the "ABCD"
    // answer did not replace the stored id.
    EXPECT_EQ(zelk::getDeviceId(*loaded, false, std::string("--"), mLog), id);
    EXPECT_EQ(zelk::getDeviceId(*loaded, false, std::nullopt, mLog), id);

    zelk::CoreUserInfo other;
    EXPECT_NE(zelk::getDeviceId(other, true, std::nullopt, mLog), id) << "each installation makes its own";
}

TEST_F(UserInfoTest, PreferenceFilesLiveInDocumentsOrCachesUnderPlainNamesOnly)
{
    const fnd::Bytes data{'1', '2'};
    mPreferences.save(data, "loggedIn", false);
    // The same key in the other folder is a separate file, so clearing one below must leave the
    // other.
    mPreferences.save(fnd::Bytes{'c'}, "loggedIn", true);
    EXPECT_EQ(mPreferences.load("loggedIn", false), data);
    EXPECT_EQ(mPreferences.load("loggedIn", true), fnd::Bytes{'c'});
    EXPECT_EQ(mPreferences.path("loggedIn", true), mFiles.sandbox().cachesDirectory() + "/loggedIn");
    mPreferences.clear("loggedIn", false);
    EXPECT_FALSE(mPreferences.load("loggedIn", false));
    EXPECT_TRUE(mPreferences.load("loggedIn", true));
    // Clearing a key that has no file must simply do nothing.
    mPreferences.clear("never-written", false);

    // For these keys the path is empty, saving stores nothing that can be loaded, and no error is
    // raised.
    for (const char* key : {"", ".", "..", "../mtxprods", "a/b"}) {
        EXPECT_EQ(mPreferences.path(key, false), "") << key;
        mPreferences.save(data, key, false);
        EXPECT_FALSE(mPreferences.load(key, false)) << key;
    }
    // A "../mtxprods" followed from Documents would land directly in the root and show up in this
    // listing.
    EXPECT_EQ(mFiles.contentsOfDirectory(mFiles.sandbox().root()),
              (std::vector<std::string>{"Documents", "Library"}))
        << "nothing was written outside the two folders";
}

TEST_F(UserInfoTest, MessagesQueueOnceAndDismissedIdsStayOut)
{
    zelk::CoreUserInfo info;
    auto first = std::make_shared<TestMessage>(1);
    auto second = std::make_shared<TestMessage>(2);
    info.showMessages(); // nothing queued: nothing shown
    info.addMessage(first);
    // A different object with an id already queued is not added, hence two messages and not three.
    info.addMessage(std::make_shared<TestMessage>(1));
    info.addMessage(second);
    ASSERT_EQ(info.m_Messages.size(), 2u);

    // Only the message at the front is shown; the second waits until the first has left the queue.
    info.showMessages();
    EXPECT_EQ(first->miShown, 1);
    EXPECT_EQ(first->mpDelegate, &info);
    EXPECT_EQ(second->miShown, 0);

    info.messageFinished(first, true);
    EXPECT_EQ(info.m_Messages.size(), 2u) << "kept";
    // With false the message leaves the queue and its id joins the excluded ones, which addMessage
    // consults next.
    info.messageFinished(first, false);
    ASSERT_EQ(info.m_Messages.size(), 1u);
    EXPECT_EQ(info.m_ExcludedMessageIds, fnd::Array{fnd::Value("1")});
    info.addMessage(std::make_shared<TestMessage>(1));
    EXPECT_EQ(info.m_Messages.size(), 1u) << "a dismissed id does not come back";
    info.showMessages();
    EXPECT_EQ(second->miShown, 1);
}

TEST(CoreUserInfo, TheSignedOutUserIdIsTheValuesText)
{
    zelk::CoreUserInfo info;
    info.assignSignedOutVYID(fnd::Value(int64_t(42)));
    EXPECT_EQ(info.m_VYUID, "42");
    // A null value becomes the text "(null)", not an unset id.
    info.assignSignedOutVYID(fnd::Value());
    EXPECT_EQ(info.m_VYUID, "(null)");
}

} // namespace
