#pragma once
// Generated unions of records: at most one member record, chosen by index (127: none). Two
// storage forms: IN_PLACE keeps the active member in storage inside the union (switching never
// allocates), ALLOCATED allocates it from the union's group and frees it there. A union visits
// only its active member, under the tag "VALU", with the reference union's active member; an
// index naming no member is stored as 127 and visits nothing.
//
// A union class derives from TdfRecordUnion<itself, form, member records...>.

#include <algorithm>
#include <cstddef>
#include <new>
#include <tuple>

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

enum class TdfUnionStorage { IN_PLACE, ALLOCATED };

template <class Derived, TdfUnionStorage Form, class... Members>
class TdfRecordUnion : public TdfUnion {
public:
    static constexpr uint32_t MEMBER_COUNT = sizeof...(Members);

    explicit TdfRecordUnion(MemoryGroupId group) : TdfUnion(group), mGroup(group) { }
    ~TdfRecordUnion() override { switchActiveMember(UNION_NO_MEMBER); }

    void visit(TdfVisitor& visitor, Tdf& root, const Tdf& reference) override
    {
        if (miActive >= MEMBER_COUNT) {
            miActive = UNION_NO_MEMBER;
            return;
        }
        const auto& other = static_cast<const TdfRecordUnion&>(reference);
        // A reference holding another member (or none) has nothing to pair with.
        if (other.miActive != miActive || other.mpActive == nullptr)
            return;
        visitor.visit(root, *this, TAG_UNION_VALUE, *mpActive, *other.mpActive);
    }
    Tdf* clone(MemoryGroupId group) const override
    {
        return detail::cloneRecord(static_cast<const Derived&>(*this), group);
    }
    // Destroys the active member, then constructs member index for the union's group; any other
    // index (127 included) leaves none.
    void switchActiveMember(uint32_t index) override
    {
        if (mpActive != nullptr) {
            if constexpr (Form == TdfUnionStorage::IN_PLACE)
                mpActive->~Tdf();
            else
                destroyTdf(mpActive);
        }
        mpActive = nullptr;
        miActive = UNION_NO_MEMBER;
        if (index >= MEMBER_COUNT)
            return;
        mpActive = kMakers[index](Form == TdfUnionStorage::IN_PLACE ? static_cast<void*>(maStorage) : nullptr,
                                  mGroup);
        if (mpActive != nullptr)
            miActive = index;
    }
    uint32_t getActiveMemberIndex() const override { return miActive; }

    // The active member as member Index's type, or null when another (or none) is active.
    template <size_t Index>
    auto* getMember() const
    {
        using Member = std::tuple_element_t<Index, std::tuple<Members...>>;
        return miActive == Index ? static_cast<Member*>(mpActive) : nullptr;
    }
    Tdf* getActiveMember() const { return mpActive; }

private:
    using Maker = Tdf* (*)(void* place, MemoryGroupId group);
    template <class Member>
    static Tdf* make(void* place, MemoryGroupId group)
    {
        if (place != nullptr)
            return new (place) Member(group);
        return detail::createInGroup<Member>(group);
    }
    static constexpr Maker kMakers[] = {&make<Members>...};
    static constexpr size_t K_STORAGE =
        Form == TdfUnionStorage::IN_PLACE ? std::max({sizeof(Members)...}) : 1;

    MemoryGroupId mGroup;
    alignas(Members...) unsigned char maStorage[K_STORAGE];
    Tdf* mpActive = nullptr;
    uint32_t miActive = UNION_NO_MEMBER;
};

} // namespace Corva
