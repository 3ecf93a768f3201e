#include "Platform/MailComponent.h"

#include "Platform/LogText.h"

namespace Platform {
namespace MailComponent {

void OpenMailDialog(const std::u16string& /*subject*/, const std::u16string& /*body*/)
{
    LogOnce("MailComponent: the mail composer is not available");
}

bool CanSendMail()
{
    return false;
}

void OnComposeFinished(EResult /*result*/, int /*error*/)
{
    // No composer was shown, so there is nothing to dismiss.
}

} // namespace MailComponent
} // namespace Platform
