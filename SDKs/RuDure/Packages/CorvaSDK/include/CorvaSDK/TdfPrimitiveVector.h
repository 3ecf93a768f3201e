#pragma once
// A list of values: integers of any width, enumerations (int32 with a name map), strings, object
// ids. Strings in it belong to the list's group and are released with it.

#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/TdfCollectionBase.h"

namespace Corva {

template <class T, TdfBaseType ElementType, bool IsEnum = false>
class TdfPrimitiveVector : public TdfVectorBase {
public:
    using Storage = std::vector<T, corva_vystl_allocator<T>>;

    // The member label and the flag of generated code are not kept.
    explicit TdfPrimitiveVector(MemoryGroupId group, const char* = "", bool = true,
                                const TdfEnumMap* enumMap = nullptr)
        : mGroup(group), mpEnumMap(enumMap), mVector(corva_vystl_allocator<T>(group))
    {
    }
    ~TdfPrimitiveVector() override { clearVector(); }

    bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                      const TdfCollectionBase& reference) override
    {
        auto& other = static_cast<const TdfPrimitiveVector&>(reference);
        for (size_t i = 0; i < mVector.size() && i < other.mVector.size(); ++i)
            detail::visitValue(visitor, root, parent, tag, mVector[i], other.mVector[i],
                               IsEnum ? mpEnumMap : nullptr);
        return true;
    }
    void initVector(uint32_t count) override
    {
        clearVector();
        mVector.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            mVector.push_back(detail::makeDefaultValue<T>(mGroup));
    }
    void clearVector() override
    {
        for (T& value : mVector)
            detail::releaseValue(value);
        mVector.clear();
    }
    uint32_t vectorSize() const override { return static_cast<uint32_t>(mVector.size()); }
    TdfBaseType vectorType() const override { return ElementType; }

    const TdfEnumMap* getEnumMap() const { return mpEnumMap; }
    void setEnumMap(const TdfEnumMap* enumMap) { mpEnumMap = enumMap; }

    // A new default element at the end (strings: an empty string of the list's group).
    T& pull_back()
    {
        mVector.push_back(detail::makeDefaultValue<T>(mGroup));
        return mVector.back();
    }
    void push_back(const T& value)
    {
        if constexpr (std::is_same_v<T, TdfString>)
            pull_back().set(value.c_str(), value.length());
        else
            mVector.push_back(value);
    }
    size_t size() const { return mVector.size(); }
    bool empty() const { return mVector.empty(); }
    T& operator[](size_t index) { return mVector[index]; }
    const T& operator[](size_t index) const { return mVector[index]; }
    auto begin() { return mVector.begin(); }
    auto end() { return mVector.end(); }
    auto begin() const { return mVector.begin(); }
    auto end() const { return mVector.end(); }

private:
    MemoryGroupId mGroup;
    const TdfEnumMap* mpEnumMap;
    Storage mVector;
};

} // namespace Corva
