#pragma once
// Builders and a compact text form of the mobile SDK's event data, for the bridge's tests.

#include <string>
#include <vector>

#include "zelk/ZelkObject.h"

namespace SdkEventData {

inline SocialUser User(const std::string& name, const std::string& accountId, const std::string& mobileUserId,
                       const std::string& avatarUrl = "", int isAppUser = SocialUser::KI_FLAG_NOT_FETCHED)
{
    SocialUser user;
    user.username = name;
    user.displayname = name;
    user.quorvexId = accountId;
    user.vymobileUserId = mobileUserId;
    if (!avatarUrl.empty()) {
        user.avatar = IdentityAvatar{};
        user.avatar->imageUrlMedium = avatarUrl;
    }
    user.is_app_user = isAppUser;
    return user;
}

inline ZelkObjectRef UserObject(const SocialUser& user)
{
    return ZelkObject::MakeUser(user);
}

inline ZelkObjectRef Users(const std::vector<SocialUser>& users)
{
    ZelkObject::Array items;
    for (const SocialUser& user : users)
        items.push_back(ZelkObject::MakeUser(user));
    return ZelkObject::MakeArray(std::move(items));
}

inline ZelkObjectRef Text(const std::string& text)
{
    return ZelkObject::MakeString(text);
}

// {key: users}, as the friends-list and user replies carry them.
inline ZelkObjectRef Reply(const std::string& key, const ZelkObjectRef& users)
{
    return ZelkObject::MakeDictionary({{key, users}, {"resultCode", Text("0")}});
}

// "nil"; a user as "name avatar flag" ("-" for no avatar or an unfetched flag); a text quoted;
// an array as "[a, b]"; a dictionary as "{key: value, ...}".
inline std::string Describe(const ZelkObject* object)
{
    if (object == nullptr)
        return "nil";
    if (const SocialUser* user = object->GetUser()) {
        const char* flag = user->is_app_user == SocialUser::KI_FLAG_YES  ? "yes"
                           : user->is_app_user == SocialUser::KI_FLAG_NO ? "no"
                                                                         : "-";
        return user->username + " " + (user->avatar ? user->avatar->imageUrlMedium : "-") + " " + flag;
    }
    if (const std::string* text = object->GetString())
        return "\"" + *text + "\"";
    std::string out;
    if (const ZelkObject::Array* items = object->GetArray()) {
        for (const ZelkObjectRef& item : *items)
            out += (out.empty() ? "" : ", ") + Describe(item.get());
        return "[" + out + "]";
    }
    for (const auto& [key, value] : *object->GetDictionary())
        out += (out.empty() ? "" : ", ") + key + ": " + Describe(value.get());
    return "{" + out + "}";
}

} // namespace SdkEventData
