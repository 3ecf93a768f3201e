// The registry's static vertex and index buffers.
#include <cstring>

#include "Platform/GLFunctions.h"
#include "Vdl/BufferRecord.h"
#include "Vdl/Registry.h"

namespace Quenlaris {
namespace Vdl {

// Both tables are keyed by GL buffer name and own their records. An id is looked up only in the
// table of its own kind, so an index buffer's id finds nothing among the vertex buffers.
vystl::hash_map<unsigned, BufferRecord*> Registry::gVertexBuffers;
vystl::hash_map<unsigned, BufferRecord*> Registry::gIndexBuffers;
// Adds up the bytes of the registrations made so far, not of the buffers now alive.
size_t Registry::uTotalVBSize = 0;
size_t Registry::uTotalIBSize = 0;

unsigned Registry::RegisterBuffer(vystl::hash_map<unsigned, BufferRecord*>& table, unsigned target,
                                  const void* data, unsigned stride, unsigned count)
{
    // Widening stride first makes the product a size_t: a stride of 20 and a count of 100 give
    // 2000 bytes.
    const size_t size = size_t(stride) * count;
    auto* record = new BufferRecord();
    record->maData.resize(size);
    // An empty buffer may come with null data, which memcpy must not be given.
    if (size)
        std::memcpy(record->maData.data(), data, size);
    record->muSize = static_cast<unsigned>(size);
    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenBuffers(1, &record->muId);
    gl.BindBuffer(target, record->muId);
    // The upload reads the record's own copy, so the caller may free its data after the call.
    gl.BufferData(target, static_cast<GLsizeiptr>(size), record->maData.data(), GL_STATIC_DRAW);
    gl.BindBuffer(target, 0);
    table[record->muId] = record;
    return record->muId;
}

void Registry::UnregisterBuffer(vystl::hash_map<unsigned, BufferRecord*>& table, unsigned id)
{
    auto found = table.find(id);
    if (found == table.end())
        return;
    // The GL name is read from the record, so it has to be deleted before the record is. Pointers
    // handed out by GetVertexBuffer or GetIndexBuffer dangle from here on.
    Platform::GL().DeleteBuffers(1, &found->second->muId);
    delete found->second;
    table.erase(found);
}

unsigned Registry::RegisterVertexBuffer(const void* data, unsigned stride, unsigned count)
{
    uTotalVBSize += size_t(stride) * count;
    return RegisterBuffer(gVertexBuffers, GL_ARRAY_BUFFER, data, stride, count);
}

unsigned Registry::RegisterIndexBuffer(const void* data, unsigned stride, unsigned count)
{
    uTotalIBSize += size_t(stride) * count;
    return RegisterBuffer(gIndexBuffers, GL_ELEMENT_ARRAY_BUFFER, data, stride, count);
}

void Registry::UnregisterVertexBuffer(unsigned id)
{
    UnregisterBuffer(gVertexBuffers, id);
}

void Registry::UnregisterIndexBuffer(unsigned id)
{
    UnregisterBuffer(gIndexBuffers, id);
}

BufferRecord* Registry::GetVertexBuffer(unsigned id)
{
    auto found = gVertexBuffers.find(id);
    return found == gVertexBuffers.end() ? nullptr : found->second;
}

BufferRecord* Registry::GetIndexBuffer(unsigned id)
{
    auto found = gIndexBuffers.find(id);
    return found == gIndexBuffers.end() ? nullptr : found->second;
}

} // namespace Vdl
} // namespace Quenlaris
