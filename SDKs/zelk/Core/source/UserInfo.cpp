#include "zelkcore/UserInfo.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "zelkengine/DebugLog.h"

namespace zelk {

namespace {

void encodeText(fnd::KeyedEncoder& coder, const char* key, const std::optional<std::string>& text)
{
    coder.encodeText(key, text);
}

std::optional<std::string> decodeText(const fnd::KeyedDecoder& coder, const char* key)
{
    return coder.decodeOptionalString(key);
}

std::optional<fnd::Dictionary> decodeDictionary(const fnd::KeyedDecoder& coder, const char* key)
{
    const fnd::Dictionary* dictionary = coder.decode(key).asDictionary();
    return dictionary ? std::optional<fnd::Dictionary>(*dictionary) : std::nullopt;
}

fnd::Array decodeArray(const fnd::KeyedDecoder& coder, const char* key)
{
    const fnd::Array* array = coder.decode(key).asArray();
    return array ? *array : fnd::Array();
}

bool containsValue(const fnd::Array& values, const fnd::Value& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void CoreUserInfo::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("hwid", m_iHWID);
    coder.encodeIntAsText("appProdId", m_iAppProdId);
    coder.encodeIntAsText("appSellId", m_iAppSellId);
    coder.encodeIntAsText("dmgId", m_iDMGId);
    coder.encodeIntAsText("marketOpt", m_bMarketOpt);
    coder.encodeIntAsText("registered", m_bUserRegistered);
    encodeText(coder, "vyuid", m_VYUID);
    encodeText(coder, "bundle_Id", m_BundleId);
    encodeText(coder, "email", m_Email);
    // The password is never written.
    encodeText(coder, "dob", m_DOB);
    encodeText(coder, "langCode", m_LangCode);
    encodeText(coder, "appVersion", m_AppVersion);
    encodeText(coder, "devToken", m_DeviceToken);
    encodeText(coder, "username", m_UserName);
    encodeText(coder, "country", m_Country);
    if (m_TrackingData)
        coder.encode("trackingData", *m_TrackingData);
    if (m_EventsCounter)
        coder.encode("eventsCounter", *m_EventsCounter);
    coder.encodeIntAsText("appLoggingDisabled", m_bAppLoggingDisabled);
    coder.encodeIntAsText("userLoggingDisabled", m_bUserLoggingDisabled);
    coder.encode("disabledEvents", m_DisabledEvents);
    fnd::Array messages;
    for (const auto& message : m_Messages)
        messages.emplace_back(fnd::ObjectRef(message));
    coder.encode("messages", std::move(messages));
    coder.encode("excludedMessages", m_ExcludedMessageIds);
    encodeText(coder, "briselGamecode", m_BriselGameCode);
    encodeText(coder, "facebookAppId", m_FacebookAppId);
    encodeText(coder, "deviceId", m_DeviceId);
}

bool CoreUserInfo::initWithCoder(const fnd::KeyedDecoder& coder)
{
    // Whatever the archive holds, the hardware id is asked again after every start.
    m_iHWID = 0;
    m_iAppProdId = coder.decodeInt("appProdId");
    m_iAppSellId = coder.decodeInt("appSellId");
    m_iDMGId = coder.decodeInt("dmgId");
    m_bMarketOpt = coder.decodeBool("marketOpt");
    m_bUserRegistered = coder.decodeBool("registered");
    m_VYUID = decodeText(coder, "vyuid");
    m_BundleId = decodeText(coder, "bundle_Id");
    m_Email = decodeText(coder, "email");
    // An older archive's password ("passcode") is dropped: it is not kept, and the next save
    // writes the archive without it.
    m_Password.reset();
    m_DOB = decodeText(coder, "dob");
    m_LangCode = decodeText(coder, "langCode");
    m_AppVersion = decodeText(coder, "appVersion");
    m_DeviceToken = decodeText(coder, "devToken");
    m_UserName = decodeText(coder, "username");
    m_Country = decodeText(coder, "country");
    m_TrackingData = decodeDictionary(coder, "trackingData");
    m_EventsCounter = decodeDictionary(coder, "eventsCounter");
    m_bAppLoggingDisabled = coder.decodeBool("appLoggingDisabled");
    m_bUserLoggingDisabled = coder.decodeBool("userLoggingDisabled");
    m_DisabledEvents = decodeArray(coder, "disabledEvents");
    m_Messages.clear();
    for (const fnd::Value& item : decodeArray(coder, "messages"))
        if (auto message = item.asObjectOf<QueuedMessage>())
            m_Messages.push_back(std::move(message));
    m_ExcludedMessageIds = decodeArray(coder, "excludedMessages");
    m_BriselGameCode = decodeText(coder, "briselGamecode");
    m_FacebookAppId = decodeText(coder, "facebookAppId");
    m_DeviceId = readsDeviceId() ? decodeText(coder, "deviceId") : std::nullopt;
    return true;
}

std::shared_ptr<CoreUserInfo> CoreUserInfo::copy() const
{
    auto result = std::make_shared<CoreUserInfo>();
    // The base's fields only: a copy of an older class's record is a plain one.
    static_cast<CoreUserInfo&>(*result) = static_cast<const CoreUserInfo&>(*this);
    return result;
}

void CoreUserInfo::assignSignedOutVYID(const fnd::Value& uid)
{
    m_VYUID = fnd::describe(uid);
}

void CoreUserInfo::addMessage(const std::shared_ptr<QueuedMessage>& message)
{
    if (!message)
        return;
    const fnd::Value id = message->messageId();
    if (containsValue(m_ExcludedMessageIds, id))
        return;
    for (const auto& queued : m_Messages)
        if (queued->messageId() == id)
            return;
    m_Messages.push_back(message);
}

void CoreUserInfo::showMessages()
{
    if (!m_Messages.empty())
        m_Messages.front()->show(*this);
}

void CoreUserInfo::messageFinished(const std::shared_ptr<QueuedMessage>& message, bool keep)
{
    if (keep || !message)
        return;
    m_Messages.erase(std::remove(m_Messages.begin(), m_Messages.end(), message), m_Messages.end());
    m_ExcludedMessageIds.push_back(message->messageId());
}

void registerUserInfoClasses(fnd::ClassRegistry& registry)
{
    registry.registerClass<CoreUserInfo>();
    registry.registerClass<LegacyUserInfo>();
}

std::string Preferences::path(const std::string& key, bool cache) const
{
    // A key names one file in the folder and nothing else.
    if (key.empty() || key == "." || key == ".." || key.find('/') != std::string::npos ||
        key.find('\0') != std::string::npos)
        return {};
    const fnd::Sandbox& sandbox = mFiles.sandbox();
    return (cache ? sandbox.cachesDirectory() : sandbox.documentsDirectory()) + "/" + key;
}

std::optional<fnd::Bytes> Preferences::load(const std::string& key, bool cache) const
{
    const std::string file = path(key, cache);
    if (file.empty())
        return std::nullopt;
    mLog.print("Data Loaded -- Key: " + key);
    if (!mFiles.fileExists(file))
        return std::nullopt;
    return mFiles.contentsAtPath(file);
}

void Preferences::save(const fnd::Bytes& data, const std::string& key, bool cache) const
{
    const std::string file = path(key, cache);
    if (!file.empty() && mFiles.writeAtomically(file, data))
        mLog.print("Data Saved -- Key: " + key);
    else
        mLog.print("Data Saving Error -- Key: " + key);
}

void Preferences::moveAside(const std::string& key, bool cache) const
{
    const std::string file = path(key, cache);
    if (file.empty() || !mFiles.fileExists(file))
        return;
    std::string moved, error;
    if (mFiles.moveAside(file, &moved, &error))
        mLog.warn("Data Unreadable -- Key: " + key + " kept as " + moved);
    else
        mLog.warn("Data Unreadable -- Key: " + key + ": " + error);
}

void Preferences::clear(const std::string& key, bool cache) const
{
    const std::string file = path(key, cache);
    if (!file.empty() && mFiles.fileExists(file))
        mFiles.removeItem(file);
}

fnd::Bytes prepareProductsData(const CoreUserInfo& info)
{
    // The archive holds its own copy, so later changes of the live record do not reach it.
    fnd::Array root{fnd::Value(fnd::ObjectRef(info.copy())), fnd::Dictionary(), fnd::Dictionary()};
    return fnd::KeyedArchiver::archivedData(fnd::Value(std::move(root))).value_or(fnd::Bytes());
}

void saveProductsData(const Preferences& preferences, const CoreUserInfo& info)
{
    const fnd::Bytes data = prepareProductsData(info);
    if (!data.empty())
        preferences.save(data, K_STATE_ARCHIVE_KEY, false);
}

std::shared_ptr<CoreUserInfo> loadProductsData(const Preferences& preferences,
                                               const fnd::ClassRegistry& registry)
{
    const std::optional<fnd::Bytes> data = preferences.load(K_STATE_ARCHIVE_KEY, false);
    if (!data || data->empty())
        return nullptr;
    // An archive that holds no user information is kept aside: the start saves a fresh one next.
    const auto refuse = [&preferences] {
        preferences.moveAside(K_STATE_ARCHIVE_KEY, false);
        return nullptr;
    };
    std::string error;
    const std::optional<fnd::Value> root = fnd::KeyedUnarchiver::unarchive(*data, registry, &error);
    if (!root) {
        // The reason holds no content.
        preferences.log().print("Exception unarchiving products data: " + error);
        return refuse();
    }
    const fnd::Array* items = root->asArray();
    if (!items || items->size() < 3)
        return refuse();
    auto info = (*items)[0].asObjectOf<CoreUserInfo>();
    if (!info)
        return refuse();
    if (info->className() != "CoreUserInfo")
        return info->copy();
    return info;
}

std::string getDeviceId(CoreUserInfo& info, bool disableDeviceUdid,
                        const std::optional<std::string>& platformUdid, const DebugLog& log)
{
    std::string id;
    writeDeviceId(info, disableDeviceUdid, platformUdid, log, id);
    return id;
}

void writeDeviceId(CoreUserInfo& info, bool disableDeviceUdid, const std::optional<std::string>& platformUdid,
                   const DebugLog& log, std::string& out)
{
    out.clear();
    if (!disableDeviceUdid && platformUdid) {
        for (const char c : *platformUdid)
            if (c != '-')
                out += c;
        if (!out.empty())
            return;
    }
    if (info.m_DeviceId && !info.m_DeviceId->empty()) {
        out.assign(*info.m_DeviceId);
        return;
    }
    std::string uuid = fnd::makeUuid();
    uuid.erase(std::remove(uuid.begin(), uuid.end(), '-'), uuid.end());
    const std::string id = K_DEVICE_ID_PREFIX + uuid;
    info.m_DeviceId = id;
    log.print("Custom Device Id: " + id);
    out.assign(id);
}

} // namespace zelk
