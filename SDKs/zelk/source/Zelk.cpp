#include "zelk/Zelk.h"

namespace {

struct State {
    MTX_EventHandler mHandler = nullptr;
    int miNextRequestId = 1;
    bool mbLoggingDisabled = false;
    std::vector<std::string> mCalls;
    ZelkObjectRef mCurrentUser;
    std::string mProductBuyURL;
};

State& GetState()
{
    static State state;
    return state;
}

int Record(const char* name)
{
    GetState().mCalls.emplace_back(name);
    return 1;
}

// Logs the call with its id list and hands out the next request id.
int RecordRequest(const char* name, const std::vector<std::string>& ids)
{
    std::string entry = std::string(name) + " [";
    for (size_t i = 0; i < ids.size(); ++i)
        entry += (i == 0 ? "" : ", ") + ids[i];
    GetState().mCalls.push_back(entry + "]");
    return GetState().miNextRequestId++;
}

} // namespace

int RegisterHandler(MTX_EventHandler handler)
{
    GetState().mHandler = handler;
    return Record("RegisterHandler");
}

int StartPelmar(bool)
{
    return Record("StartPelmar");
}

int StopPelmar()
{
    return Record("StopPelmar");
}

int SetGameWindow(void*)
{
    return Record("SetGameWindow");
}

int SetGameName(const ZelkDictionary&)
{
    return Record("SetGameName");
}

int SetPelmarUIMode(PELMAR_UI_MODE)
{
    return Record("SetPelmarUIMode");
}

int SetLanguage(const char* languageCode)
{
    GetState().mCalls.push_back(std::string("SetLanguage ") + (languageCode ? languageCode : ""));
    return 1;
}

int PauseZelk()
{
    return Record("PauseZelk");
}

int ResumeZelk()
{
    return Record("ResumeZelk");
}

int SendZelkIntoBackground()
{
    return Record("SendZelkIntoBackground");
}

int BringZelkIntoForeground()
{
    return Record("BringZelkIntoForeground");
}

int CleanZelk()
{
    return Record("CleanZelk");
}

int RegisterDeviceToken(const std::vector<std::uint8_t>&)
{
    return Record("RegisterDeviceToken");
}

int ZelkNotifyRemoteNotification(const ZelkDictionary&)
{
    return Record("ZelkNotifyRemoteNotification");
}

int HandleOpenURL(const char*)
{
    return Record("HandleOpenURL");
}

int GameOrientationChanged(int)
{
    return Record("GameOrientationChanged");
}

std::string GetProductBuyURL(DEVICE_BUILD_TYPE)
{
    Record("GetProductBuyURL");
    return GetState().mProductBuyURL;
}

ZelkObjectRef GetCurrentUser()
{
    Record("GetCurrentUser");
    return GetState().mCurrentUser;
}

int IsAppUser(const std::vector<std::string>& mobileUserIds)
{
    return RecordRequest("IsAppUser", mobileUserIds);
}

int GetAvatarsByUserIds(const std::vector<std::string>& accountIds)
{
    return RecordRequest("GetAvatarsByUserIds", accountIds);
}

int TriggerGlobalPelmarMessage()
{
    return Record("TriggerGlobalPelmarMessage");
}

int GetMessage(int kind, bool cached)
{
    GetState().mCalls.push_back("GetMessage " + std::to_string(kind) + (cached ? " true" : " false"));
    return 1;
}

int DismissPelmarMessage()
{
    return Record("DismissPelmarMessage");
}

bool GetLoggingDisable()
{
    return GetState().mbLoggingDisabled;
}

int SetLoggingDisable(bool disable)
{
    GetState().mbLoggingDisabled = disable;
    return Record("SetLoggingDisable");
}

bool ZelkInjectEvent(MTX_EventID event, int requestId, void* data)
{
    if (GetState().mHandler == nullptr)
        return false;
    GetState().mHandler(event, requestId, data);
    return true;
}

const std::vector<std::string>& ZelkGetCallLog()
{
    return GetState().mCalls;
}

void ZelkSetCurrentUser(ZelkObjectRef user)
{
    GetState().mCurrentUser = std::move(user);
}

void ZelkSetProductBuyURL(const std::string& url)
{
    GetState().mProductBuyURL = url;
}

void ZelkReset()
{
    GetState() = State{};
}
