/*
 * Builds shared string, array, dictionary and user objects, and turns an event's raw data pointer
 * back into an owning reference.
 */
#include "zelk/ZelkObject.h"

template <typename T>
ZelkObjectRef ZelkObject::Make(T&& value)
{
    // Callers pass rvalues, so T is the plain held type; an lvalue would deduce a reference type
    // here.
    return ZelkObjectRef(new ZelkObject(std::in_place_type<T>, std::move(value)));
}

ZelkObjectRef ZelkObject::MakeString(std::string text)
{
    return Make(std::move(text));
}

ZelkObjectRef ZelkObject::MakeArray(Array items)
{
    return Make(std::move(items));
}

ZelkObjectRef ZelkObject::MakeDictionary(Dictionary entries)
{
    return Make(std::move(entries));
}

ZelkObjectRef ZelkObject::MakeUser(SocialUser user)
{
    return Make(std::move(user));
}

ZelkObjectRef ZelkObject::FromData(const void* data)
{
    if (data == nullptr)
        return nullptr;
    // The pointer must address a ZelkObject that some shared reference still owns; the result
    // shares that ownership.
    return static_cast<const ZelkObject*>(data)->shared_from_this();
}

const ZelkObject* ZelkObject::Get(const std::string& key) const
{
    const Dictionary* entries = GetDictionary();
    if (entries == nullptr)
        return nullptr;
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : found->second.get();
}
