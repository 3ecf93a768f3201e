/*
 * Aliases std::vector with storage taken from vystl's allocation hook.
 */
#pragma once
#include <vector>

#include "VySTL/allocator.h"

namespace vystl {
template <class T>
using vector = std::vector<T, allocator<T>>;
} // namespace vystl
