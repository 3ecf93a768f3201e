#pragma once
// A received news feed: its stories in the order of the reply, each with its buttons (action
// links). The core's feed reply fills them from the reply's elements; the social cache archives
// them, so the archive keys are part of its file format. Product, sell and action ids are
// archived as decimal text and read back as numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "zelksocial/IdentityRecords.h"

namespace zelk {

// One button of a story.
class NewsFeed_ActionLink : public fnd::Object {
public:
    // From an action-link element ("actionId", "action", "link").
    static std::shared_ptr<NewsFeed_ActionLink> fromElement(const fnd::Dictionary& element);

    std::string className() const override { return "NewsFeed_ActionLink"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;

    int32_t m_actionId = 0;
    OptionalText m_action;
    OptionalText m_link;
};

// One story.
class NewsFeed_Content : public fnd::Object {
public:
    // From a news-feed element: "newsFeedId" and "owner" as text, "productId" and "sellId" as
    // numbers, "createdDate" as seconds since 1970 (64-bit, so dates past 2038 hold), "metadata"
    // as received, "actionLinks" as a list of action-link elements, "challengeable" as a flag.
    static std::shared_ptr<NewsFeed_Content> fromElement(const fnd::Dictionary& element);

    std::string className() const override { return "NewsFeed_Content"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;
    // "newsFeedId(..) productId(..) sellId(..) createdDate(..) owner(..) display(..) cat(..) msg(..)".
    std::string description() const override;

    OptionalText m_newsFeedId;
    int32_t m_productId = 0;
    int32_t m_sellId = 0;
    OptionalText m_actor;
    OptionalText m_owner;
    OptionalText m_categoryIconUrl;
    OptionalText m_categoryLabel;
    OptionalText m_imageUrl;
    OptionalText m_message;
    fnd::Value m_metadata;
    std::optional<fnd::Date> m_createdDate;
    OptionalText m_title;
    // Never filled by the SDK.
    OptionalText m_displayname;
    std::vector<std::shared_ptr<NewsFeed_ActionLink>> m_actionLinks;
    bool m_challengeable = false;
};

class NewsFeed : public fnd::Object {
public:
    std::string className() const override { return "NewsFeed"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    bool isEqual(const fnd::Object& other) const override;

    std::vector<std::shared_ptr<NewsFeed_Content>> m_newsFeed;
};

} // namespace zelk
