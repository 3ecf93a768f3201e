/*
 * Drives the memory handler through allocation, reallocation, release, fast blocks and its failure
 * paths. Each test makes a handler with a small block table and runs its calls inside RunEntry,
 * which gives back 0 when the lambda runs to its end and the raised error code otherwise. After a
 * 0 the handler is still alive, so the test shuts it down itself. After an error the handler has
 * already been freed by the error exit, so mem must not be used again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FontaraTestSupport.h"
#include "Fontara/MemHandler.h"

namespace {

using namespace Fontara;
using FontaraTest::RunEntry;

class MemHandler : public FontaraTest::Fixture {
protected:
    tsiMemhandler* NewHandler(int blocks)
    {
        // Starts at -1 so that the check for 0 proves the call wrote a result.
        int err = -1;
        tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, blocks);
        EXPECT_EQ(err, 0);
        return mem;
    }
};

TEST_F(MemHandler, NullPointersAreIgnored)
{
    tsiMemhandler* mem = NewHandler(4);
    EXPECT_EQ(RunEntry(mem,
                       [&] {
                           tsi_DeAllocMem(mem, nullptr);
                           // Unlike C realloc, a null pointer does not turn into a fresh
                           // allocation, which is why the block count below stays 0.
                           EXPECT_EQ(tsi_ReAllocMem(mem, nullptr, 10), nullptr);
                       }),
              0);
    EXPECT_EQ(mem->numMemBlocks, 0);
    tsi_DeleteMemhandler(mem);
}

TEST_F(MemHandler, BlocksCarryHeaderAndTrailer)
{
    tsiMemhandler* mem = NewHandler(4);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           auto* p = static_cast<uint8_t*>(tsi_AllocMem(mem, 5));
                           uint32_t magic;
                           // The header takes the 16 bytes before the returned pointer and opens
                           // with the magic number.
                           std::memcpy(&magic, p - 16, 4);
                           EXPECT_EQ(magic, kBlockMagic);
                           // The trailer follows the requested size with no rounding: 5 bytes put
                           // it at offsets 5 and 6.
                           EXPECT_EQ(p[5], 0x5A);
                           EXPECT_EQ(p[6], 0xF0);
                           std::memcpy(p, "abcde", 5);
                           // Growing may move the block, so p is replaced. The old contents come
                           // along, and the trailer now sits at 300 and 301.
                           p = static_cast<uint8_t*>(tsi_ReAllocMem(mem, p, 300));
                           EXPECT_EQ(std::memcmp(p, "abcde", 5), 0);
                           EXPECT_EQ(p[300], 0x5A);
                           EXPECT_EQ(p[301], 0xF0);
                           tsi_DeAllocMem(mem, p);
                       }),
              0);
    EXPECT_EQ(mem->numMemBlocks, 0);
    tsi_DeleteMemhandler(mem);
}

// The 17th block of a 16-block table fails, and the error exit frees the 16 and the handler
// (the fixture sees every block given back).
TEST_F(MemHandler, SeventeenthBlockOfSixteenFailsAndEverythingIsFreed)
{
    tsiMemhandler* mem = NewHandler(16);
    int made = 0;
    const int err = RunEntry(mem, [&] {
        for (int i = 0; i < 17; ++i) {
            tsi_AllocMem(mem, 32);
            // Counted after the call: the failing 17th allocation leaves the lambda first, so made
            // stops at 16.
            ++made;
        }
    });
    EXPECT_EQ(err, kErrTableFull);
    EXPECT_EQ(made, 16);
}

TEST_F(MemHandler, NextBlockTakesFirstFreeSlotFromThePreviousOne)
{
    tsiMemhandler* mem = NewHandler(4);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           void* b[4];
                           for (void*& p : b)
                               p = tsi_AllocMem(mem, 8);
                           // The four blocks fill the table, so slots 0 and 2 are now its only
                           // free ones.
                           tsi_DeAllocMem(mem, b[0]);
                           tsi_DeAllocMem(mem, b[2]);
                           // The search starts at slot 3 (the last allocation), wraps and finds slot 0.
                           void* next = tsi_AllocMem(mem, 8);
                           // The table stores where the header starts, 16 bytes below the caller's
                           // pointer.
                           EXPECT_EQ(mem->base[0], static_cast<uint8_t*>(next) - 16);
                           void* after = tsi_AllocMem(mem, 8);
                           // The search goes on from slot 0, passes slot 1, still in use, and
                           // takes slot 2.
                           EXPECT_EQ(mem->base[2], static_cast<uint8_t*>(after) - 16);
                           for (void* p : {b[1], b[3], next, after})
                               tsi_DeAllocMem(mem, p);
                       }),
              0);
    tsi_DeleteMemhandler(mem);
}

TEST_F(MemHandler, DamagedTrailerFailsReleaseWith10009)
{
    tsiMemhandler* mem = NewHandler(8);
    const int err = RunEntry(mem, [&] {
        auto* p = static_cast<uint8_t*>(tsi_AllocMem(mem, 10));
        // Still allocated when the release below fails, so the error exit has a live block to
        // clean up as well.
        tsi_AllocMem(mem, 20);
        p[10] = 0; // first trailer byte
        tsi_DeAllocMem(mem, p);
    });
    EXPECT_EQ(err, kErrBadBlock);
}

TEST_F(MemHandler, FailedHookGives10008)
{
    tsiMemhandler* mem = NewHandler(8);
    // Set only after the handler exists: with 0 allocations left to succeed, the next one fails.
    FontaraTest::FailAllocationsAfter() = 0;
    EXPECT_EQ(RunEntry(mem, [&] { tsi_AllocMem(mem, 10); }), kErrNoMemory);

    int err = 0;
    FontaraTest::FailAllocationsAfter() = 1; // the handler record comes, its table does not
    // Called outside RunEntry, so the failure has to come back as a null result and a code in err.
    EXPECT_EQ(tsi_NewCustomSizeMemhandler(&err, 8), nullptr);
    EXPECT_EQ(err, kErrNoMemory);
}

TEST_F(MemHandler, FastBlocks)
{
    tsiMemhandler* mem = NewHandler(8);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           // Slot 2 twice without a release: the fast block, then an ordinary block.
                           void* first = tsi_FastAllocN(mem, 40, kFastSubStream);
                           void* second = tsi_FastAllocN(mem, 40, kFastSubStream);
                           EXPECT_EQ(first, mem->fastBlocks[kFastSubStream]);
                           EXPECT_NE(second, first);
                           // Not the slot's fast block, so it is freed like an ordinary one; the
                           // final count of 2 depends on that.
                           tsi_FastReleaseN(mem, second, kFastSubStream);
                           tsi_FastReleaseN(mem, first, kFastSubStream);
                           EXPECT_EQ(mem->fastBlockAvailable[kFastSubStream], 1);

                           // 100 bytes asked for 50 stay as they are; asked for 200 they are replaced.
                           void* hundred = tsi_FastAllocN(mem, 100, kFastBitmap);
                           tsi_FastReleaseN(mem, hundred, kFastBitmap);
                           EXPECT_EQ(tsi_FastAllocN(mem, 50, kFastBitmap), hundred);
                           tsi_FastReleaseN(mem, hundred, kFastBitmap);
                           // 200 exceeds the 100 bytes held, so the pointer in hundred is stale
                           // from here on and the release below reads the new one from fastBlocks.
                           tsi_FastAllocN(mem, 200, kFastBitmap);
                           EXPECT_EQ(mem->fastBlockSizes[kFastBitmap], 200u);
                           tsi_FastReleaseN(mem, mem->fastBlocks[kFastBitmap], kFastBitmap);
                       }),
              0);
    EXPECT_EQ(mem->numMemBlocks, 2); // the two fast blocks, freed with the handler
    tsi_DeleteMemhandler(mem);
}

TEST_F(MemHandler, EmergencyShutDownFreesBlocksStillOwned)
{
    tsiMemhandler* mem = NewHandler(8);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           tsi_AllocMem(mem, 10);
                           tsi_FastAllocN(mem, 64, kFastGlyphRecord);
                       }),
              0);
    // Takes the place of tsi_DeleteMemhandler here, as an ordinary block and a fast block are
    // still out.
    tsi_EmergencyShutDown(mem);
    tsi_EmergencyShutDown(nullptr);
    // With no handler to unwind, the call has to return normally for the test to finish.
    tsi_Error(nullptr, kErrNoMemory);
}

} // namespace
