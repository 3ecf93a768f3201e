/*
 * Aliases the standard hash containers with vystl's allocator, so that their nodes and bucket
 * tables are allocated through the hook.
 */
#pragma once
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "VySTL/allocator.h"

namespace vystl {
// The allocator's pair needs the const key to match the map's value_type.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using hash_map = std::unordered_map<K, V, Hash, Eq, allocator<std::pair<const K, V>>>;
template <class K, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using hash_set = std::unordered_set<K, Hash, Eq, allocator<K>>;
} // namespace vystl
