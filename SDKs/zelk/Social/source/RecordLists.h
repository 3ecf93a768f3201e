#pragma once
// Lists of records in keyed archives: written as an array of the records, read back keeping the
// items of the asked class only (an archive item of another class is left out).

#include <memory>
#include <string>
#include <vector>

#include "fnd/KeyedArchiver.h"

namespace zelk {

template <class T>
void encodeRecordList(fnd::KeyedEncoder& coder, std::string key, const std::vector<std::shared_ptr<T>>& items)
{
    fnd::Array list;
    for (const auto& item : items)
        if (item)
            list.push_back(fnd::Value(fnd::ObjectRef(item)));
    coder.encode(std::move(key), std::move(list));
}

template <class T>
std::vector<std::shared_ptr<T>> decodeRecordList(const fnd::KeyedDecoder& coder, std::string_view key)
{
    std::vector<std::shared_ptr<T>> items;
    if (const fnd::Array* list = coder.decode(key).asArray())
        for (const fnd::Value& item : *list)
            if (auto record = item.asObjectOf<T>())
                items.push_back(record);
    return items;
}

// Two lists of records of equal length whose items are pairwise equal.
template <class T>
bool equalRecordLists(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] == nullptr) != (b[i] == nullptr) || (a[i] && !a[i]->isEqual(*b[i])))
            return false;
    return true;
}

} // namespace zelk
