/*
 * Aliases the standard ordered containers so that every node is allocated through vystl's hook.
 */
#pragma once
#include <functional>
#include <map>
#include <set>

#include "VySTL/allocator.h"

namespace vystl {
// The const key matches std::map's value_type, which the allocator must share.
template <class K, class V, class Less = std::less<K>>
using map = std::map<K, V, Less, allocator<std::pair<const K, V>>>;
template <class K, class V, class Less = std::less<K>>
using multimap = std::multimap<K, V, Less, allocator<std::pair<const K, V>>>;
template <class K, class Less = std::less<K>>
using set = std::set<K, Less, allocator<K>>;
} // namespace vystl
