/*
 * Turns the network code's connection-error requests into pop-ups with a single ok answer, spawned
 * through PopUpManager. They carry no callback and no user data, so the press is reported to
 * nobody here. The object keeps no state of its own, and one static instance serves every caller
 * of Get.
 */
#include "ConnectionErrorPopUp.h"

#include "ZarvoLibPopUps/PopUpManager.h"

namespace ZarvoLib {

namespace {

// One "ok" item that is both the default and the cancel choice.
const vystl::vector<PopupMenuItem>& OkOnly()
{
    // Built on the first call and then shared, so both kinds of message pass the same list.
    static const vystl::vector<PopupMenuItem> items = {{u"ok", StringId::MENU_OK}};
    return items;
}

} // namespace

void ConnectionErrorPopUp::ShowMessage(const char16_t* message)
{
    PopUpManager::SpawnPopUp(StringId::POPUP_CONNECTION_ERROR_TITLE, vystl::wstring(message), OkOnly(), u"ok",
                             u"ok", nullptr, nullptr);
}

void ConnectionErrorPopUp::ShowServerNotAvailable(bool loggedInToCorva)
{
    PopUpManager::SpawnPopUp(StringId::POPUP_CONNECTION_ERROR_TITLE,
                             loggedInToCorva ? StringId::POPUP_FERROBY_SERVER_NOT_AVAILABLE
                                             : StringId::POPUP_SERVER_NOT_AVAILABLE,
                             OkOnly(), u"ok", u"ok", nullptr, nullptr);
}

void ConnectionErrorPopUp::ClearPendingErrorCode()
{
    PopUpManager::ClearErrorCode();
}

ConnectionErrorPopUp* ConnectionErrorPopUp::Get()
{
    static ConnectionErrorPopUp popUp;
    return &popUp;
}

} // namespace ZarvoLib
