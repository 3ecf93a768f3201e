/*
 * Gives device drivers their default behaviour: optional operations that do nothing and answer
 * with zero, null or false, and a list of root names the driver answers to. A driver such as
 * PosixFileDeviceDriver overrides what it supports and inherits the refusals for the rest. AddRoot
 * takes its nodes from Manager::Allocate and Restore gives them back through Manager::Free, so
 * both need the manager's allocator to be set.
 */
#include "qmfilesystem/DeviceDriver.h"

#include <strings.h>

#include "VyStdC/String.h"
#include "qmfilesystem/Manager.h"
#include "qmfilesystem/NullFileDriver.h"

namespace qm {
namespace core {
namespace filesys {

NullFileDriver NullFileDriverInst;

DeviceDriver::~DeviceDriver() = default;

void DeviceDriver::Restore()
{
    // The list is detached before it is freed, so a second Restore finds it empty and roots can be
    // added again afterwards.
    Root* root = mpRoots;
    mpRoots = nullptr;
    while (root) {
        Root* next = root->mpNext;
        Manager::Free(root);
        root = next;
    }
}

int64_t DeviceDriver::Write(void*, const void*, int64_t, DeviceDriver*, Device*)
{
    return 0;
}

bool DeviceDriver::Resize(void*, int64_t)
{
    return false;
}

int64_t DeviceDriver::QueryLocation(void*)
{
    return 0;
}

uint32_t DeviceDriver::GetMaxReadSize()
{
    return 0xFFFFFFFFu;
}

bool DeviceDriver::Delete(const char*)
{
    return false;
}

bool DeviceDriver::Move(const char*, const char*)
{
    return false;
}

void* DeviceDriver::GetReadProcessingContext(void*)
{
    return nullptr;
}

int DeviceDriver::ExecuteProcessingFunction(void*, int64_t* pProduced)
{
    if (pProduced)
        *pProduced = 0;
    return 0;
}

Device* DeviceDriver::ReadProcessDevice()
{
    return nullptr;
}

void* DeviceDriver::FindBegin(const char*, FindData*)
{
    return nullptr;
}

bool DeviceDriver::FindNext(void*, FindData*)
{
    return false;
}

void DeviceDriver::FindEnd(void*) { }

bool DeviceDriver::DirectoryCreate(const char*)
{
    return false;
}

bool DeviceDriver::DirectoryRemove(const char*)
{
    return false;
}

bool DeviceDriver::GetNameFromHandle(void*, char*, size_t)
{
    return false;
}

bool DeviceDriver::AddRoot(const char* name)
{
    Root* root = static_cast<Root*>(Manager::Allocate(sizeof(Root)));
    if (!root)
        return false;
    root->mpNext = nullptr;
    Vy::StdC::Strlcpy(root->mName, name ? name : "", sizeof(root->mName));
    // Following the links by address appends the first root and later ones alike. The order
    // matters: GetName answers with the first root added.
    Root** tail = &mpRoots;
    while (*tail)
        tail = &(*tail)->mpNext;
    *tail = root;
    return true;
}

const char* DeviceDriver::GetName() const
{
    return mpRoots ? mpRoots->mName : nullptr;
}

bool DeviceDriver::HasRoot(const char* text, size_t length) const
{
    // The lengths are compared first because text need not end at length: with length 5,
    // "NULL:file" matches the root "null:".
    for (const Root* root = mpRoots; root; root = root->mpNext)
        if (Vy::StdC::Strlen(root->mName) == length && strncasecmp(root->mName, text, length) == 0)
            return true;
    return false;
}

} // namespace filesys
} // namespace core
} // namespace qm
