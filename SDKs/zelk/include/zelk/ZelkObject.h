#pragma once
// The SDK's data objects: what an event hands over as its data (as a rule a dictionary; for some
// events a text, an array or a user). An object is immutable once made and shared: the SDK and
// every receiver that keeps it hold a reference, and it lives as long as the last one.
//
// An event's data travels as a plain pointer (ZelkObject::AsData); a receiver that wants to keep
// it takes a reference with ZelkObject::FromData. Every non-null data pointer the SDK delivers is
// a ZelkObject.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "zelk/SocialUser.h"

class ZelkObject;
using ZelkObjectRef = std::shared_ptr<const ZelkObject>;

class ZelkObject : public std::enable_shared_from_this<ZelkObject> {
public:
    using Array = std::vector<ZelkObjectRef>;
    using Dictionary = std::map<std::string, ZelkObjectRef>;

    static ZelkObjectRef MakeString(std::string text);
    static ZelkObjectRef MakeArray(Array items);
    static ZelkObjectRef MakeDictionary(Dictionary entries);
    static ZelkObjectRef MakeUser(SocialUser user);

    // A reference to the object behind an event's data pointer; null for null.
    static ZelkObjectRef FromData(const void* data);
    // The pointer that carries this object as an event's data.
    void* AsData() const { return const_cast<ZelkObject*>(this); }

    // Each answers null when the object is of another kind.
    const std::string* GetString() const { return std::get_if<std::string>(&mValue); }
    const Array* GetArray() const { return std::get_if<Array>(&mValue); }
    const Dictionary* GetDictionary() const { return std::get_if<Dictionary>(&mValue); }
    const SocialUser* GetUser() const { return std::get_if<SocialUser>(&mValue); }

    // The value under key; null when this is not a dictionary or has no such key.
    const ZelkObject* Get(const std::string& key) const;

private:
    using Value = std::variant<std::string, Array, Dictionary, SocialUser>;

    template <typename T>
    ZelkObject(std::in_place_type_t<T> kind, T&& value) : mValue(kind, std::move(value))
    {
    }
    template <typename T>
    static ZelkObjectRef Make(T&& value);

    Value mValue;
};
