/*
 * Builds news feed stories from the dictionaries of a parsed reply, stores and restores them
 * through keyed coders and compares them field by field. A story's fromElement hands its link
 * dictionaries to the link's own fromElement, while the feed and the story's links go through the
 * shared record list helpers. Encoding and decoding meet only in the key strings, so a key or its
 * form has to change in encodeWithCoder and initWithCoder together. A field added to a record also
 * needs its line in isEqual, or two differing records compare equal.
 */
#include "zelksocial/NewsFeed.h"

#include "RecordLists.h"
#include "fnd/Conversions.h"

namespace zelk {

// Returns a record whatever the element holds; nothing here rejects a link for lacking an id, an
// action or a target.
std::shared_ptr<NewsFeed_ActionLink> NewsFeed_ActionLink::fromElement(const fnd::Dictionary& element)
{
    auto link = std::make_shared<NewsFeed_ActionLink>();
    link->m_actionId = fnd::intValue(element["actionId"]);
    link->m_action = textOf(element["action"]);
    link->m_link = textOf(element["link"]);
    return link;
}

// The number is written as text and read back with decodeInt, so the two calls are a pair that has
// to change together.
void NewsFeed_ActionLink::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("m_actionId", m_actionId);
    coder.encodeText("m_action", m_action);
    coder.encodeText("m_link", m_link);
}

bool NewsFeed_ActionLink::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_actionId = coder.decodeInt("m_actionId");
    m_action = coder.decodeOptionalString("m_action");
    m_link = coder.decodeOptionalString("m_link");
    return true;
}

bool NewsFeed_ActionLink::isEqual(const fnd::Object& other) const
{
    // The pointer form of dynamic_cast gives null for another type, so comparing with a different
    // kind of object yields false instead of throwing.
    const auto* o = dynamic_cast<const NewsFeed_ActionLink*>(&other);
    return o && m_actionId == o->m_actionId && m_action == o->m_action && m_link == o->m_link;
}

// m_displayname is not read from the element, so a story made here leaves it as the new record has
// it; only decoding sets it in this code.
std::shared_ptr<NewsFeed_Content> NewsFeed_Content::fromElement(const fnd::Dictionary& element)
{
    auto story = std::make_shared<NewsFeed_Content>();
    story->m_newsFeedId = textOf(element["newsFeedId"]);
    story->m_productId = fnd::intValue(element["productId"]);
    story->m_sellId = fnd::intValue(element["sellId"]);
    story->m_actor = textOf(element["actor"]);
    story->m_owner = textOf(element["owner"]);
    story->m_categoryIconUrl = textOf(element["categoryIconUrl"]);
    story->m_categoryLabel = textOf(element["categoryLabel"]);
    story->m_imageUrl = textOf(element["imageUrl"]);
    story->m_message = textOf(element["message"]);
    // The metadata is kept as the raw value, with no conversion to text, so it can be stored and
    // compared in the form it arrived in.
    story->m_metadata = element["metadata"];
    // The check keeps a null date apart from a date of zero: null leaves the optional empty, while
    // a 0 in the element gives a real date. The encoder and description() rely on that difference.
    if (!element["createdDate"].isNull())
        story->m_createdDate = fnd::Date{double(fnd::longLongValue(element["createdDate"]))};
    story->m_title = textOf(element["title"]);
    // Entries that are not dictionaries are skipped and the others keep their order: of three
    // entries with a string in the middle, two links remain.
    if (const fnd::Array* links = element["actionLinks"].asArray())
        for (const fnd::Value& item : *links)
            if (const fnd::Dictionary* link = item.asDictionary())
                story->m_actionLinks.push_back(NewsFeed_ActionLink::fromElement(*link));
    story->m_challengeable = fnd::boolValue(element["challengeable"]);
    return story;
}

void NewsFeed_Content::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeText("m_newsFeedId", m_newsFeedId);
    coder.encodeIntAsText("m_productId", m_productId);
    coder.encodeIntAsText("m_sellId", m_sellId);
    coder.encodeText("m_actor", m_actor);
    coder.encodeText("m_owner", m_owner);
    coder.encodeText("m_categoryIconUrl", m_categoryIconUrl);
    coder.encodeText("m_categoryLabel", m_categoryLabel);
    coder.encodeText("m_imageUrl", m_imageUrl);
    coder.encodeText("m_message", m_message);
    // Null metadata and an unset date write no key at all, unlike the other fields, which are
    // handed to the coder unconditionally.
    if (!m_metadata.isNull())
        coder.encode("m_metadata", m_metadata);
    if (m_createdDate)
        coder.encode("m_createdDate", *m_createdDate);
    coder.encodeText("m_title", m_title);
    coder.encodeText("m_displayname", m_displayname);
    encodeRecordList(coder, "m_actionLinks", m_actionLinks);
    coder.encode("m_challengeable", m_challengeable);
}

bool NewsFeed_Content::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_newsFeedId = coder.decodeOptionalString("m_newsFeedId");
    m_productId = coder.decodeInt("m_productId");
    m_sellId = coder.decodeInt("m_sellId");
    m_actor = coder.decodeOptionalString("m_actor");
    m_owner = coder.decodeOptionalString("m_owner");
    m_categoryIconUrl = coder.decodeOptionalString("m_categoryIconUrl");
    m_categoryLabel = coder.decodeOptionalString("m_categoryLabel");
    m_imageUrl = coder.decodeOptionalString("m_imageUrl");
    m_message = coder.decodeOptionalString("m_message");
    m_metadata = coder.decode("m_metadata");
    const fnd::Date* date = coder.decode("m_createdDate").asDate();
    // With no date to read the optional is cleared, so decoding into a record that was already in
    // use does not leave its earlier date behind.
    m_createdDate = date ? std::optional<fnd::Date>(*date) : std::nullopt;
    m_title = coder.decodeOptionalString("m_title");
    m_displayname = coder.decodeOptionalString("m_displayname");
    m_actionLinks = decodeRecordList<NewsFeed_ActionLink>(coder, "m_actionLinks");
    m_challengeable = coder.decodeBool("m_challengeable");
    return true;
}

bool NewsFeed_Content::isEqual(const fnd::Object& other) const
{
    // Two unset dates count as equal, and a set date differs from an unset one. The links go
    // through equalRecordLists because they are held as shared pointers, whose own == would
    // compare addresses instead of contents.
    const auto* o = dynamic_cast<const NewsFeed_Content*>(&other);
    return o && m_newsFeedId == o->m_newsFeedId && m_productId == o->m_productId && m_sellId == o->m_sellId &&
           m_actor == o->m_actor && m_owner == o->m_owner && m_categoryIconUrl == o->m_categoryIconUrl &&
           m_categoryLabel == o->m_categoryLabel && m_imageUrl == o->m_imageUrl &&
           m_message == o->m_message && m_metadata == o->m_metadata && m_createdDate == o->m_createdDate &&
           m_title == o->m_title && m_displayname == o->m_displayname &&
           equalRecordLists(m_actionLinks, o->m_actionLinks) && m_challengeable == o->m_challengeable;
}

// Gives a short one-line text with some of the fields; the actor, title, image, links and metadata
// are left out. An unset text shows as "(null)" and an empty one as nothing, so an unset owner
// with an empty message reads "owner((null))" and "msg()".
std::string NewsFeed_Content::description() const
{
    auto text = [](const OptionalText& value) { return value.value_or("(null)"); };
    const std::string date =
        m_createdDate ? fnd::describe(fnd::Value(*m_createdDate)) : std::string("(null)");
    return "newsFeedId(" + text(m_newsFeedId) + ") productId(" + std::to_string(m_productId) + ") sellId(" +
           std::to_string(m_sellId) + ") createdDate(" + date + ") owner(" + text(m_owner) + ") display(" +
           text(m_displayname) + ") cat(" + text(m_categoryLabel) + ") msg(" + text(m_message) + ")";
}

void NewsFeed::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    encodeRecordList(coder, "m_newsFeed", m_newsFeed);
}

bool NewsFeed::initWithCoder(const fnd::KeyedDecoder& coder)
{
    // Replaces the whole list, so stories held before decoding are dropped and not merged.
    m_newsFeed = decodeRecordList<NewsFeed_Content>(coder, "m_newsFeed");
    return true;
}

bool NewsFeed::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const NewsFeed*>(&other);
    return o && equalRecordLists(m_newsFeed, o->m_newsFeed);
}

} // namespace zelk
