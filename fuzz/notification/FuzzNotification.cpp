// Feeds a notification to a component manager holding the user-sessions proxy: the first byte is
// the notification id, the rest its body. Whatever the bytes, routing stays inside them, every
// handler of ids 1 to 5 is called exactly once (with a record read without fault, or none) and
// other ids reach nobody.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Check.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "FuzzTarget.h"
#include "Heat2Decoder.h"

using FuzzSupport::Check;

namespace {

using namespace Corva;

struct Seen {
    int miCalls = 0;
    template <class Record>
    void on(const Record* record)
    {
        ++miCalls;
        if (record != nullptr)
            Check(record->getMemoryGroupId() == MEM_GROUP_DEFAULT, "record from the wrong group");
    }
    void onExtended(const UserSessionExtendedDataUpdate* r) { on(r); }
    void onAdded(const NotifyUserAdded* r) { on(r); }
    void onRemoved(const NotifyUserRemoved* r) { on(r); }
    void onDisconnected(const UserSessionDisconnectReason* r) { on(r); }
    void onUpdated(const UserStatus* r) { on(r); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1u << 20)
        return 0;
    Heat2Decoder decoder(true);
    TdfDecoder::setNotificationDecoder(&decoder);
    Seen seen;
    {
        ComponentManager manager;
        manager.createComponent(UserSessions::COMPONENT_ID, &UserSessions::createInstance);
        auto* sessions = static_cast<UserSessions*>(manager.getComponentById(UserSessions::COMPONENT_ID));
        sessions->setUserSessionExtendedDataUpdateHandler(
            UserSessions::ExtendedDataUpdateHandler::bind<Seen, &Seen::onExtended>(&seen));
        sessions->setUserAddedHandler(UserSessions::UserAddedHandler::bind<Seen, &Seen::onAdded>(&seen));
        sessions->setUserRemovedHandler(
            UserSessions::UserRemovedHandler::bind<Seen, &Seen::onRemoved>(&seen));
        sessions->setUserSessionDisconnectedHandler(
            UserSessions::SessionDisconnectedHandler::bind<Seen, &Seen::onDisconnected>(&seen));
        sessions->setUserUpdatedHandler(
            UserSessions::UserUpdatedHandler::bind<Seen, &Seen::onUpdated>(&seen));
        // The body in its own block, so a read past it is caught by the sanitizer build.
        std::vector<uint8_t> body(data + 1, data + size);
        manager.handleNotification(UserSessions::COMPONENT_ID, data[0], body.empty() ? nullptr : body.data(),
                                   static_cast<uint32_t>(body.size()));
    }
    Check(seen.miCalls == ((data[0] >= 1 && data[0] <= 5) ? 1 : 0),
          "a notification reached the wrong handlers");
    TdfDecoder::setNotificationDecoder(nullptr);
    return 0;
}
