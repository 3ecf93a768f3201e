#include "CSNetwork/NetworkInputInterface.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/RequestMessages.h"
#include "CSNetwork/Url.h"
#include "HgxCore/Constants.h"
#include "HgxNetwork/HttpRequestMessages.h"
#include "Platform/LogText.h"
#include "SignedOut.h"
#include "VyStdC/String.h"

namespace CSNetwork {

namespace {

// The local player's controller.
constexpr int32_t KI_CONTROLLER = 0;
// The persona name the add-persona request gives (13 characters).
constexpr const char16_t* KA_PERSONA_NAME = u"ZarvoDriver01";

HgxNetwork::ServerServiceRequest Header(int32_t type, int32_t operation)
{
    return {type, 0, operation};
}

// Copies text into a fixed field of Capacity characters, cut so the zero always fits.
template <size_t Capacity>
void CopyText(char16_t (&field)[Capacity], const char16_t* text)
{
    size_t i = 0;
    for (; text != nullptr && i + 1 < Capacity && text[i] != u'\0'; ++i)
        field[i] = text[i];
    field[i] = u'\0';
}

NetworkManager* Manager()
{
    NetworkInputInterface* input = NetworkInputInterface::GetNetworkInputInterface();
    return input != nullptr ? input->GetNetworkManager() : nullptr;
}

// Posts the request with its type as the tag; a full queue takes nothing and the game's
// operation gets no result.
template <typename Request>
void Post(const Request& request)
{
    const auto* header = reinterpret_cast<const HgxNetwork::ServerServiceRequest*>(&request);
    NetworkInputInterface::RequestServerService(header, static_cast<int>(sizeof(Request)), header->miType);
}

void PostUserRequest(int32_t type, int operation)
{
    ServerServiceUserRequest request{Header(type, operation), 0};
    Post(request);
}

} // namespace

int32_t GameReportModeCode(int modeTypeId)
{
    switch (modeTypeId) {
    case 100:
        return 0;
    case 200:
        return 2;
    case 300:
        return 1;
    default:
        return -1;
    }
}

ServerServiceRequestUploadOfflineGameReport MakeGameReportRequest(int operation, int modeTypeId,
                                                                  int modeLevelId, int score, int vehicle,
                                                                  int pending, bool improved)
{
    ServerServiceRequestUploadOfflineGameReport request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_UPLOAD_OFFLINE_GAME_REPORT, operation);
    request.miModeCode = GameReportModeCode(modeTypeId);
    request.miLevelKey = modeTypeId + modeLevelId;
    request.miScore = score;
    request.miVehicle = vehicle;
    request.miPending = static_cast<int16_t>(pending);
    request.muAlwaysOne = 1;
    request.mbImproved = improved ? 1 : 0;
    return request;
}

bool NetworkInputInterface::RequestServerService(const HgxNetwork::ServerServiceRequest* request, int size,
                                                 int tag)
{
    NetworkManager* manager = Manager();
    return manager != nullptr && manager->PostRequest(request, size, tag);
}

NetworkInputInterface* NetworkInputInterface::spInstance = nullptr;

void NetworkInputInterface::Construct(const NetworkManagerState* state, NetworkManager* manager,
                                      CSPlayer::PlayerManager* players)
{
    mpState = state;
    mpManager = manager;
    mpPlayers = players;
    spInstance = this;
}

void NetworkInputInterface::Connect(int operation, bool flag)
{
    ServerServiceConnectRequest request{Header(HgxNetwork::E_REQUEST_CONNECT, operation),
                                        flag ? uint8_t{1} : uint8_t{0}};
    Post(request);
}

void NetworkInputInterface::Disconnect()
{
    const HgxNetwork::ServerServiceRequest request =
        Header(HgxNetwork::E_REQUEST_DISCONNECT, HgxNetwork::KI_NO_OPERATION);
    Post(request);
}

// The connection service's message is forgotten until the server sends the next one.
void NetworkInputInterface::ClearConnectionErrorMessage()
{
    NetworkManager* manager = Manager();
    CorvaServiceCollection* corva = manager != nullptr ? manager->GetCorvaCollection() : nullptr;
    if (corva != nullptr)
        corva->GetConnectionService().ClearConnectionMessage();
}

void NetworkInputInterface::ToggleRenderConnectedState() { }

void NetworkInputInterface::LogIn(int operation)
{
    ServerServiceLogInRequest request{Header(HgxNetwork::E_REQUEST_LOG_IN, operation), 0, KI_CONTROLLER};
    Post(request);
}

void NetworkInputInterface::PCLogIn(int operation)
{
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return;
    // The development log-in uses the account the settings give; without one it fails at once
    // rather than sending an account built into the program.
    if (manager->GetTestAccountEmail().empty() || manager->GetTestAccountPassword().empty()) {
        Platform::LogOnce("Network: no test account is set, the development log-in fails");
        manager->PostLocalResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED);
        return;
    }
    ServerServicePCLogInRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_PC_LOG_IN, operation);
    CopyText(request.macEmail, manager->GetTestAccountEmail().c_str());
    CopyText(request.macPassword, manager->GetTestAccountPassword().c_str());
    Post(request);
    std::memset(request.macPassword, 0, sizeof(request.macPassword));
}

void NetworkInputInterface::PelmarLogIn(int operation)
{
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return;
    std::string token = manager->GetAuthToken();
    if (token.empty()) {
        Platform::LogOnce("Network: no device account token, the device log-in fails");
        manager->PostLocalResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED);
        return;
    }
    ServerServicePelmarLogInRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_PELMAR_LOG_IN, operation);
    // A token longer than the field is cut: the request carries at most 1,024 bytes of it.
    std::memcpy(request.macToken, token.data(), std::min(token.size(), sizeof(request.macToken) - 1));
    request.miUser = 0;
    Post(request);
    std::memset(request.macToken, 0, sizeof(request.macToken));
    std::fill(token.begin(), token.end(), '\0');
}

void NetworkInputInterface::AddPersona(int operation)
{
    ServerServiceAddPersonaRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_ADD_PERSONA, operation);
    CopyText(request.macPersona, KA_PERSONA_NAME);
    Post(request);
}

void NetworkInputInterface::FetchAccountInfo(int operation)
{
    PostUserRequest(HgxNetwork::E_REQUEST_ACCOUNT_INFO, operation);
}

void NetworkInputInterface::FetchTosInfo(int operation)
{
    PostUserRequest(HgxNetwork::E_REQUEST_TOS_INFO, operation);
}

void NetworkInputInterface::FetchTosDocuments(int operation)
{
    PostUserRequest(HgxNetwork::E_REQUEST_TOS_DOCUMENTS, operation);
}

void NetworkInputInterface::AcceptTOS(int operation, bool accepted)
{
    ServerServiceAcceptTosRequest request{Header(HgxNetwork::E_REQUEST_ACCEPT_TOS, operation), 0,
                                          accepted ? uint8_t{1} : uint8_t{0}};
    Post(request);
}

void NetworkInputInterface::CreateAccount(int operation, vystl::wstring email, vystl::wstring password,
                                          vystl::wstring language)
{
    ServerServiceCreateAccountRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_CREATE_ACCOUNT, operation);
    // The language code is ASCII; its first three characters are kept.
    for (size_t i = 0; i < 3 && i < language.size(); ++i)
        request.macLanguage[i] = language[i] < 0x80 ? static_cast<char>(language[i]) : '?';
    CopyText(request.macEmail, email.c_str());
    CopyText(request.macPassword, password.c_str());
    request.miController = KI_CONTROLLER;
    Post(request);
    std::memset(request.macPassword, 0, sizeof(request.macPassword));
}

void NetworkInputInterface::ForgotPassword(int operation, vystl::wstring email)
{
    ServerServiceForgotPasswordRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_FORGOT_PASSWORD, operation);
    CopyText(request.macEmail, email.c_str());
    Post(request);
}

void NetworkInputInterface::AssociateAccount(int operation, vystl::wstring email, vystl::wstring password)
{
    ServerServiceAssociateAccountRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_ASSOCIATE_ACCOUNT, operation);
    CopyText(request.macEmail, email.c_str());
    CopyText(request.macPassword, password.c_str());
    request.miController = KI_CONTROLLER;
    Post(request);
    std::memset(request.macPassword, 0, sizeof(request.macPassword));
}

void NetworkInputInterface::UpdateStoredSpammables(bool vyEmailAllowed, bool partnerEmailAllowed)
{
    ServerServiceStoreSpammablesRequest request{
        Header(HgxNetwork::E_REQUEST_STORE_SPAMMABLES, HgxNetwork::KI_NO_OPERATION),
        vyEmailAllowed ? uint8_t{1} : uint8_t{0}, partnerEmailAllowed ? uint8_t{1} : uint8_t{0}};
    Post(request);
}

void NetworkInputInterface::UpdateSpammablesOnServer(int operation)
{
    PostUserRequest(HgxNetwork::E_REQUEST_SEND_SPAMMABLES, operation);
}

void NetworkInputInterface::UploadGameReport(int operation, int modeTypeId, int modeLevelId, int score,
                                             int vehicle, int pending, bool improved)
{
    // Reports are sent only while logged in; the game checks that itself before asking.
    if (!NetworkManagerState::IsLoggedInToCorva())
        return;
    const ServerServiceRequestUploadOfflineGameReport request =
        MakeGameReportRequest(operation, modeTypeId, modeLevelId, score, vehicle, pending, improved);
    Post(request);
}

bool NetworkInputInterface::BuildFerrobyViewModelUrl(Url& url, const vystl::wstring& query)
{
    NetworkInputInterface* input = GetNetworkInputInterface();
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return false;
    // The query's UTF-8 text in the URL's room (the event page sends one during play). A query too
    // long for any URL keeps only what fits, which still overflows the URL: it is refused whole.
    char tail[Url::KI_URL_BYTES];
    Vy::StdC::Strlcpy(tail, query.c_str(), sizeof(tail), query.size());
    const char* name = input->mpPlayers != nullptr ? input->mpPlayers->mLocalPlayerNameAscii.getBuffer() : "";
    url.Construct(E_URL_VIEW_MODEL);
    url.AddParameter("session", NetworkManagerState::GetSessionKeyTextForLocalPlayer());
    url.AddParameter("platform", HgxCore::KPC_PLATFORM_NAME);
    url.AddParameter("language", manager->GetFerrobyLanguage().c_str());
    url.AddParameter("version", KPC_FERROBY_VERSION);
    url.AddParameter("pName", name);
    url.AddBulkParams(tail);
    return url.IsValid();
}

void NetworkInputInterface::GetFerrobyViewModel(int operation, const vystl::wstring& query)
{
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return;
    // The URL carries the session key: it is built on the stack, copied into the request and
    // never logged.
    Url url;
    if (!BuildFerrobyViewModelUrl(url, query)) {
        // Too long to send whole: refused rather than cut.
        manager->PostLocalResult(operation, HgxNetwork::E_SERVER_ERROR_FAILED);
        return;
    }
    char* reply = manager->GetHTTPReplyBuffer();
    reply[0] = '\0';
    HgxNetwork::ServerServiceHttpGetRequest request{};
    request.mHeader = Header(HgxNetwork::E_REQUEST_HTTP_GET, operation);
    std::memcpy(request.macUrl, url.GetUrl(), static_cast<size_t>(url.GetLength()) + 1);
    request.mpReceiveBuffer = reply;
    request.miBufferSize = NetworkManager::KI_HTTP_REPLY_BYTES - 1;
    request.mbSendTextPlain = false;
    if (!RequestServerService(&request.mHeader, static_cast<int>(sizeof(request)), request.mHeader.miType)) {
        // A full request queue would leave the one-at-a-time web queue waiting for a result that
        // never comes: the operation ends at once with no room.
        manager->PostLocalResult(operation, HgxNetwork::E_SERVER_ERROR_NO_ROOM);
    }
    std::memset(request.macUrl, 0, sizeof(request.macUrl));
}

void NetworkInputInterface::FixUpHTTPRequestResponse(int operation)
{
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return;
    const HgxNetwork::ServerServiceResultsQueue& results = manager->GetResults();
    for (int32_t i = 0; i < results.GetCount(); ++i) {
        if (results.GetLength(i) < static_cast<int32_t>(sizeof(HgxNetwork::ServerServiceResultWithValue)))
            continue;
        const auto* result =
            reinterpret_cast<const HgxNetwork::ServerServiceResultWithValue*>(results.GetMessage(i));
        const int32_t value = result->miValue;
        // A failed result (value -1) changes nothing; a value past the buffer cannot come from a
        // request of this layer, and is ignored too.
        if (result->mResult.miOperationId == operation && value >= 0 &&
            value < NetworkManager::KI_HTTP_REPLY_BYTES)
            manager->GetHTTPReplyBuffer()[value] = '\0';
    }
}
void NetworkInputInterface::CancelLogin(int operation)
{
    PostUserRequest(HgxNetwork::E_REQUEST_CANCEL_LOG_IN, operation);
}
namespace {
GamerPictureManageriOS* GamerPictures()
{
    NetworkInputInterface* input = NetworkInputInterface::GetNetworkInputInterface();
    NetworkManager* manager = input != nullptr ? input->GetNetworkManager() : nullptr;
    return manager != nullptr ? &manager->GetGamerPictures() : nullptr;
}
} // namespace
void NetworkInputInterface::GetGamerPic(int player, vystl::wstring gamer, int texture)
{
    GamerPictureManageriOS* pictures = GamerPictures();
    if (pictures == nullptr)
        return;
    // Gamer names are ASCII; anything else cannot match a user name.
    std::string name;
    for (const char16_t unit : gamer)
        name.push_back(unit < 128 ? static_cast<char>(unit) : '?');
    pictures->GetGamerPic(player, name.c_str(), texture);
}
void NetworkInputInterface::CancelPictureDownload()
{
    if (GamerPictureManageriOS* pictures = GamerPictures())
        pictures->CancelPictureDownload();
}
bool NetworkInputInterface::IsGamerPicDownloaded()
{
    const GamerPictureManageriOS* pictures = GamerPictures();
    return pictures != nullptr && pictures->IsGamerPicDownloaded();
}
bool NetworkInputInterface::DidGamerPicDownloadSucceed()
{
    const GamerPictureManageriOS* pictures = GamerPictures();
    return pictures != nullptr && pictures->DidGamerPicDownloadSucceed();
}
void NetworkInputInterface::AddFriend(vystl::wstring name)
{
    NetworkInputInterface* input = GetNetworkInputInterface();
    if (input == nullptr || input->mpPlayers == nullptr) {
        LogSignedOutOnce("AddFriend");
        return;
    }
    // The friends list looks the name up on the online services, then invites the user through
    // the mobile SDK; its action flags report the end, a failure included.
    const std::string utf8 = WideToUtf8(name.c_str(), name.size());
    input->mpPlayers->GetFriendsList().SendFriendRequest(HgxNetwork::PlayerName(utf8.c_str()));
}
void NetworkInputInterface::SetURLEncodedParam(vystl::wstring parameter)
{
    if (NetworkManager* manager = Manager())
        manager->SetURLEncodedParam(WideToUtf8(parameter.c_str(), parameter.size()).c_str());
}
void NetworkInputInterface::SetIsLoggedInToFerroby(bool loggedIn)
{
    if (NetworkManager* manager = Manager())
        manager->SetLoggedInToFerroby(loggedIn);
}
void NetworkInputInterface::SpamFriends(vystl::wstring, vystl::wstring)
{
    LogSignedOutOnce("SpamFriends");
}

} // namespace CSNetwork
