/*
 * Checks how a GeneralAllocator lists and describes its own memory. Each test brings a small heap
 * into a known state and reads it back through the report calls, directly or through the HeapCheck
 * helpers. A report starts with TakeSnapshot, is read with ReportNext until that returns null, and
 * is closed with ReportEnd. The snapshot lives in a buffer the caller passes or, without one, in a
 * block taken from the heap itself; several tests turn on that difference.
 */
#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using HeapCheck::InfoOf;
using HeapCheck::Walk;
using Vy::Allocator::GeneralAllocator;
using BlockInfo = GeneralAllocator::BlockInfo;

// Order counts: records are compared position by position, so two walks match only if they visit
// the chunks in the same sequence.
bool SameRecords(const std::vector<BlockInfo>& a, const std::vector<BlockInfo>& b)
{
    // Checked first because the loop below indexes b with a's length.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].mpChunk != b[i].mpChunk || a[i].muChunkSize != b[i].muChunkSize ||
            a[i].muKind != b[i].muKind || a[i].mbMapped != b[i].mbMapped)
            return false;
    return true;
}

int CountKind(const std::vector<BlockInfo>& records, unsigned kind)
{
    int count = 0;
    for (const BlockInfo& info : records)
        count += info.muKind == kind;
    return count;
}

TEST(GeneralAllocatorReport, DescribeChunkWritesAddressSizePreviewAndAttributes)
{
    std::vector<unsigned char> memory(8192);
    GeneralAllocator heap(memory.data(), memory.size());
    auto* block = static_cast<unsigned char*>(heap.Malloc(16));
    const unsigned char bytes[16] = {'A',  'B',  '"', '\'', 0x01, '~', ' ', 'z',
                                     0x7f, 0x80, '0', '1',  '2',  '3', '4', '5'};
    std::memcpy(block, bytes, sizeof bytes);
    char expected[256];
    // The chunk for 16 bytes is 32 long with 24 usable, hence 24 and its hex form 18. In the text
    // column the quotes, 0x01, 0x7f and 0x80 turn into dots, while '~' and the space stay.
    std::snprintf(expected, sizeof expected,
                  "addr: 0x%08" PRIxPTR "\tsize:         24 (      18)\tdata: 41 42 22 27 01 7e 20 "
                  "7a 7f 80 30 31 32 33 34 35 \tAB...~ z..012345\tattr:  \t\n",
                  reinterpret_cast<uintptr_t>(block));
    char text[256];
    const BlockInfo info = InfoOf(heap, block);
    EXPECT_EQ(heap.DescribeChunk(info, text, sizeof text, true), std::strlen(expected));
    EXPECT_STREQ(text, expected);

    char shortText[20];
    // A buffer of 20 holds 19 characters and the terminator; the result is the length written, not
    // the length the full line would need.
    EXPECT_EQ(heap.DescribeChunk(info, shortText, sizeof shortText, true), 19u);
    EXPECT_EQ(std::string(shortText), std::string(expected, 19));

    heap.Free(heap.Malloc(1000)); // leaves a free chunk after the first
    for (const BlockInfo& record : Walk(heap, true, nullptr, 0, GeneralAllocator::K_REPORT_FREE)) {
        heap.DescribeChunk(record, text, sizeof text, false);
        EXPECT_NE(std::strstr(text, "\tdata: \tattr: <space> \t"), nullptr) << text;
    }
}

TEST(GeneralAllocatorReport, TraceListsTheAskedKindsAndInternalBlocksOnlyOnRequest)
{
    GeneralAllocator heap;
    void* held[3] = {heap.Malloc(100), heap.Malloc(200), heap.Malloc(300)};
    // Freed again at once, so a trace of allocated blocks must give three lines, not four.
    heap.Free(heap.Malloc(5000));
    std::vector<std::string> lines;
    // The lambda captures nothing; the list it appends to travels through the context pointer.
    auto collect = [](const char* text, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(text);
    };
    EXPECT_EQ(heap.TraceAllocatedMemory(collect, &lines, nullptr, 0, GeneralAllocator::K_REPORT_ALLOCATED),
              3u);
    ASSERT_EQ(lines.size(), 3u);
    // With position 0, rfind can match only at the start of the line, which makes this a prefix
    // test.
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("addr: 0x", 0), 0u) << line;

    // Without a buffer the walk's cursor is an internal block of the heap.
    heap.SetOption(GeneralAllocator::K_OPTION_TRACE_INTERNAL, 1);
    lines.clear();
    heap.TraceAllocatedMemory(collect, &lines, nullptr, 0, GeneralAllocator::K_REPORT_ALL);
    int internal = 0;
    for (const std::string& line : lines)
        internal += line.find("attr: internal") != std::string::npos;
    EXPECT_EQ(internal, 1);

    unsigned char cursor[256];
    lines.clear();
    heap.TraceAllocatedMemory(collect, &lines, cursor, sizeof cursor, GeneralAllocator::K_REPORT_ALL);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("internal"), std::string::npos) << line;
    for (void* block : held)
        heap.Free(block);
}

TEST(GeneralAllocatorReport, CursorAndFullSnapshotAgree)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    // Raised above 2 MB so that the 2 MB request below opens a core block instead of being mapped.
    heap.SetOption(GeneralAllocator::K_OPTION_MAP_THRESHOLD, 4 << 20);
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i)
        blocks.push_back(heap.Malloc(size_t(i) * 97 % 3000));
    blocks.push_back(heap.Malloc(2 << 20)); // a second core block
    blocks.push_back(heap.Malloc(500000, GeneralAllocator::K_FLAG_MAP));
    // The indices run 1, 4, 7 up to 199, so block 200 in the second core and the mapped block 201
    // stay allocated. The two cores and the mapped last record expected below depend on that.
    for (size_t i = 1; i < blocks.size(); i += 3)
        heap.Free(blocks[i]);
    std::vector<unsigned char> buffer(1 << 20);
    const auto full = Walk(heap, true, buffer.data(), buffer.size());
    const auto cursor = Walk(heap, false, buffer.data(), buffer.size());
    EXPECT_TRUE(SameRecords(full, cursor));
    EXPECT_EQ(CountKind(full, GeneralAllocator::K_REPORT_CORE), 2);
    EXPECT_EQ(CountKind(full, GeneralAllocator::K_REPORT_INTERNAL), 0);
    EXPECT_EQ(full.back().mbMapped, true);
    const auto cores = Walk(heap, true, buffer.data(), buffer.size(), GeneralAllocator::K_REPORT_CORE);
    EXPECT_EQ(cores.size(), 2u);
}

TEST(GeneralAllocatorReport, FullSnapshotOfItsOwnIsListedAndReleased)
{
    GeneralAllocator heap;
    void* block = heap.Malloc(100);
    const void* snapshot = heap.TakeSnapshot(GeneralAllocator::K_REPORT_ALL, true, nullptr, 0);
    ASSERT_NE(snapshot, nullptr);
    int internal = 0;
    while (const BlockInfo* info = heap.ReportNext(snapshot, GeneralAllocator::K_REPORT_ALL)) {
        if (info->muKind == GeneralAllocator::K_REPORT_INTERNAL) {
            ++internal;
            // The snapshot pointer is itself the data address of the internal block, so the walk
            // meets the memory it is stored in.
            EXPECT_EQ(info->mpData, snapshot);
        }
    }
    EXPECT_EQ(internal, 1);
    heap.ReportEnd(snapshot);
    EXPECT_EQ(HeapCheck::Snapshot(heap, GeneralAllocator::K_REPORT_INTERNAL).size(), 0u);
    EXPECT_TRUE(HeapCheck::Validate(heap, {{reinterpret_cast<uintptr_t>(block), {0, 0}}}));
}

TEST(GeneralAllocatorReport, FullHeapGivesNoSnapshotOfItsOwnButACallerBufferWorks)
{
    std::vector<unsigned char> memory(8192);
    GeneralAllocator heap(memory.data(), memory.size());
    heap.SetOption(GeneralAllocator::K_OPTION_MAY_GROW, 0);
    // Chunks of 32 bytes in 8192 allow at most 256 blocks; the walk below must find over 100 of
    // them.
    while (heap.Malloc(16)) { }
    EXPECT_EQ(heap.TakeSnapshot(GeneralAllocator::K_REPORT_ALL, true, nullptr, 0), nullptr);
    EXPECT_EQ(heap.TakeSnapshot(GeneralAllocator::K_REPORT_ALL, false, nullptr, 0), nullptr);
    unsigned char cursor[256];
    EXPECT_GT(Walk(heap, false, cursor, sizeof cursor).size(), 100u);
    // The heap stays usable: the lock was given back.
    std::thread other([&] { heap.Free(heap.Malloc(0)); });
    // The lock can be re-entered by its holder, so only another thread can tell whether it is
    // free. Were it still held, this join would not return.
    other.join();
}

TEST(GeneralAllocatorReport, ReportNextRefusesWhatIsNotASnapshot)
{
    GeneralAllocator heap;
    unsigned char garbage[256] = {};
    EXPECT_EQ(heap.ReportNext(garbage, GeneralAllocator::K_REPORT_ALL), nullptr);
    EXPECT_EQ(heap.ReportNext(nullptr, GeneralAllocator::K_REPORT_ALL), nullptr);
    // Nothing to compare here: the call only has to return without harm for a buffer that
    // TakeSnapshot never filled.
    heap.ReportEnd(garbage);
}

} // namespace
