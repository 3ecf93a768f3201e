/*
 * Follows one server request to its end by polling. The constructor takes the next id from a
 * counter shared by all operations, and Update asks the delegates of NetworkManagerState about
 * that id until they report it finished. It then stores both error numbers and settles the state,
 * after which further updates do nothing. The class's own new and delete take the memory from a
 * pool of equal slots.
 */
#include "ZarvoLibNetwork/ServerOperation.h"

#include "Platform/LogText.h"
#include "VySTL/slot_pool.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace ZarvoLib {
namespace Network {

int ServerOperation::siNextUniqueOperationID = ServerOperation::KI_FIRST_ID;

namespace {

vystl::slot_pool<sizeof(ServerOperation), ServerOperation::KU_POOLED_OPERATIONS> gServerOperationPool;

} // namespace

void* ServerOperation::operator new(std::size_t size)
{
    return gServerOperationPool.allocate(size);
}

void ServerOperation::operator delete(void* block) noexcept
{
    gServerOperationPool.deallocate(block);
}

ServerOperation::ServerOperation(std::u16string_view name) : miId(siNextUniqueOperationID), mName(name)
{
    // After KI_LAST_ID comes KI_FIRST_ID again, so an id repeats after a full round.
    siNextUniqueOperationID = miId + 1 > KI_LAST_ID ? KI_FIRST_ID : miId + 1;
}

void ServerOperation::Update()
{
    if (meState != E_STATE_PENDING || NetworkManagerState::mIsServerOpFinishedDelegate == nullptr ||
        !NetworkManagerState::mIsServerOpFinishedDelegate(miId))
        return;
    miError = NetworkManagerState::mGetServerOpErrorDelegate(miId);
    miSDKError = NetworkManagerState::mGetServerOpSDKErrorDelegate(miId);
    if (miError == 0) {
        meState = E_STATE_SUCCEEDED;
        return;
    }
    meState = E_STATE_FAILED;
    // The sign-in asking for log-in details is the step before the device's own account signs in,
    // not a failure of the player's sign-in.
    if (miError == KI_ERROR_DISPLAY_LOGIN)
        Platform::Log("ServerOperation %d: the server asks for log-in details (%d)", miId, miError);
    else
        Platform::Log("ServerOperation FAILED %d", miError);
}

} // namespace Network
} // namespace ZarvoLib
