#pragma once
// What the SDK keeps about the installation, the application and the player, written to the state
// archive ("mtxprods" in Documents) at clean-up and background entry and read back at start; the
// preference files (one file per key in Documents or Caches); the installation's device id and the
// free space that gates all traffic.
//
// The player's password of older versions ("passcode") is never written, and an old archive's
// value is dropped when it is read: no credential is kept in the clear. Every file is written
// atomically with mode 0600 (fnd::FileManager). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fnd/FileManager.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace zelk {

class CoreUserInfo;
class DebugLog;

// An in-app message as the identity queue sees it: an id compared by value, and a way to show it
// with the user information as the delegate that is told when its alert closes.
class QueuedMessage : public fnd::Object {
public:
    virtual fnd::Value messageId() const = 0;
    virtual void show(CoreUserInfo& delegate) = 0;
};

class CoreUserInfo : public fnd::Object {
public:
    CoreUserInfo() = default;
    std::string className() const override { return "CoreUserInfo"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    // Every field copied; containers are new, their items shared records or copied values.
    std::shared_ptr<CoreUserInfo> copy() const;

    // Stores the value's "%@" text as the user id.
    void assignSignedOutVYID(const fnd::Value& uid);
    // Queues the message unless its id was dismissed before or a message with its id is queued.
    void addMessage(const std::shared_ptr<QueuedMessage>& message);
    // Shows the first queued message, with this object as its delegate.
    void showMessages();
    // The delegate call of a closed alert: keep leaves it queued; otherwise it leaves the queue and
    // its id is excluded from then on.
    void messageFinished(const std::shared_ptr<QueuedMessage>& message, bool keep);

    // 0 after every load: the hardware id is asked again after every start; -1 after a failed
    // director request.
    int32_t m_iHWID = 0;
    int32_t m_iAppProdId = 0;
    int32_t m_iAppSellId = 0;
    int32_t m_iDMGId = 0;
    bool m_bMarketOpt = false;
    bool m_bUserRegistered = false;
    std::optional<std::string> m_VYUID;
    std::optional<std::string> m_BundleId;
    std::optional<std::string> m_Email;
    // Held in memory only; never archived.
    std::optional<std::string> m_Password;
    std::optional<std::string> m_DOB;
    std::optional<std::string> m_LangCode;
    std::optional<std::string> m_AppVersion;
    std::optional<std::string> m_DeviceToken;
    std::optional<std::string> m_UserName;
    std::optional<std::string> m_Country;
    // Null until the telemetry store makes them.
    std::optional<fnd::Dictionary> m_TrackingData;
    std::optional<fnd::Dictionary> m_EventsCounter;
    bool m_bAppLoggingDisabled = false;
    bool m_bUserLoggingDisabled = false;
    fnd::Array m_DisabledEvents;
    std::vector<std::shared_ptr<QueuedMessage>> m_Messages;
    fnd::Array m_ExcludedMessageIds;
    std::optional<std::string> m_BriselGameCode;
    std::optional<std::string> m_FacebookAppId;
    std::optional<std::string> m_DeviceId;

protected:
    // The older class does not read "deviceId".
    virtual bool readsDeviceId() const { return true; }
};

// The class name older archives stored the user information under. It only decodes.
class LegacyUserInfo : public CoreUserInfo {
public:
    std::string className() const override { return "VyMTX_UserInfo"; }

protected:
    bool readsDeviceId() const override { return false; }
};

// Registers both user information classes in the registry.
void registerUserInfoClasses(fnd::ClassRegistry& registry);

// One file per key, in Documents or (cache) in Caches. A key that is not a plain file name ("/",
// "..", empty) names no file: loading finds nothing and saving writes nothing.
class Preferences {
public:
    Preferences(const fnd::FileManager& files, const DebugLog& log) : mFiles(files), mLog(log) { }

    // The file's path, or empty for a key that is no plain file name.
    std::string path(const std::string& key, bool cache) const;
    // The whole file, or nothing when there is none.
    std::optional<fnd::Bytes> load(const std::string& key, bool cache) const;
    // Replaces the file; a failure is only logged.
    void save(const fnd::Bytes& data, const std::string& key, bool cache) const;
    void clear(const std::string& key, bool cache) const;
    // Keeps a file that exists but could not be read out of the way of the next save (the file
    // manager's moveAside), and logs where it went.
    void moveAside(const std::string& key, bool cache) const;

    const fnd::FileManager& files() const { return mFiles; }
    const DebugLog& log() const { return mLog; }

private:
    const fnd::FileManager& mFiles;
    const DebugLog& mLog;
};

constexpr const char* K_STATE_ARCHIVE_KEY = "mtxprods";
// The prefix of a device id the SDK makes itself.
constexpr const char* K_DEVICE_ID_PREFIX = "233533342F2D";

// The state archive: an array of the user information and two empty dictionaries.
fnd::Bytes prepareProductsData(const CoreUserInfo& info);
void saveProductsData(const Preferences& preferences, const CoreUserInfo& info);
// The user information the archive holds (an older class's copied into a plain one), or null
// when there is no archive, it cannot be read or its root is no array of three elements headed by
// user information.
std::shared_ptr<CoreUserInfo> loadProductsData(const Preferences& preferences,
                                               const fnd::ClassRegistry& registry);

// The installation's device id: the platform's unique id without "-" unless disabled or absent
// (Linux has none), else the stored one, else a new one made of the prefix and a UUID's 32
// hexadecimal digits, stored in the user information.
std::string getDeviceId(CoreUserInfo& info, bool disableDeviceUdid,
                        const std::optional<std::string>& platformUdid, const DebugLog& log);
// The same written into the text (its room kept).
void writeDeviceId(CoreUserInfo& info, bool disableDeviceUdid, const std::optional<std::string>& platformUdid,
                   const DebugLog& log, std::string& out);

} // namespace zelk
