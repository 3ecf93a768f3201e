/*
 * Builds promotion records from dictionary elements and carries them through a keyed archive and
 * back. Each record follows the same path: fromElement fills a new object, encodeWithCoder writes
 * its fields, and initWithCoder reads them into an existing object. The element's keys and the
 * archive's keys are independent even where they are spelt alike, but the two coder methods of one
 * record must agree on theirs. The date and text helpers at the end keep no state.
 */
#include "zelkpromo/PromotionRecords.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"
#include "zelkcore/Telemetry.h"
#include "zelkengine/UrlCoding.h"
#include "zelkpromo/InAppMessage.h"

namespace zelk {

namespace {

// An element's value, nil when absent.
fnd::Value Field(const fnd::Dictionary& element, const char* key)
{
    const fnd::Value* value = element.find(key);
    return value ? *value : fnd::Value();
}

} // namespace

std::shared_ptr<Banner> Banner::fromElement(const fnd::Dictionary& element)
{
    auto banner = std::make_shared<Banner>();
    banner->m_iBannerId = fnd::intValue(element["bannerId"]);
    banner->m_Title = Field(element, "title");
    banner->m_URL = Field(element, "url");
    // The text is held in a local because base64DataFromString takes a pointer, which must stay
    // valid during the call. The pointer is passed only if the element really holds a string, so a
    // picture of another kind goes in as null and not as whatever stringValue made of it.
    const std::string image = fnd::stringValue(element["image"]);
    banner->m_ImgData = base64DataFromString(element["image"].asString() ? &image : nullptr);
    banner->m_Type = Field(element, "type");
    return banner;
}

// The id is written as text while the other fields go in as they are. initWithCoder undoes this
// with fnd::intValue, so an id of 42 is stored as the text 42 and read back as the number.
void Banner::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("m_iBannerId", m_iBannerId);
    coder.encode("m_Title", m_Title);
    coder.encode("m_URL", m_URL);
    coder.encode("m_ImgData", m_ImgData);
    coder.encode("m_Type", m_Type);
}

bool Banner::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_iBannerId = fnd::intValue(coder.decode("m_iBannerId"));
    m_Title = coder.decode("m_Title");
    m_URL = coder.decode("m_URL");
    // A stored value that is not bytes gives null here, and the picture then becomes empty,
    // replacing any bytes the object held before.
    const fnd::Bytes* image = coder.decode("m_ImgData").asBytes();
    m_ImgData = image ? *image : fnd::Bytes();
    m_Type = coder.decode("m_Type");
    return true;
}

std::shared_ptr<Ticker> Ticker::fromElement(const fnd::Dictionary& element)
{
    auto ticker = std::make_shared<Ticker>();
    ticker->m_iTickerId = fnd::intValue(element["tickerId"]);
    ticker->m_Title = Field(element, "title");
    ticker->m_URL = Field(element, "url");
    ticker->m_Message = Field(element, "message");
    ticker->m_Type = Field(element, "type");
    return ticker;
}

// These archive keys carry no m_ prefix, unlike those of the other records here. Renaming one
// would lose that field for tickers already archived, even if initWithCoder were changed to match.
void Ticker::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("tickerId", m_iTickerId);
    coder.encode("title", m_Title);
    coder.encode("url", m_URL);
    coder.encode("message", m_Message);
    coder.encode("type", m_Type);
}

bool Ticker::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_iTickerId = fnd::intValue(coder.decode("tickerId"));
    m_Title = coder.decode("title");
    m_URL = coder.decode("url");
    m_Message = coder.decode("message");
    m_Type = coder.decode("type");
    return true;
}

std::shared_ptr<LogoMessage> LogoMessage::fromElement(const fnd::Dictionary& element)
{
    auto message = std::make_shared<LogoMessage>();
    message->m_messageId = fnd::intValue(element["messageId"]);
    message->m_messageType = Field(element, "messageType");
    message->m_title = Field(element, "title");
    message->m_body = Field(element, "body");
    message->m_imageURL = Field(element, "imageURL");
    message->m_buttonTitle = Field(element, "buttonTitle");
    message->m_actionLink = Field(element, "actionLink");
    message->m_requiredLoginStatusToView = fnd::intValue(element["requiredLoginStatusToView"]);
    return message;
}

void LogoMessage::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("m_messageId", m_messageId);
    coder.encode("m_messageType", m_messageType);
    coder.encode("m_title", m_title);
    coder.encode("m_body", m_body);
    coder.encode("m_imageURL", m_imageURL);
    coder.encode("m_buttonTitle", m_buttonTitle);
    coder.encode("m_actionLink", m_actionLink);
    coder.encodeIntAsText("m_requiredLoginStatusToView", m_requiredLoginStatusToView);
}

// Both numbers were archived as text, so both pass through fnd::intValue; the remaining fields are
// taken as they come.
bool LogoMessage::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_messageId = fnd::intValue(coder.decode("m_messageId"));
    m_messageType = coder.decode("m_messageType");
    m_title = coder.decode("m_title");
    m_body = coder.decode("m_body");
    m_imageURL = coder.decode("m_imageURL");
    m_buttonTitle = coder.decode("m_buttonTitle");
    m_actionLink = coder.decode("m_actionLink");
    m_requiredLoginStatusToView = fnd::intValue(coder.decode("m_requiredLoginStatusToView"));
    return true;
}

std::shared_ptr<GameInfo> GameInfo::fromElement(const fnd::Dictionary& element)
{
    auto game = std::make_shared<GameInfo>();
    // Several element keys differ from the fields they fill: plovSellId gives m_sellId,
    // plovProductId gives m_productId and dmgIconURL gives m_imageUrl. The archive uses the field
    // names instead.
    game->m_sellId = fnd::intValue(element["plovSellId"]);
    game->m_velmakDMGId = fnd::intValue(element["velmakDMGId"]);
    game->m_productId = fnd::intValue(element["plovProductId"]);
    game->m_bundleId = Field(element, "bundleId");
    game->m_bundleIdentifier = Field(element, "bundleIdentifier");
    game->m_title = Field(element, "title");
    game->m_imageUrl = Field(element, "dmgIconURL");
    game->m_gameUrl = Field(element, "gameURL");
    game->m_storeUrl = Field(element, "storeURL");
    game->m_isChallengeable = fnd::boolValue(element["challengeable"]);
    return game;
}

// The ids go in as numbers here, not as text, which is why initWithCoder reads them with decodeInt
// and the flag with decodeBool. Changing the form on one side needs the same change on the other.
void GameInfo::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encode("m_sellId", m_sellId);
    coder.encode("m_velmakDMGId", m_velmakDMGId);
    coder.encode("m_productId", m_productId);
    coder.encode("m_bundleId", m_bundleId);
    coder.encode("m_bundleIdentifier", m_bundleIdentifier);
    coder.encode("m_title", m_title);
    coder.encode("m_imageUrl", m_imageUrl);
    coder.encode("m_gameUrl", m_gameUrl);
    coder.encode("m_storeUrl", m_storeUrl);
    coder.encode("m_isChallengeable", m_isChallengeable);
}

bool GameInfo::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_sellId = coder.decodeInt("m_sellId");
    m_velmakDMGId = coder.decodeInt("m_velmakDMGId");
    m_productId = coder.decodeInt("m_productId");
    m_bundleId = coder.decode("m_bundleId");
    m_bundleIdentifier = coder.decode("m_bundleIdentifier");
    m_title = coder.decode("m_title");
    m_imageUrl = coder.decode("m_imageUrl");
    m_gameUrl = coder.decode("m_gameUrl");
    m_storeUrl = coder.decode("m_storeUrl");
    m_isChallengeable = coder.decodeBool("m_isChallengeable");
    return true;
}

std::string GameInfo::description() const
{
    // The list must hold one value for each placeholder, in the same order.
    return fnd::format("GameInfo sellId(%@) bundleId(%@) title(%@)",
                       {fnd::Value(m_sellId), m_bundleId, m_title});
}

void registerPromotionClasses(fnd::ClassRegistry& registry)
{
    registry.registerClass<Banner>();
    registry.registerClass<Ticker>();
    registry.registerClass<LogoMessage>();
    registry.registerClass<GameInfo>();
    // IAMessage is declared in InAppMessage.h but is registered with the four records above, so
    // one call covers all five.
    registry.registerClass<IAMessage>();
}

std::optional<fnd::Date> getDateFromHaldrimDateTimeStr(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    // The pattern has no seconds, and its quoted Z is a literal letter that sets no zone. The UTC
    // argument is what makes a text ending in T07:08Z mean 07:08 UTC.
    return fnd::DateFormatter("yyyy-MM-dd'T'HH':'mm'Z'", fnd::TimeZone::utc()).dateFromString(*text);
}

std::string getUTCDateInStringFormat(const std::optional<fnd::Date>& date)
{
    return date ? utcTimeText(*date) : std::string();
}

std::string removeSpaces(std::string text)
{
    // Angle brackets go as well as spaces, so "<1a2b 3c4d>" becomes "1a2b3c4d". Tabs and line
    // breaks stay.
    std::erase_if(text, [](char c) { return c == ' ' || c == '<' || c == '>'; });
    return text;
}

std::string checkNullString(const fnd::Value& value)
{
    // A null value is caught first so that it yields empty text and not a description of null.
    return value.isNull() ? std::string() : fnd::describe(value);
}

} // namespace zelk
