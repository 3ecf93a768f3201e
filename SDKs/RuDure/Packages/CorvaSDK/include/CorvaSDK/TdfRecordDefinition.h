#pragma once
// What a record class is made of, from one X-macro list of its members, so the fields, the
// constructor's defaults, the destructor's releases and the member table cannot drift apart.
//
// A member list is a macro taking (X, C) that expands to one X(C, KIND, Type, mName, "TAG",
// default, limit, data) per member, in ascending tag order: KIND is a TdfMemberKind without its
// MK_ prefix, default an expression of the member's type (ignored for kinds without one), limit
// a string's maximum length (0: none), data a string's default text or an enumeration's name map
// (nullptr otherwise). A member held by pointer has the type TdfPointerMember<T>. A record class
// then holds
//     CORVA_TDF_RECORD(Class, "Namespace::Class", MEMBERS)
// in its body, and its source file
//     CORVA_TDF_MEMBER_TABLE(Class, CLASS_TDF_MEMBER_INFO, MEMBERS)
// A registered class (one that can travel in a variable member) adds CORVA_TDF_REGISTERED(Class,
// id) to its body and CORVA_TDF_REGISTRATION(Class, "Namespace::Class") to its source.

#include <array>
#include <bit>
#include <cstddef>
#include <new>
#include <type_traits>

#include "CorvaSDK/Tdf.h"
#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"

namespace Corva {

// A member held by pointer: the member object and a pointer the walk follows, which starts at
// the object. A caller can point it at another object of the type to have that one encoded,
// decoded or copied in its place. The member table gives the pointer's position and marks the
// tag (TAG_HELD_BY_POINTER).
template <class T>
class TdfPointerMember {
public:
    explicit TdfPointerMember(MemoryGroupId group) : mObject(group), mpObject(&mObject) { }
    TdfPointerMember(const TdfPointerMember&) = delete;
    TdfPointerMember& operator=(const TdfPointerMember&) = delete;

    T& get() const { return *mpObject; }
    T* operator->() const { return mpObject; }
    // Points the member at object (null: back at its own).
    void set(T* object) { mpObject = object ? object : &mObject; }
    T& own() { return mObject; }

    static constexpr size_t pointerOffset() { return offsetof(TdfPointerMember, mpObject); }

private:
    T mObject;
    T* mpObject;
};

namespace detail {

template <class T>
struct IsPointerMember : std::false_type {
};
template <class T>
struct IsPointerMember<TdfPointerMember<T>> : std::true_type {
};

// A member constructed for the record's group with its table default.
template <class T, class D>
T makeMember(MemoryGroupId group, D defaultValue, const void* data, const char* label)
{
    (void)defaultValue;
    (void)data;
    (void)label;
    if constexpr (std::is_same_v<T, TdfString>) {
        return TdfString(data ? static_cast<const char*>(data) : "", group);
    } else if constexpr (std::is_base_of_v<TdfCollectionBase, T>) {
        if constexpr (std::is_constructible_v<T, MemoryGroupId, const char*, bool, const TdfEnumMap*>)
            return T(group, label, true, static_cast<const TdfEnumMap*>(data));
        else
            return T(group, label, true);
    } else if constexpr (std::is_base_of_v<Tdf, T> || std::is_same_v<T, TdfBlob> ||
                         std::is_base_of_v<VariableTdfBase, T> || IsPointerMember<T>::value) {
        return T(group);
    } else if constexpr (std::is_same_v<T, TimeValue>) {
        return TimeValue(static_cast<int64_t>(defaultValue));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(defaultValue);
    } else {
        return T{}; // bitfields, object types and ids
    }
}

template <class T>
void releaseMember(T& member)
{
    if constexpr (std::is_same_v<T, TdfString>)
        member.release();
    else
        (void)member;
}

template <class D>
constexpr uint64_t defaultBits(D value)
{
    if constexpr (std::is_same_v<D, float>)
        return std::bit_cast<uint32_t>(value);
    else if constexpr (std::is_same_v<D, bool>)
        return value ? 1u : 0u;
    else if constexpr (std::is_integral_v<D>)
        return static_cast<uint64_t>(static_cast<int64_t>(value));
    else
        return 0;
}

template <class Type, class D>
constexpr TdfMemberInfo memberEntry(const char* tag, TdfMemberKind kind, size_t offset, D defaultValue,
                                    uint32_t limit, const void* data)
{
    const uint64_t bits = defaultBits(defaultValue);
    TdfMemberInfo entry{};
    entry.mTag = makeTag(tag);
    if constexpr (IsPointerMember<Type>::value) {
        entry.mTag |= TAG_HELD_BY_POINTER;
        offset += Type::pointerOffset();
    }
    entry.mKind = kind;
    entry.mSize = memberEntrySize(kind);
    entry.mOffset = static_cast<uint16_t>(offset);
    entry.mFirst = static_cast<uint32_t>(bits);
    entry.mSecond = kind == MK_STRING ? limit : static_cast<uint32_t>(bits >> 32);
    entry.mpData = data;
    return entry;
}

// The last entry ends the walk.
template <size_t N>
constexpr std::array<TdfMemberInfo, N> finishTable(std::array<TdfMemberInfo, N> table)
{
    table[N - 1].mSize = 0;
    return table;
}

template <size_t N>
constexpr bool tagsAscending(const std::array<TdfMemberInfo, N>& table)
{
    for (size_t i = 1; i < N; ++i) {
        if ((table[i - 1].mTag & ~TAG_HELD_BY_POINTER) >= (table[i].mTag & ~TAG_HELD_BY_POINTER))
            return false;
    }
    for (const TdfMemberInfo& entry : table) {
        if ((entry.mTag & ~TAG_HELD_BY_POINTER) == 0)
            return false;
    }
    return true;
}

// Allocates an object of T from the group (flag by bit 7) and constructs it in that group; null
// when the group's allocator has no memory.
template <class T>
T* createInGroup(MemoryGroupId group)
{
    void* block = Allocator::alloc(group, sizeof(T));
    return block ? new (block) T(group) : nullptr;
}

template <class T>
T* cloneRecord(const T& source, MemoryGroupId group)
{
    T* copy = createInGroup<T>(group);
    if (copy == nullptr)
        return nullptr;
    if constexpr (std::is_base_of_v<TdfUnion, T>)
        copyTdf(static_cast<TdfUnion&>(*copy), static_cast<const TdfUnion&>(source));
    else
        copyTdf(static_cast<Tdf&>(*copy), static_cast<const Tdf&>(source));
    return copy;
}

} // namespace detail
} // namespace Corva

#define CORVA_TDF_FIELD(C, KIND, Type, name, tag, def, limit, data) Type name;
#define CORVA_TDF_INIT(C, KIND, Type, name, tag, def, limit, data)                                           \
    , name(::Corva::detail::makeMember<Type>(group, def, data, #C "::" #name))
#define CORVA_TDF_RELEASE(C, KIND, Type, name, tag, def, limit, data) ::Corva::detail::releaseMember(name);
#define CORVA_TDF_ENTRY(C, KIND, Type, name, tag, def, limit, data)                                          \
    ::Corva::detail::memberEntry<Type>(tag, ::Corva::MK_##KIND, offsetof(C, name), def, limit, data),

#define CORVA_TDF_RECORD(Class, fullName, MEMBERS)                                                           \
public:                                                                                                      \
    explicit Class(::Corva::MemoryGroupId group = ::Corva::MEM_GROUP_DEFAULT)                                \
        : ::Corva::Tdf(group) MEMBERS(CORVA_TDF_INIT, Class)                                                 \
    {                                                                                                        \
    }                                                                                                        \
    ~Class() override                                                                                        \
    {                                                                                                        \
        MEMBERS(CORVA_TDF_RELEASE, Class)                                                                    \
    }                                                                                                        \
    ::Corva::Tdf* clone(::Corva::MemoryGroupId group) const override                                         \
    {                                                                                                        \
        return ::Corva::detail::cloneRecord(*this, group);                                                   \
    }                                                                                                        \
    const char* getClassName() const override                                                                \
    {                                                                                                        \
        return #Class;                                                                                       \
    }                                                                                                        \
    const char* getFullClassName() const override                                                            \
    {                                                                                                        \
        return fullName;                                                                                     \
    }                                                                                                        \
    const ::Corva::TdfMemberInfo* getTdfMemberInfo() const override;                                         \
    MEMBERS(CORVA_TDF_FIELD, Class)

#define CORVA_TDF_MEMBER_TABLE(Class, TABLE, MEMBERS)                                                        \
    constexpr std::array TABLE = ::Corva::detail::finishTable(std::array{MEMBERS(CORVA_TDF_ENTRY, Class)});  \
    static_assert(::Corva::detail::tagsAscending(TABLE), #Class ": tags must ascend and be valid");          \
    const ::Corva::TdfMemberInfo* Class::getTdfMemberInfo() const                                            \
    {                                                                                                        \
        return TABLE.data();                                                                                 \
    }

#define CORVA_TDF_REGISTERED(Class, id)                                                                      \
public:                                                                                                      \
    static constexpr uint32_t TDF_ID = id;                                                                   \
    uint32_t getTdfId() const override                                                                       \
    {                                                                                                        \
        return TDF_ID;                                                                                       \
    }                                                                                                        \
    bool isRegisteredTdf() const override                                                                    \
    {                                                                                                        \
        return true;                                                                                         \
    }                                                                                                        \
    static ::Corva::Tdf* create(::Corva::MemoryGroupId group)                                                \
    {                                                                                                        \
        return ::Corva::detail::createInGroup<Class>(group);                                                 \
    }                                                                                                        \
    static ::Corva::TdfRegistration mTdfRegistration;

#define CORVA_TDF_REGISTRATION(Class, fullName)                                                              \
    ::Corva::TdfRegistration Class::mTdfRegistration(fullName, &Class::create, Class::TDF_ID, false);
