// The social module's replies: the user service's JSON dictionaries as the core parsed them, and
// the friends and avatar services' XML texts, read by the module's XML reader into each state's result.

#include <strings.h>

#include <optional>
#include <utility>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"
#include "fnd/XmlReader.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialXmlReader.h"

namespace zelk {

namespace {

constexpr int K_RESULT_FACEBOOK_OPTIN_NOT_FETCHED = -20020;

std::optional<fnd::XmlElement> firstChild(const fnd::XmlElement& node, std::string_view name)
{
    return node.firstChild(name);
}

// The avatar of an avatar element; each field only when its element is there.
std::shared_ptr<IdentityAvatar> avatarFromXml(const fnd::XmlElement& element)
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

std::shared_ptr<IdentityAvatarGallery> galleryFromXml(const fnd::XmlElement& element)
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

// A module reply as its state's step reads it: the JSON reply, the XML reader (its document none
// when the reply is no XML), the document's error code, and the result code a step may change.
struct ModuleReply {
    const fnd::Dictionary& reply;
    SocialXmlReader& xml;
    const int errorCode;
    int& resultCode;

    // Every element of the name (XPath's "//name"), in the reader's kept list.
    const std::vector<fnd::XmlElement>& nodes(std::string_view name) const { return xml.elementsNamed(name); }
    // The result of a state without a list of its own: its error code.
    void empty(fnd::Dictionary& result) const { result.set("error", errorCode); }
};

// Writes the state's result into the empty dictionary given.
using ReplyStep = void (*)(const ModuleReply& reply, fnd::Dictionary& result);

void errorOnly(const ModuleReply& reply, fnd::Dictionary& result)
{
    reply.empty(result);
}

// The invitations with an inviter's id, with their comments.
void invitations(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("invitation");
    reply.empty(result);
    if (found.empty())
        return;
    fnd::Array invitations;
    for (const fnd::XmlElement& invitation : found) {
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
}

void pendingFriends(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("users");
    reply.empty(result);
    if (found.empty())
        return;
    fnd::Array ids;
    for (const fnd::XmlElement& users : found)
        for (auto user = users.firstChild("user"); user; user = user->nextSibling("user"))
            if (auto id = firstChild(*user, "userId"))
                ids.push_back(fnd::Value(id->stringValue()));
    result.set("invitations", std::move(ids));
}

// The records of the list elements' items under the key; none without a list element.
template <class Record>
void recordList(const ModuleReply& reply, fnd::Dictionary& result, const char* lists, const char* item,
                const char* key, std::shared_ptr<Record> (*fromXml)(const fnd::XmlElement&))
{
    const auto found = reply.nodes(lists);
    reply.empty(result);
    if (found.empty())
        return;
    fnd::Array records;
    for (const fnd::XmlElement& list : found)
        for (auto element = list.firstChild(item); element; element = element->nextSibling(item))
            records.push_back(record(fromXml(*element)));
    result.set(key, std::move(records));
}

void galleries(const ModuleReply& reply, fnd::Dictionary& result)
{
    recordList(reply, result, "gallerys", "gallery", "galleryList", galleryFromXml);
}

void galleryAvatars(const ModuleReply& reply, fnd::Dictionary& result)
{
    recordList(reply, result, "avatars", "avatar", "avatarList", avatarFromXml);
}

void userAvatars(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("users");
    reply.empty(result);
    if (found.empty())
        return;
    fnd::Array users;
    for (const fnd::XmlElement& list : found)
        for (auto user = list.firstChild("user"); user; user = user->nextSibling("user")) {
            // A missing id or avatar ends the entry there.
            fnd::Dictionary entry;
            if (auto id = firstChild(*user, "userId")) {
                entry.set("quorvexId", id->stringValue());
                if (auto avatar = firstChild(*user, "avatar"))
                    entry.set("avatar", record(avatarFromXml(*avatar)));
            }
            users.push_back(fnd::Value(std::move(entry)));
        }
    result.set("userAvatars", std::move(users));
}

void friendVisibility(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("result");
    reply.empty(result);
    if (!found.empty())
        result.set("profileVisible", int(fnd::boolValue(fnd::Value(found.front().stringValue()))));
}

void ownVisibility(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("result");
    reply.empty(result);
    if (!found.empty())
        result.set("privacySetting", found.front().stringValue());
}

void visibilitySet(const ModuleReply& reply, fnd::Dictionary& result)
{
    if (reply.errorCode == 0)
        result.set("resultCode", 0);
    else
        reply.empty(result);
}

// The friends' ids as numbers (0 for a user without one).
void friendIdList(const ModuleReply& reply, fnd::Dictionary& result)
{
    const auto found = reply.nodes("user");
    reply.empty(result);
    if (found.empty())
        return;
    fnd::Array users;
    for (const fnd::XmlElement& user : found) {
        const auto id = firstChild(user, "userId");
        users.push_back(fnd::Value(fnd::Dictionary{
            {"userId", id ? fnd::longLongValue(fnd::Value(id->stringValue())) : int64_t(0)}}));
    }
    result.set("users", std::move(users));
}

void emailOptIn(const ModuleReply& reply, fnd::Dictionary& result)
{
    auto status = std::make_shared<IdentityEmailOptInStatus>();
    status->visibility = reply.reply["showEmail"] == fnd::Value("EVERYONE")
                             ? IdentityEmailOptInStatus::K_RELATION_EVERYONE
                             : IdentityEmailOptInStatus::K_RELATION_NO_ONE;
    status->discoverableByEmail = reply.reply["discoverableEmail"] == fnd::Value("EVERYONE");
    result.set("status", record(status));
    if (const fnd::Value* code = reply.reply.find("resultCode"))
        result.set("resultCode", *code);
}

// An opt-in the server has not fetched yet is a success.
void facebookOptIn(const ModuleReply& reply, fnd::Dictionary& result)
{
    if (reply.resultCode != K_RESULT_FACEBOOK_OPTIN_NOT_FETCHED) {
        result = reply.reply;
        return;
    }
    reply.resultCode = 0;
    result.set("facebookOptin", "NOT_FETCHED");
    result.set("resultCode", "0");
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

void SocialModule::replyResult(int moduleState, const fnd::Dictionary& reply, int errorCode, int& resultCode,
                               fnd::Dictionary& result)
{
    for (const ReplyRow& row : K_REPLY_ROWS)
        if (row.state == moduleState) {
            row.step(ModuleReply{reply, mXml, errorCode, resultCode}, result);
            return;
        }
    result = reply;
}

void SocialModule::networkDone(int requestId, int moduleState, const fnd::Dictionary& reply)
{
    int resultCode =
        reply.contains("resultCode") || reply.contains("data") ? fnd::intValue(reply["resultCode"]) : -1;
    int errorCode = 0;
    mXml.clear();
    if (const std::string* data = reply["data"].asString(); data && data->size() >= 5) {
        if (::strncasecmp(data->c_str(), "<?xml", 5) == 0) {
            if (mXml.read(*data))
                errorCode = mXml.errorCode();
        } else {
            // Not XML (an HTML error page, say): a failure. Only its length is logged.
            mSdk.log().print("xml data: not XML, " + std::to_string(data->size()) + " characters");
            resultCode = -1;
        }
    }
    const SocialStateEvents events = socialStateEvents(moduleState);
    // The result is written into the kept one, its room kept from reply to reply, and handed to
    // the event's handler where it is. A reply handled while another's result is being handed
    // over (by a handler of that event) writes a result of its own.
    std::optional<fnd::Value> nestedResult;
    fnd::Value& resultValue = mbResultInUse ? nestedResult.emplace(fnd::Dictionary()) : mResult;
    fnd::Dictionary& result = *resultValue.asDictionary();
    result.clear();
    replyResult(moduleState, reply, errorCode, resultCode, result);
    const bool errorFlag = fnd::intValue(result["error"]) != 0;
    int event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    if (resultCode >= 0 && !errorFlag)
        event = events.success;
    else if (resultCode <= -10000 || errorFlag)
        event = events.error;
    if (event == 0)
        event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    const bool outermost = !mbResultInUse;
    mbResultInUse = true;
    sendEvent(event, requestId, resultValue, false);
    if (outermost)
        mbResultInUse = false;
}

} // namespace zelk
