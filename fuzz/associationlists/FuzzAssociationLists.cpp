// Feeds the association-list API what the server sends: chunks of [kind, length (2 bytes, most
// significant first), record bytes], each read into a "getLists" reply (kind even) or a membership
// notification (kind odd) and applied to the lists the API holds. After the input the lists are
// released as at a sign-out. Whatever the records hold (repeated ids and names, lists of one type
// under several names, removals of members never added), the indexes and the member vectors stay
// consistent: every member found by id or name is in its list's vector.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Check.h"
#include "CorvaSDK/AssociationListAPI.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "FuzzTarget.h"
#include "Heat2Decoder.h"

namespace {

using namespace Corva;
using namespace Corva::Association;

int32_t NetworkStarted(uint32_t selector)
{
    return selector == 0x6F70656Eu /* open */ ? 1 : -1;
}

AssociationListAPI* Api()
{
    static CorvaHub* hub = [] {
        CorvaHub::setNetStatusFunction(&NetworkStarted);
        CorvaHub::InitParameters parameters;
        std::strcpy(parameters.ClientName, "fuzz");
        std::strcpy(parameters.ClientVersion, "1.0");
        std::strcpy(parameters.ClientSkuId, "fuzz");
        std::strcpy(parameters.ServiceName, "fuzz");
        CorvaHub* made = nullptr;
        CorvaHub::initialize(&made, parameters, Allocator::getAllocator());
        if (made != nullptr)
            AssociationListAPI::createAPI(made, AssociationListAPI::AssociationListApiParams());
        return made;
    }();
    return AssociationListAPI::getAPI(hub);
}

void Ignore(int32_t, JobId) { }

template <class T>
bool Decode(const uint8_t* data, size_t size, T& record)
{
    // A copy of its own, so a read past the chunk is seen.
    std::unique_ptr<uint8_t[]> storage(new uint8_t[size + 1]);
    if (size != 0)
        std::memcpy(storage.get(), data, size);
    RawBuffer buffer(storage.get(), static_cast<uint32_t>(size));
    buffer.put(static_cast<uint32_t>(size));
    Heat2Decoder decoder(false);
    decoder.setBuffer(buffer);
    return decoder.visit(record, record);
}

void CheckIndexes(const AssociationListAPI& api)
{
    for (const AssociationList* list : api.getLists()) {
        for (const AssociationListMember* member : list->getMemberVector()) {
            const AssociationListMember* byId = list->getMemberByCorvaId(member->getCorvaId());
            const AssociationListMember* byName = list->getMemberByPersonaName(member->getPersonaName());
            for (const AssociationListMember* found : {byId, byName}) {
                bool held = found == nullptr;
                for (const AssociationListMember* other : list->getMemberVector())
                    held = held || other == found;
                FuzzSupport::Check(held, "an index names a member its list does not hold");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AssociationListAPI* api = Api();
    FuzzSupport::Check(api != nullptr, "the hub and its list API could not be made");
    if (size > (1u << 16))
        return 0;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at];
        size_t length = (static_cast<size_t>(data[at + 1]) << 8) | data[at + 2];
        at += 3;
        if (length > size - at)
            length = size - at;
        if ((kind & 1) == 0) {
            Lists lists(MEM_GROUP_FRAMEWORK_TEMP);
            if (Decode(data + at, length, lists))
                api->onGetListsReply(&lists, 0, JobId(1), GetListsCb(&Ignore));
        } else {
            UpdateListWithMembersRequest notification(MEM_GROUP_FRAMEWORK_TEMP);
            if (Decode(data + at, length, notification))
                api->onNotifyUpdateListMembership(&notification);
        }
        CheckIndexes(*api);
        at += length;
    }
    // The sign-in ends: every list goes, and the waits for users with them.
    api->getHub()->getScheduler().removeByAssociatedObject(api);
    api->onCorvaStateChange(nullptr, 0, CorvaStateProvider::STATE_AUTHENTICATED,
                            CorvaStateProvider::STATE_SERVER_CONNECTED, 0);
    FuzzSupport::Check(api->getLists().empty(), "lists left after the sign-out");
    return 0;
}
