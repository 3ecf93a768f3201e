#pragma once

#include <string>
#include <utility>

namespace DataBuilder {

// Reports why a write failed, where the caller asked to know, and returns false for the caller to
// pass on.
inline bool Fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

} // namespace DataBuilder
