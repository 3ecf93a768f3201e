/*
 * Looks a name up in the current context's extension string.
 */
#include "Platform/GLExtensions.h"

#include <cstring>

#include "Platform/GLFunctions.h"

namespace Platform {

bool HasGLExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(GL().GetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    const size_t length = std::strlen(name);
    // Only a whole word counts: a name found inside a longer one is passed over and the search
    // goes on.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + length, name))
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

} // namespace Platform
