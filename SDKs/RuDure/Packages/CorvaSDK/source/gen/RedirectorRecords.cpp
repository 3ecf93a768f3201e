/*
 * Expands the member tables of the redirector records, registers ServerInfoData by name, and
 * implements the FirstPartyId union. The union holds its blob or its Xbox id as a separately
 * allocated object, and miActive says which pointer may be used. Switching members keeps pointer
 * and index in step, and visiting relies on that.
 */
#include "CorvaSDK/gen/RedirectorRecords.h"

#include "CorvaSDK/TdfVisitor.h"

namespace Corva {
namespace Redirector {

CORVA_TDF_MEMBER_TABLE(IpAddress, IPADDRESS_TDF_MEMBER_INFO, CORVA_REDIRECTOR_IPADDRESS)
CORVA_TDF_MEMBER_TABLE(XboxServerAddress, XBOXSERVERADDRESS_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_XBOXSERVERADDRESS)
CORVA_TDF_MEMBER_TABLE(AddressRemapEntry, ADDRESSREMAPENTRY_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_ADDRESSREMAPENTRY)
CORVA_TDF_MEMBER_TABLE(NameRemapEntry, NAMEREMAPENTRY_TDF_MEMBER_INFO, CORVA_REDIRECTOR_NAMEREMAPENTRY)
CORVA_TDF_MEMBER_TABLE(XboxId, XBOXID_TDF_MEMBER_INFO, CORVA_REDIRECTOR_XBOXID)
CORVA_TDF_MEMBER_TABLE(ServerInstanceRequest, SERVERINSTANCEREQUEST_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_SERVERINSTANCEREQUEST)
CORVA_TDF_MEMBER_TABLE(ServerInstanceInfo, SERVERINSTANCEINFO_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_SERVERINSTANCEINFO)
CORVA_TDF_MEMBER_TABLE(ServerInstanceError, SERVERINSTANCEERROR_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_SERVERINSTANCEERROR)
CORVA_TDF_MEMBER_TABLE(ServerAddressInfo, SERVERADDRESSINFO_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_SERVERADDRESSINFO)
CORVA_TDF_MEMBER_TABLE(ServerEndpointInfo, SERVERENDPOINTINFO_TDF_MEMBER_INFO,
                       CORVA_REDIRECTOR_SERVERENDPOINTINFO)
CORVA_TDF_MEMBER_TABLE(ServerInstance, SERVERINSTANCE_TDF_MEMBER_INFO, CORVA_REDIRECTOR_SERVERINSTANCE)
CORVA_TDF_MEMBER_TABLE(ServerInfoData, SERVERINFODATA_TDF_MEMBER_INFO, CORVA_REDIRECTOR_SERVERINFODATA)
CORVA_TDF_REGISTRATION(ServerInfoData, "Corva::Redirector::ServerInfoData")

void FirstPartyId::switchActiveMember(uint32_t index)
{
    // Both members are released whichever was active, so asking for the current member again also
    // discards its content and builds a new one.
    if (mpBlob != nullptr) {
        // The blob was built with placement new, so its destructor runs explicitly before the
        // block goes back to the group it came from.
        mpBlob->~TdfBlob();
        Allocator::free(mGroup, mpBlob);
        mpBlob = nullptr;
    }
    if (mpXboxId != nullptr) {
        destroyTdf(mpXboxId);
        mpXboxId = nullptr;
    }
    // Marked empty before allocating: if the allocation fails, or the index names neither member,
    // the union stays empty instead of claiming a null member.
    miActive = UNION_NO_MEMBER;
    if (index == MEMBER_BLOB) {
        void* block = Allocator::alloc(mGroup, sizeof(TdfBlob));
        if (block != nullptr) {
            mpBlob = new (block) TdfBlob(mGroup);
            miActive = MEMBER_BLOB;
        }
    } else if (index == MEMBER_XBOXID) {
        mpXboxId = detail::createInGroup<XboxId>(mGroup);
        if (mpXboxId != nullptr)
            miActive = MEMBER_XBOXID;
    }
}

void FirstPartyId::visit(TdfVisitor& visitor, Tdf& root, const Tdf& reference)
{
    // An unknown index is reset to "no member" and nothing is visited, so below this point the
    // active pointer is one of the two.
    if (miActive != MEMBER_BLOB && miActive != MEMBER_XBOXID) {
        miActive = UNION_NO_MEMBER;
        return;
    }
    // The cast is unchecked: the caller must pass a FirstPartyId as the reference.
    const auto& other = static_cast<const FirstPartyId&>(reference);
    // A reference holding another member (or none) has nothing to pair with.
    if (other.miActive != miActive)
        return;
    if (miActive == MEMBER_BLOB)
        visitor.visit(root, *this, TAG_UNION_VALUE, *mpBlob, *other.mpBlob);
    else
        visitor.visit(root, *this, TAG_UNION_VALUE, static_cast<Tdf&>(*mpXboxId), *other.mpXboxId);
}

} // namespace Redirector
} // namespace Corva
