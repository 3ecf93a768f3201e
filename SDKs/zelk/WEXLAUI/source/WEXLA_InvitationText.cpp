#include "WEXLA_InvitationText.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

std::string GetHTMLMessage()
{
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    return std::string(" <!DOCTYPE html><html><head><title></title></head><body><h1>") +
           strings.getStringWithKey(WEXLA_STRING_JOIN_WEXLA_TITLE_STR) + "</h1><p>" +
           strings.getStringWithKey(WEXLA_STRING_JOIN_WEXLA_STR) + "</p><p><img src=\"" +
           K_INVITATION_LOGO_URL + "\" alt=\"Vy Mobile\"></p></body></html> ";
}

} // namespace zelk
