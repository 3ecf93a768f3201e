#pragma once
// Completes a friends list with the two replies fetched for it: the is-application-user reply
// covers the friends by mobile user id, the avatars reply by account id. Neither reply alone
// holds every friend (a friend without one of the two ids is missing from the reply made by that
// id), so the list handed to the game is built from the friends list itself.

#include "zelk/ZelkObject.h"

namespace ZarvoShell {

// An array holding every element of friendsList in its order. Each user is completed with the
// avatar of the avatars reply's user with the same account id (else of the is-application-user
// reply's user with the same mobile id) and with the is-application-user flag of the
// is-application-user reply's user (else of the avatars reply's user), where those users carry
// them; whatever neither reply carries stays as the friends list has it. Each argument may be
// null or hold no array.
ZelkObjectRef MergeFriendsList(const ZelkObject* friendsList, const ZelkObject* isAppUserUsers,
                               const ZelkObject* avatarUsers);

} // namespace ZarvoShell
