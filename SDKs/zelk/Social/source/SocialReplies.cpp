// The social module's replies: the user service's JSON dictionaries as the core parsed them, and
// the friends and avatar services' XML texts, read with XPath into each state's result.

#include <strings.h>
#include <utility>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"
#include "fnd/XmlDoc.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialModule.h"

namespace zelk {

namespace {

constexpr int K_RESULT_FACEBOOK_OPTIN_NOT_FETCHED = -20020;

std::optional<fnd::XmlNode> firstChild(const fnd::XmlNode& node, std::string_view name)
{
    std::vector<fnd::XmlNode> found = node.childrenNamed(name);
    return found.empty() ? std::nullopt : std::optional<fnd::XmlNode>(found.front());
}

// The avatar of an avatar element; each field only when its element is there.
std::shared_ptr<IdentityAvatar> avatarFromXml(const fnd::XmlNode& element)
{
    auto avatar = std::make_shared<IdentityAvatar>();
    auto integer = [&element](const char* name, int32_t& field) {
        if (auto child = firstChild(element, name))
            field = fnd::intValue(fnd::Value(child->stringValue()));
    };
    auto text = [&element](const char* name, OptionalText& field) {
        if (auto child = firstChild(element, name))
            field = child->stringValue();
    };
    integer("avatarId", avatar->avatarId);
    integer("orderNumber", avatar->order);
    if (auto link = firstChild(element, "link")) {
        const std::string links = link->stringValue();
        OptionalText* parts[] = {&avatar->imageUrl, &avatar->imageUrlMedium, &avatar->imageUrlLarge};
        size_t from = 0;
        for (OptionalText* part : parts) {
            if (from > links.size())
                break;
            const size_t end = std::min(links.find(';', from), links.size());
            *part = links.substr(from, end - from);
            from = end + 1;
        }
    }
    if (auto recent = firstChild(element, "isRecent"))
        avatar->isRecent = fnd::boolValue(fnd::Value(recent->stringValue()));
    text("statusName", avatar->statusName);
    integer("statusId", avatar->statusId);
    text("typeName", avatar->typeName);
    integer("typeId", avatar->typeId);
    text("galleryName", avatar->galleryName);
    integer("galleryId", avatar->galleryId);
    return avatar;
}

std::shared_ptr<IdentityAvatarGallery> galleryFromXml(const fnd::XmlNode& element)
{
    auto gallery = std::make_shared<IdentityAvatarGallery>();
    if (auto child = firstChild(element, "galleryId"))
        gallery->galleryId = fnd::intValue(fnd::Value(child->stringValue()));
    if (auto child = firstChild(element, "galleryName"))
        gallery->galleryName = child->stringValue();
    if (auto child = firstChild(element, "galleryText"))
        gallery->galleryText = child->stringValue();
    if (auto child = firstChild(element, "statusName"))
        gallery->statusName = child->stringValue();
    if (auto child = firstChild(element, "statusId"))
        gallery->statusId = fnd::intValue(fnd::Value(child->stringValue()));
    if (auto child = firstChild(element, "lastUpdateTime")) {
        const fnd::DateFormatter formatter(IdentityAvatarGallery::K_TIME_FORMAT, fnd::TimeZone::system());
        gallery->lastUpdateTime = formatter.dateFromString(child->stringValue());
    }
    return gallery;
}

fnd::Value record(std::shared_ptr<fnd::Object> object)
{
    return fnd::Value(fnd::ObjectRef(std::move(object)));
}

// A module reply as its state's step reads it: the JSON reply, the XML document (none when the
// reply is no XML), the document's error code, and the result code a step may change.
struct ModuleReply {
    const fnd::Dictionary& reply;
    const fnd::XmlDoc* document;
    const int errorCode;
    int& resultCode;

    std::vector<fnd::XmlNode> nodes(const char* expression) const
    {
        return document ? document->xpath(expression) : std::vector<fnd::XmlNode>();
    }
    // The result of a state without a list of its own: its error code.
    fnd::Dictionary empty() const { return {{"error", errorCode}}; }
};

using ReplyStep = fnd::Dictionary (*)(const ModuleReply& reply);

fnd::Dictionary errorOnly(const ModuleReply& reply)
{
    return reply.empty();
}

// The invitations with an inviter's id, with their comments.
fnd::Dictionary invitations(const ModuleReply& reply)
{
    const auto found = reply.nodes("//invitation");
    fnd::Dictionary result = reply.empty();
    if (found.empty())
        return result;
    fnd::Array invitations;
    for (const fnd::XmlNode& invitation : found) {
        std::string inviter;
        if (auto from = firstChild(invitation, "inviter"))
            if (auto id = firstChild(*from, "userId"))
                inviter = id->stringValue();
        const auto comment = firstChild(invitation, "comment");
        if (!inviter.empty())
            invitations.push_back(fnd::Value(fnd::Dictionary{
                {"userId", inviter}, {"comment", comment ? comment->stringValue() : std::string()}}));
    }
    result.set("invitations", std::move(invitations));
    return result;
}

fnd::Dictionary pendingFriends(const ModuleReply& reply)
{
    const auto found = reply.nodes("//users");
    fnd::Dictionary result = reply.empty();
    if (found.empty())
        return result;
    fnd::Array ids;
    for (const fnd::XmlNode& users : found)
        for (const fnd::XmlNode& user : users.childrenNamed("user"))
            if (auto id = firstChild(user, "userId"))
                ids.push_back(fnd::Value(id->stringValue()));
    result.set("invitations", std::move(ids));
    return result;
}

// The records of the list elements' items under the key; none without a list element.
template <class Record>
fnd::Dictionary recordList(const ModuleReply& reply, const char* lists, const char* item, const char* key,
                           std::shared_ptr<Record> (*fromXml)(const fnd::XmlNode&))
{
    const auto found = reply.nodes(lists);
    fnd::Dictionary result = reply.empty();
    if (found.empty())
        return result;
    fnd::Array records;
    for (const fnd::XmlNode& list : found)
        for (const fnd::XmlNode& element : list.childrenNamed(item))
            records.push_back(record(fromXml(element)));
    result.set(key, std::move(records));
    return result;
}

fnd::Dictionary galleries(const ModuleReply& reply)
{
    return recordList(reply, "//gallerys", "gallery", "galleryList", galleryFromXml);
}

fnd::Dictionary galleryAvatars(const ModuleReply& reply)
{
    return recordList(reply, "//avatars", "avatar", "avatarList", avatarFromXml);
}

fnd::Dictionary userAvatars(const ModuleReply& reply)
{
    const auto found = reply.nodes("//users");
    fnd::Dictionary result = reply.empty();
    if (found.empty())
        return result;
    fnd::Array users;
    for (const fnd::XmlNode& list : found)
        for (const fnd::XmlNode& user : list.childrenNamed("user")) {
            // A missing id or avatar ends the entry there.
            fnd::Dictionary entry;
            if (auto id = firstChild(user, "userId")) {
                entry.set("quorvexId", id->stringValue());
                if (auto avatar = firstChild(user, "avatar"))
                    entry.set("avatar", record(avatarFromXml(*avatar)));
            }
            users.push_back(fnd::Value(std::move(entry)));
        }
    result.set("userAvatars", std::move(users));
    return result;
}

fnd::Dictionary friendVisibility(const ModuleReply& reply)
{
    const auto found = reply.nodes("//result");
    fnd::Dictionary result = reply.empty();
    if (!found.empty())
        result.set("profileVisible", int(fnd::boolValue(fnd::Value(found.front().stringValue()))));
    return result;
}

fnd::Dictionary ownVisibility(const ModuleReply& reply)
{
    const auto found = reply.nodes("//result");
    fnd::Dictionary result = reply.empty();
    if (!found.empty())
        result.set("privacySetting", found.front().stringValue());
    return result;
}

fnd::Dictionary visibilitySet(const ModuleReply& reply)
{
    if (reply.errorCode == 0)
        return {{"resultCode", 0}};
    return reply.empty();
}

// The friends' ids as numbers (0 for a user without one).
fnd::Dictionary friendIdList(const ModuleReply& reply)
{
    const auto found = reply.nodes("//user");
    fnd::Dictionary result = reply.empty();
    if (found.empty())
        return result;
    fnd::Array users;
    for (const fnd::XmlNode& user : found) {
        const auto id = firstChild(user, "userId");
        users.push_back(fnd::Value(fnd::Dictionary{
            {"userId", id ? fnd::longLongValue(fnd::Value(id->stringValue())) : int64_t(0)}}));
    }
    result.set("users", std::move(users));
    return result;
}

fnd::Dictionary emailOptIn(const ModuleReply& reply)
{
    auto status = std::make_shared<IdentityEmailOptInStatus>();
    status->visibility = reply.reply["showEmail"] == fnd::Value("EVERYONE")
                             ? IdentityEmailOptInStatus::K_RELATION_EVERYONE
                             : IdentityEmailOptInStatus::K_RELATION_NO_ONE;
    status->discoverableByEmail = reply.reply["discoverableEmail"] == fnd::Value("EVERYONE");
    fnd::Dictionary out{{"status", record(status)}};
    if (const fnd::Value* code = reply.reply.find("resultCode"))
        out.set("resultCode", *code);
    return out;
}

// An opt-in the server has not fetched yet is a success.
fnd::Dictionary facebookOptIn(const ModuleReply& reply)
{
    if (reply.resultCode != K_RESULT_FACEBOOK_OPTIN_NOT_FETCHED)
        return reply.reply;
    reply.resultCode = 0;
    return {{"facebookOptin", "NOT_FETCHED"}, {"resultCode", "0"}};
}

struct ReplyRow {
    int state;
    ReplyStep step;
};

// The states whose result is not the reply as received (the JSON states and the avatar setting).
const ReplyRow K_REPLY_ROWS[] = {
    {K_SOCIAL_DELETE_FRIEND, errorOnly},
    {K_SOCIAL_INVITE_FRIEND, errorOnly},
    {K_SOCIAL_CONFIRM_INVITATION, errorOnly},
    {K_SOCIAL_REJECT_INVITATION, errorOnly},
    {K_SOCIAL_BLOCK_USER, errorOnly},
    {K_SOCIAL_UNBLOCK_USER, errorOnly},
    {K_SOCIAL_RETRIEVE_INVITATION, invitations},
    {K_SOCIAL_PENDING_FRIENDS, pendingFriends},
    {K_SOCIAL_AVATAR_GALLERIES, galleries},
    {K_SOCIAL_GALLERY_AVATARS, galleryAvatars},
    {K_SOCIAL_USER_AVATARS, userAvatars},
    {K_SOCIAL_FRIEND_VISIBILITY, friendVisibility},
    {K_SOCIAL_OWN_VISIBILITY, ownVisibility},
    {K_SOCIAL_SET_VISIBILITY, visibilitySet},
    {K_SOCIAL_FRIEND_ID_LIST, friendIdList},
    {K_SOCIAL_GET_EMAIL_OPTIN, emailOptIn},
    {K_SOCIAL_GET_FACEBOOK_OPTIN, facebookOptIn},
};

} // namespace

fnd::Dictionary SocialModule::replyResult(int moduleState, const fnd::Dictionary& reply,
                                          const fnd::XmlDoc* document, int errorCode, int& resultCode)
{
    for (const ReplyRow& row : K_REPLY_ROWS)
        if (row.state == moduleState)
            return row.step(ModuleReply{reply, document, errorCode, resultCode});
    return reply;
}

void SocialModule::networkDone(int requestId, int moduleState, const fnd::Dictionary& reply)
{
    int resultCode =
        reply.contains("resultCode") || reply.contains("data") ? fnd::intValue(reply["resultCode"]) : -1;
    std::optional<fnd::XmlDoc> document;
    int errorCode = 0;
    if (const std::string* data = reply["data"].asString(); data && data->size() >= 5) {
        if (::strncasecmp(data->c_str(), "<?xml", 5) == 0) {
            // The prolog is read in any case, as the platform's reader did; the XML reader here
            // takes it in lower case only.
            document = data->compare(0, 5, "<?xml") == 0 ? fnd::XmlDoc::parse(*data)
                                                         : fnd::XmlDoc::parse("<?xml" + data->substr(5));
            if (document) {
                const auto errors = document->xpath("//error");
                if (!errors.empty())
                    errorCode = fnd::intValue(fnd::Value(errors.front().attr("code").value_or("0")));
            }
        } else {
            // Not XML (an HTML error page, say): a failure. Only its length is logged.
            mSdk.log().print("xml data: not XML, " + std::to_string(data->size()) + " characters");
            resultCode = -1;
        }
    }
    const SocialStateEvents events = socialStateEvents(moduleState);
    fnd::Dictionary result =
        replyResult(moduleState, reply, document ? &*document : nullptr, errorCode, resultCode);
    const bool errorFlag = fnd::intValue(result["error"]) != 0;
    int event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    if (resultCode >= 0 && !errorFlag)
        event = events.success;
    else if (resultCode <= -10000 || errorFlag)
        event = events.error;
    if (event == 0)
        event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    sendEvent(event, requestId, fnd::Value(std::move(result)), false);
}

} // namespace zelk
