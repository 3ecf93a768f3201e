/*
 * Aliases the standard list and deque with storage taken from vystl's allocation hook.
 */
#pragma once
#include <deque>
#include <list>

#include "VySTL/allocator.h"

namespace vystl {
template <class T>
using list = std::list<T, allocator<T>>;
template <class T>
using deque = std::deque<T, allocator<T>>;
} // namespace vystl
