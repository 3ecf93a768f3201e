#pragma once
// The foundation's readers and file operations hand their failure's reason to the caller through
// an optional text.

#include <string>
#include <utility>

namespace fnd {

// Gives the reason to the caller, when it asked for one.
inline void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

} // namespace fnd
