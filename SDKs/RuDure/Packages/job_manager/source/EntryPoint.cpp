/*
 * Sets up an entry point, which copies its name but only points to its code.
 */
#include "job_manager/EntryPoint.h"

#include <cstring>

namespace Vy {
namespace Jobs {

EntryPoint::EntryPoint(JobEnvironment environment, const void* code, int size)
{
    mName[0] = '\0';
    SetCode(environment, code, size);
}

void EntryPoint::SetCode(JobEnvironment environment, const void* code, int)
{
    mpCode = environment == kJobEnvironmentLocal ? code : nullptr;
}

void EntryPoint::SetName(const char* name)
{
    // A null name becomes empty; strncpy writes no terminator after 15 or more characters, so the
    // next line does.
    strncpy(mName, name ? name : "", sizeof(mName) - 1);
    mName[sizeof(mName) - 1] = '\0';
}

} // namespace Jobs
} // namespace Vy
