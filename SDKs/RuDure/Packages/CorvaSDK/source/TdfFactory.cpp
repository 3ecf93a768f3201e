/*
 * Maps record ids to creation functions through hash buckets of linked registrations. A
 * TdfRegistration adds itself on construction and removes itself on destruction, and create()
 * looks up the id and calls its function. The factory links registrations by address, so each must
 * stay in place while listed.
 */
#include "CorvaSDK/TdfFactory.h"

#include "CorvaStrings.h"

namespace Corva {

TdfRegistration::TdfRegistration(const char* fullName, TdfCreateFunction create, uint32_t tdfId,
                                 bool heapOwned)
    : miTdfId(tdfId), mpCreate(create), mbHeapOwned(heapOwned)
{
    corva_strnzcpy(maName, fullName ? fullName : "", K_NAME_SIZE);
    TdfFactory::get().registerTdf(*this);
}

TdfRegistration::~TdfRegistration()
{
    // Such a registration is unlinked by deregisterTdf before that runs this destructor.
    if (mbHeapOwned)
        return;
    // Only the registration the factory holds removes the id: a duplicate that was never added
    // leaves the first one in place.
    if (TdfFactory::get().find(miTdfId) == this)
        TdfFactory::get().deregisterTdf(miTdfId);
}

TdfFactory& TdfFactory::get()
{
    // Built on first use, so static registrations work in whatever order they are initialized, and
    // the factory outlives them.
    static TdfFactory factory;
    return factory;
}

TdfFactory::~TdfFactory()
{
    while (miCount != 0) {
        for (TdfRegistration* head : maBuckets) {
            if (head != nullptr) {
                deregisterTdf(head->miTdfId);
                // The scan restarts after each removal, since the chain has changed.
                break;
            }
        }
    }
}

// The first registration of an id wins; a duplicate is refused and stays unlinked.
bool TdfFactory::registerTdf(TdfRegistration& registration)
{
    if (find(registration.miTdfId) != nullptr)
        return false;
    TdfRegistration*& head = maBuckets[registration.miTdfId % K_BUCKET_COUNT];
    registration.mpNext = head;
    head = &registration;
    ++miCount;
    return true;
}

void TdfFactory::deregisterTdf(uint32_t tdfId)
{
    TdfRegistration** link = &maBuckets[tdfId % K_BUCKET_COUNT];
    while (*link != nullptr) {
        TdfRegistration* registration = *link;
        if (registration->miTdfId != tdfId) {
            link = &registration->mpNext;
            continue;
        }
        *link = registration->mpNext;
        // The link already points past this entry, so the loop can go on after the entry is freed.
        registration->mpNext = nullptr;
        --miCount;
        if (registration->mbHeapOwned) {
            registration->~TdfRegistration();
            Allocator::free(MEM_GROUP_DEFAULT, registration);
        }
    }
}

const TdfRegistration* TdfFactory::find(uint32_t tdfId) const
{
    for (const TdfRegistration* r = maBuckets[tdfId % K_BUCKET_COUNT]; r != nullptr; r = r->mpNext) {
        if (r->miTdfId == tdfId)
            return r;
    }
    return nullptr;
}

Tdf* TdfFactory::create(uint32_t tdfId, MemoryGroupId group) const
{
    const TdfRegistration* registration = find(tdfId);
    return registration ? registration->mpCreate(group) : nullptr;
}

} // namespace Corva
