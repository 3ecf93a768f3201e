#pragma once
// The registry of record types that can travel in variable members: 31 chains of registrations
// by record id % 31, looked up by id only. Each registered class has one static registration,
// made at program start; a second registration of an id already present is ignored, and a static
// registration removes its id when it is destroyed at exit. Created on first use, single-threaded
// (start-up and the client's thread).

#include <cstdint>

#include "CorvaSDK/Tdf.h"

namespace Corva {

using TdfCreateFunction = Tdf* (*)(MemoryGroupId group);

class TdfRegistration {
public:
    static constexpr uint32_t K_NAME_SIZE = 128;

    // Fills the fields (a null name gives "", longer names are cut to 127 characters) and adds
    // itself to the factory unless the id is registered already.
    TdfRegistration(const char* fullName, TdfCreateFunction create, uint32_t tdfId, bool heapOwned = false);
    TdfRegistration(const TdfRegistration&) = delete;
    TdfRegistration& operator=(const TdfRegistration&) = delete;
    // Deregisters its id unless heap-owned.
    ~TdfRegistration();

    uint32_t getTdfId() const { return miTdfId; }
    const char* getFullName() const { return maName; }
    TdfCreateFunction getCreateFunction() const { return mpCreate; }
    bool isHeapOwned() const { return mbHeapOwned; }

private:
    friend class TdfFactory;

    TdfRegistration* mpNext = nullptr;
    uint32_t miTdfId;
    char maName[K_NAME_SIZE];
    TdfCreateFunction mpCreate;
    bool mbHeapOwned;
};

class TdfFactory {
public:
    static constexpr uint32_t K_BUCKET_COUNT = 31;

    static TdfFactory& get();

    // False (nothing added) when the id is registered already.
    bool registerTdf(TdfRegistration& registration);
    // Unlinks every registration of the id; a heap-owned one is returned to group 0.
    void deregisterTdf(uint32_t tdfId);
    // The first registration of the id in its chain, or null.
    const TdfRegistration* find(uint32_t tdfId) const;
    // A new record of the id's type in the group, or null for an unregistered id.
    Tdf* create(uint32_t tdfId, MemoryGroupId group) const;
    uint32_t getCount() const { return miCount; }

private:
    TdfFactory() = default;
    ~TdfFactory();

    TdfRegistration* maBuckets[K_BUCKET_COUNT] = {};
    uint32_t miCount = 0;
};

} // namespace Corva
