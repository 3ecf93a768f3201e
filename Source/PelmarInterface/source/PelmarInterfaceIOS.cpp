#include "CSPelmar/PelmarInterfaceIOS.h"

#include <algorithm>

#include "Platform/LogText.h"

namespace CSGame {

void PelmarInterfaceIOS::Construct()
{
    mbDeroRurinInProgress = false;
    mbServerUnavailable = false;
    mbUIOpen = false;
    std::fill(mDeviceAccountToken.begin(), mDeviceAccountToken.end(), '\0');
    mDeviceAccountToken.clear();
    mReports.clear();
    mRequests.clear();
}

void PelmarInterfaceIOS::Request(const char* operation, const std::string& argument)
{
    Platform::LogOnce("Pelmar: not signed in, %s shows and posts nothing", operation);
    mRequests.push_back(argument.empty() ? std::string(operation) : std::string(operation) + " " + argument);
}

void PelmarInterfaceIOS::PostPelmarAchievement(const char* key)
{
    Request("PostPelmarAchievement", key ? key : "");
}

void PelmarInterfaceIOS::PostNewsFeedStory(const char* key, ParameterMap* /*parameters*/)
{
    Request("PostNewsFeedStory", key ? key : "");
}

void PelmarInterfaceIOS::ShowPelmarLogoMessage(const char* key, ParameterMap* /*parameters*/)
{
    Request("ShowPelmarLogoMessage", key ? key : "");
}

void PelmarInterfaceIOS::TriggerPelmarMessage()
{
    Request("TriggerPelmarMessage");
}

void PelmarInterfaceIOS::ShowPelmarIcon(bool show)
{
    Request("ShowPelmarIcon", show ? "1" : "0");
}

void PelmarInterfaceIOS::ShowAddFriendUI()
{
    Request("ShowAddFriendUI");
}

void PelmarInterfaceIOS::ShowMoreGames()
{
    Request("ShowMoreGames");
}

void PelmarInterfaceIOS::Add(Report::EKind kind, int requestId, const void* data, bool value)
{
    mReports.push_back(Report{kind, requestId, ZelkObject::FromData(data), value});
}

void PelmarInterfaceIOS::SetFetchAvatarURLData(int requestId, void* userInfo)
{
    Add(Report::EKind::FetchAvatarURLData, requestId, userInfo);
}

void PelmarInterfaceIOS::SetLocalPlayerProfileData(void* user)
{
    Add(Report::EKind::LocalPlayerProfileData, -1, user);
}

void PelmarInterfaceIOS::SetDeroRurinInProgress(bool inProgress)
{
    mbDeroRurinInProgress = inProgress;
    Add(Report::EKind::DeroRurinInProgress, -1, nullptr, inProgress);
}

void PelmarInterfaceIOS::FriendInviteSent(int requestId, void* data)
{
    Add(Report::EKind::FriendInviteSent, requestId, data);
}

void PelmarInterfaceIOS::FriendRemoved(void* data)
{
    Add(Report::EKind::FriendRemoved, -1, data);
}

void PelmarInterfaceIOS::FriendAdded(void* data)
{
    Add(Report::EKind::FriendAdded, -1, data);
}

void PelmarInterfaceIOS::FriendEnumerationFinished(int requestId, void* userInfo)
{
    Add(Report::EKind::FriendEnumerationFinished, requestId, userInfo);
}

void PelmarInterfaceIOS::SetPelmarServerUnavailable()
{
    mbServerUnavailable = true;
    Add(Report::EKind::ServerUnavailable, -1, nullptr);
}

void PelmarInterfaceIOS::SetUIOpen(bool open)
{
    mbUIOpen = open;
    Add(Report::EKind::UIOpen, -1, nullptr, open);
}

} // namespace CSGame
