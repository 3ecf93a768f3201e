#include "FriendsListMerge.h"

namespace ZarvoShell {
namespace {

// The first user of the array whose id field equals id; null for an empty id.
const SocialUser* FindUser(const ZelkObject* users, std::string SocialUser::*idField, const std::string& id)
{
    if (users == nullptr || users->GetArray() == nullptr || id.empty())
        return nullptr;
    for (const ZelkObjectRef& element : *users->GetArray()) {
        const SocialUser* user = element ? element->GetUser() : nullptr;
        if (user != nullptr && user->*idField == id)
            return user;
    }
    return nullptr;
}

} // namespace

ZelkObjectRef MergeFriendsList(const ZelkObject* friendsList, const ZelkObject* isAppUserUsers,
                               const ZelkObject* avatarUsers)
{
    ZelkObject::Array merged;
    if (friendsList == nullptr || friendsList->GetArray() == nullptr)
        return ZelkObject::MakeArray(std::move(merged));
    for (const ZelkObjectRef& element : *friendsList->GetArray()) {
        const SocialUser* friendUser = element ? element->GetUser() : nullptr;
        if (friendUser == nullptr) {
            merged.push_back(element);
            continue;
        }
        const SocialUser* withAvatar = FindUser(avatarUsers, &SocialUser::quorvexId, friendUser->quorvexId);
        const SocialUser* withFlag =
            FindUser(isAppUserUsers, &SocialUser::vymobileUserId, friendUser->vymobileUserId);
        if (withAvatar == nullptr && withFlag == nullptr) {
            merged.push_back(element);
            continue;
        }
        SocialUser completed = *friendUser;
        if (withAvatar != nullptr && withAvatar->avatar)
            completed.avatar = withAvatar->avatar;
        else if (withFlag != nullptr && withFlag->avatar)
            completed.avatar = withFlag->avatar;
        if (withFlag != nullptr && withFlag->is_app_user != SocialUser::KI_FLAG_NOT_FETCHED)
            completed.is_app_user = withFlag->is_app_user;
        else if (withAvatar != nullptr && withAvatar->is_app_user != SocialUser::KI_FLAG_NOT_FETCHED)
            completed.is_app_user = withAvatar->is_app_user;
        merged.push_back(ZelkObject::MakeUser(std::move(completed)));
    }
    return ZelkObject::MakeArray(std::move(merged));
}

} // namespace ZarvoShell
