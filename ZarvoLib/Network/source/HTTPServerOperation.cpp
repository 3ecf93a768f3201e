/*
 * Serves new and delete of HTTPServerOperation from one pool shared by the program, so a block
 * must go back through the operator delete paired with its operator new.
 */
#include "ZarvoLibNetwork/HTTPServerOperation.h"

#include "VySTL/slot_pool.h"

namespace ZarvoLib {
namespace Network {

namespace {

vystl::slot_pool<sizeof(HTTPServerOperation), HTTPServerOperation::KU_POOLED_OPERATIONS>
    gHTTPServerOperationPool;

} // namespace

void* HTTPServerOperation::operator new(std::size_t size)
{
    return gHTTPServerOperationPool.allocate(size);
}

void HTTPServerOperation::operator delete(void* block) noexcept
{
    gHTTPServerOperationPool.deallocate(block);
}

} // namespace Network
} // namespace ZarvoLib
