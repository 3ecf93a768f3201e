#pragma once
// The records of the maker's promotions as the replies give them: a banner (or one thumbnail), a
// ticker line, a message opened from the logo button and one of the maker's games. Each is read
// from one element of a reply (fromElement: missing fields are nil, 0 or false), archives its
// fields under fixed keys, and copies its object fields. Texts from the server stay as sent; a
// banner's "image" is Base64 whose foreign characters are skipped. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fnd/Date.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class Banner : public fnd::Object {
public:
    static std::shared_ptr<Banner> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "Banner"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    std::shared_ptr<Banner> copy() const { return std::make_shared<Banner>(*this); }

    int32_t m_iBannerId = 0;
    fnd::Value m_Title;
    fnd::Value m_URL;
    fnd::Bytes m_ImgData;
    fnd::Value m_Type;
};

class Ticker : public fnd::Object {
public:
    static std::shared_ptr<Ticker> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "Ticker"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    std::shared_ptr<Ticker> copy() const { return std::make_shared<Ticker>(*this); }

    int32_t m_iTickerId = 0;
    fnd::Value m_Title;
    fnd::Value m_URL;
    fnd::Value m_Message;
    fnd::Value m_Type;
};

class LogoMessage : public fnd::Object {
public:
    static std::shared_ptr<LogoMessage> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "LogoMessage"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;

    int32_t m_messageId = 0;
    fnd::Value m_messageType;
    fnd::Value m_title;
    fnd::Value m_body;
    fnd::Value m_imageURL;
    fnd::Value m_buttonTitle;
    fnd::Value m_actionLink;
    int32_t m_requiredLoginStatusToView = 0;
};

class GameInfo : public OwnedGame {
public:
    static std::shared_ptr<GameInfo> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "GameInfo"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    // "GameInfo sellId(%d) bundleId(%@) title(%@)".
    std::string description() const override;
    int32_t sellId() const override { return m_sellId; }
    int32_t productId() const override { return m_productId; }
    std::shared_ptr<GameInfo> copy() const { return std::make_shared<GameInfo>(*this); }

    int32_t m_sellId = 0;
    int32_t m_velmakDMGId = 0;
    int32_t m_productId = 0;
    fnd::Value m_bundleId;
    fnd::Value m_bundleIdentifier;
    fnd::Value m_title;
    fnd::Value m_imageUrl;
    fnd::Value m_gameUrl;
    fnd::Value m_storeUrl;
    bool m_isChallengeable = false;
};

// Registers the record classes (and the in-app message's) with the registry.
void registerPromotionClasses(fnd::ClassRegistry& registry);

// The back end's date form "yyyy-MM-dd'T'HH':'mm'Z'" in UTC, or nothing for nil, empty or
// another form (seconds included).
std::optional<fnd::Date> getDateFromHaldrimDateTimeStr(const std::optional<std::string>& text);
// "yyyyMMdd_HHmmss" of the date in UTC, with the calendar year; the empty text for none.
std::string getUTCDateInStringFormat(const std::optional<fnd::Date>& date);
// The text without " ", "<" and ">".
std::string removeSpaces(std::string text);
// The value's "%@" text, the empty text for nil.
std::string checkNullString(const fnd::Value& value);

} // namespace zelk
