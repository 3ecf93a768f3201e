// The social module's replies: the user service's JSON dictionaries as the core parsed them, and
// the friends and avatar services' XML texts, read with XPath into each state's result.

#include <strings.h>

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

} // namespace

fnd::Dictionary SocialModule::replyResult(int moduleState, const fnd::Dictionary& reply,
                                          const fnd::XmlDoc* document, int errorCode, int& resultCode)
{
    auto nodes = [document](const char* expression) {
        return document ? document->xpath(expression) : std::vector<fnd::XmlNode>();
    };
    fnd::Dictionary result{{"error", errorCode}};
    switch (moduleState) {
    case K_SOCIAL_DELETE_FRIEND:
    case K_SOCIAL_INVITE_FRIEND:
    case K_SOCIAL_CONFIRM_INVITATION:
    case K_SOCIAL_REJECT_INVITATION:
    case K_SOCIAL_BLOCK_USER:
    case K_SOCIAL_UNBLOCK_USER:
        return result;
    case K_SOCIAL_RETRIEVE_INVITATION: {
        const auto found = nodes("//invitation");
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
    case K_SOCIAL_PENDING_FRIENDS: {
        const auto found = nodes("//users");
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
    case K_SOCIAL_AVATAR_GALLERIES: {
        const auto found = nodes("//gallerys");
        if (found.empty())
            return result;
        fnd::Array galleries;
        for (const fnd::XmlNode& list : found)
            for (const fnd::XmlNode& gallery : list.childrenNamed("gallery"))
                galleries.push_back(record(galleryFromXml(gallery)));
        result.set("galleryList", std::move(galleries));
        return result;
    }
    case K_SOCIAL_GALLERY_AVATARS: {
        const auto found = nodes("//avatars");
        if (found.empty())
            return result;
        fnd::Array avatars;
        for (const fnd::XmlNode& list : found)
            for (const fnd::XmlNode& avatar : list.childrenNamed("avatar"))
                avatars.push_back(record(avatarFromXml(avatar)));
        result.set("avatarList", std::move(avatars));
        return result;
    }
    case K_SOCIAL_USER_AVATARS: {
        const auto found = nodes("//users");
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
    case K_SOCIAL_FRIEND_VISIBILITY: {
        const auto found = nodes("//result");
        if (!found.empty())
            result.set("profileVisible", int(fnd::boolValue(fnd::Value(found.front().stringValue()))));
        return result;
    }
    case K_SOCIAL_OWN_VISIBILITY: {
        const auto found = nodes("//result");
        if (!found.empty())
            result.set("privacySetting", found.front().stringValue());
        return result;
    }
    case K_SOCIAL_SET_VISIBILITY:
        if (errorCode == 0)
            return {{"resultCode", 0}};
        return {{"error", errorCode}};
    case K_SOCIAL_FRIEND_ID_LIST: {
        const auto found = nodes("//user");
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
    case K_SOCIAL_GET_EMAIL_OPTIN: {
        auto status = std::make_shared<IdentityEmailOptInStatus>();
        status->visibility = reply["showEmail"] == fnd::Value("EVERYONE")
                                 ? IdentityEmailOptInStatus::K_RELATION_EVERYONE
                                 : IdentityEmailOptInStatus::K_RELATION_NO_ONE;
        status->discoverableByEmail = reply["discoverableEmail"] == fnd::Value("EVERYONE");
        fnd::Dictionary out{{"status", record(status)}};
        if (const fnd::Value* code = reply.find("resultCode"))
            out.set("resultCode", *code);
        return out;
    }
    case K_SOCIAL_GET_FACEBOOK_OPTIN:
        if (resultCode == K_RESULT_FACEBOOK_OPTIN_NOT_FETCHED) {
            resultCode = 0;
            return {{"facebookOptin", "NOT_FETCHED"}, {"resultCode", "0"}};
        }
        return reply;
    default:
        // The JSON states and the avatar setting deliver the reply as received.
        return reply;
    }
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
            document = fnd::XmlDoc::parse("<?xml" + data->substr(5));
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
    const fnd::Dictionary result =
        replyResult(moduleState, reply, document ? &*document : nullptr, errorCode, resultCode);
    const bool errorFlag = fnd::intValue(result["error"]) != 0;
    int event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    if (resultCode >= 0 && !errorFlag)
        event = events.success;
    else if (resultCode <= -10000 || errorFlag)
        event = events.error;
    if (event == 0)
        event = K_EVENT_SOCIAL_NETWORK_FAILURE;
    sendEvent(event, requestId, fnd::Value(result), false);
}

} // namespace zelk
