#pragma once
// The bridge to the platform's mail composer. This platform has none, and no mail account is set
// up for the game: the device cannot send mail, opening the composer shows nothing, and the
// composer's completion (whatever its result or error) has nothing to dismiss and reports nothing
// to the game. Each unsupported call is logged once. No screen of the game calls these today.

#include <string>

namespace Platform {
namespace MailComponent {

// The composer's outcomes, as the platform reports them.
enum class EResult { CANCELLED, SAVED, SENT, FAILED };

// Shows nothing and returns nothing.
void OpenMailDialog(const std::u16string& subject, const std::u16string& body);
// Whether the device is set up to send mail: never here.
bool CanSendMail();
// The composer's completion: nothing is reported, whatever the result and error.
void OnComposeFinished(EResult result, int error);

} // namespace MailComponent
} // namespace Platform
