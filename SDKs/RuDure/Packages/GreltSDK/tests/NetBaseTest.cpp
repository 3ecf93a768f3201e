// The SDK base: hash and name helpers, the memory hooks and group stack, the tick, critical
// sections in both modes, and the idle list with its thread.
#include "GreltSDK/NetCrit.h"
#include "GreltSDK/NetHelpers.h"
#include "greltsock/NetLib.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltTestSupport.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using NetBase = GreltTest::Fixture;

// Each step shifts the hash left by 5, XORs in the hash shifted right by 27, then XORs in the next
// byte. The expected values pin both shifts and the signedness of the bytes.
TEST_F(NetBase, HashUsesAnArithmeticShift)
{
    struct Case {
        const char* text;
        uint32_t hash;
    };
    // "\xE9" is read as a signed char, so 233 becomes -23, or 0xFFFFFFE9. Before the last byte of
    // "Player1" the hash is 0xA6F168D2; its top bit is set, so the right shift gives 0xFFFFFFF4,
    // and 0xDE2D1A40 ^ 0xFFFFFFF4 ^ 0x31 is 0x21D2E585. A shift that brought in zeros would give
    // 0x14 there and a different hash.
    const Case cases[] = {{"", 0},
                          {"a", 97},
                          {"abc", 0x00018823},
                          {"\xE9", 0xFFFFFFE9},
                          {"Player1", 0x21D2E585},
                          {"abcdefgh", 0xBF8CEB87}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(NetHash(c.text)), c.hash) << c.text;
}

// The result is the difference of the first upper-cased characters that differ, with the end of a
// name counting as 0.
TEST_F(NetBase, UserNamesCompareIgnoringCaseBlanksAndHighBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int32_t result;
    };
    // "a" against "a b" skips the blank and compares the end with 'B', hence -66; swapping the
    // sides flips the sign, as "b" against "" shows. Control bytes, 0x7F and bytes from 0x80 up
    // are skipped like blanks, so the fourth name reduces to "XY".
    const Case cases[] = {
        {"Bob Smith", "bobsmith", 0}, {"abc", "abd", -1}, {"a", "a b", -66},
        {"\x01x\x7F\xC3y", "XY", 0},  {"", "", 0},        {"b", "", 'B'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GreltUsernameCompare(reinterpret_cast<const unsigned char*>(c.a),
                                       reinterpret_cast<const unsigned char*>(c.b)),
                  c.result)
            << '"' << c.a << "\" / \"" << c.b << '"';
}

TEST_F(NetBase, AddressTextIsNetworkOrderHex)
{
    // The alignment makes storage + 1 a misaligned address for certain, and eight bytes keep a
    // four-byte read from there inside the array.
    alignas(4) unsigned char storage[8] = {};
    const uint32_t address = 0xC0A80001; // 192.168.0.1
    std::memcpy(storage, &address, 4);
    GreltAddrT text;
    EXPECT_EQ(GreltAddrFromHostAddr(&text, storage), 1);
    // The host value 0xC0A80001 is byte-swapped to 0x0100A8C0 before it is printed, so the last
    // octet of the address comes first.
    EXPECT_STREQ(text.text, "$0100a8c0");

    std::strcpy(text.text, "untouched");
    // A misaligned or null address is refused with 0, and the output text must then keep its
    // earlier content.
    EXPECT_EQ(GreltAddrFromHostAddr(&text, storage + 1), 0);
    EXPECT_EQ(GreltAddrFromHostAddr(&text, nullptr), 0);
    EXPECT_STREQ(text.text, "untouched");
}

TEST_F(NetBase, GroupStackHoldsFifteenAndKeepsItsBottom)
{
    int32_t group = 0;
    // Starts as a non-null pointer so that the null check below proves the query wrote it.
    void* user = &group;
    GreltMemGroupQuery(&group, &user);
    EXPECT_EQ(group, 0x64666C74); // 'dflt'
    EXPECT_EQ(user, nullptr);

    // One address per push, so the user pointer tells which entry is on top.
    int marks[16];
    for (int32_t i = 0; i < 16; ++i)
        GreltMemGroupEnter(100 + i, &marks[i]);
    GreltMemGroupQuery(&group, &user);
    EXPECT_EQ(group, 114); // the 16th push was dropped
    EXPECT_EQ(user, &marks[14]);
    // Either output may be null when the caller does not want it.
    GreltMemGroupQuery(nullptr, nullptr);

    GreltMemGroupLeave();
    GreltMemGroupQuery(&group, nullptr);
    EXPECT_EQ(group, 113);
    // After the leave above, 14 pushed entries remain (100 to 113), so six of these 20 leaves meet
    // an empty stack and must not remove the bottom entry.
    for (int32_t i = 0; i < 20; ++i)
        GreltMemGroupLeave();
    GreltMemGroupQuery(&group, &user);
    EXPECT_EQ(group, 0x64666C74);
    EXPECT_EQ(user, nullptr);
}

// One recorded hook call; frees carry no size and store 0 there.
struct HookCall {
    int32_t size;
    int32_t id;
    int32_t group;
    void* user;
};
// The hooks are lambdas without captures, so what they record has to live at namespace scope.
std::vector<HookCall> g_allocs;
std::vector<HookCall> g_frees;
char g_block[64];

TEST_F(NetBase, AllocationsGoThroughTheBoundHooks)
{
    g_allocs.clear();
    g_frees.clear();
    // The allocation hook serves one static block and returns null above 64 bytes, which lets the
    // test provoke a failure without exhausting memory.
    GreltMemSetHooks({[](int32_t size, int32_t id, int32_t group, void* user) -> void* {
                          g_allocs.push_back({size, id, group, user});
                          return size > 64 ? nullptr : g_block;
                      },
                      [](void* block, int32_t id, int32_t group, void* user) {
                          EXPECT_EQ(block, g_block);
                          g_frees.push_back({0, id, group, user});
                      }});
    int user = 0;
    void* block = GreltMemAlloc(40, 0x67736F63, 7, &user);
    EXPECT_EQ(block, g_block);
    // 65 is one byte over the hook's limit: its null has to reach the caller, and the call is
    // still recorded, which makes two allocations against one free.
    EXPECT_EQ(GreltMemAlloc(65, 0x67736F63, 7, &user), nullptr);
    GreltMemFree(block, 0x67736F63, 7, &user);
    ASSERT_EQ(g_allocs.size(), 2u);
    EXPECT_EQ(g_allocs[0].size, 40);
    EXPECT_EQ(g_allocs[0].id, 0x67736F63);
    EXPECT_EQ(g_allocs[0].group, 7);
    EXPECT_EQ(g_allocs[0].user, &user);
    ASSERT_EQ(g_frees.size(), 1u);
    EXPECT_EQ(g_frees[0].id, 0x67736F63);

    GreltTest::ResetStatics(); // the C heap again
    void* heapBlock = GreltMemAlloc(16, 1, 2, nullptr);
    EXPECT_NE(heapBlock, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(heapBlock) % 4, 0u);
    GreltMemFree(heapBlock, 1, 2, nullptr);
}

// Reads the same clock before and after the tick, so the tick must fall between the two readings.
TEST_F(NetBase, TickIsMonotonicMilliseconds)
{
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    const uint32_t tick = NetTick();
    clock_gettime(CLOCK_MONOTONIC, &after);
    // Multiplies in 64 bits and only then cuts to 32, so the readings wrap at the same point as
    // the tick.
    const auto ms = [](const timespec& t) {
        return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000 +
                                     static_cast<uint64_t>(t.tv_nsec) / 1000000);
    };
    // The wall clock (milliseconds since 1970) would be far outside this window.
    EXPECT_GE(NetTickDiff(tick, ms(before)), 0);
    EXPECT_GE(NetTickDiff(ms(after), tick), 0);
}

TEST_F(NetBase, TickDifferencesStayRightAcrossTheWrap)
{
    // The override counts microseconds, so a tick is a thousandth of it.
    Platform::TimeBase::SetOverride((uint64_t{0xFFFFFFFF} - 4) * 1000); // 5 ms before the wrap
    const uint32_t start = NetTick();
    EXPECT_EQ(start, 0xFFFFFFFBu);
    // 0xFFFFFFFB + 10 is 0x100000005, which leaves 5 in 32 bits.
    Platform::TimeBase::AdvanceOverride(10 * 1000);
    const uint32_t later = NetTick();
    EXPECT_EQ(later, 5u);
    // The differences are signed, so order survives the wrap although 5 is the smaller number. In
    // the time-out check below, start + 8 wraps to 3, and 5 - 3 = 2 is past due.
    EXPECT_EQ(NetTickDiff(later, start), 10);
    EXPECT_EQ(NetTickDiff(start, later), -10);
    // A time-out of 8 ms set before the wrap has run out after it.
    EXPECT_GT(NetTickDiff(later, start + 8), 0);
}

TEST_F(NetBase, SingleThreadedSectionsDoNotLock)
{
    NetLibCreate(-1);
    EXPECT_TRUE(NetLibSingleThreaded());
    NetCritT crit;
    // A null name is replaced by a fixed text rather than stored.
    NetCritInit(&crit, nullptr);
    EXPECT_STREQ(crit.name, "unknown");
    NetCritEnter(&crit);
    EXPECT_EQ(NetCritTry(&crit), 1);
    // The raw mutex is tried from another thread because a recursive mutex would let its own
    // holder lock it again and hide a lock that was taken.
    std::thread([&] {
        EXPECT_EQ(pthread_mutex_trylock(&crit.mutex), 0); // the enter above took nothing
        pthread_mutex_unlock(&crit.mutex);
    }).join();
    NetCritLeave(&crit);
    NetCritKill(&crit);
    NetLibDestroy();
}

TEST_F(NetBase, ThreadedSectionsAreRecursiveAndTryFailsWhenHeldElsewhere)
{
    NetLibCreate(0);
    EXPECT_FALSE(NetLibSingleThreaded());
    NetCritT crit;
    NetCritInit(&crit, "test");
    NetCritEnter(&crit);
    EXPECT_EQ(NetCritTry(&crit), 1); // the owner enters again
    std::thread([&] { EXPECT_EQ(NetCritTry(&crit), 0); }).join();
    // Two leaves, one for the enter and one for the successful try; after just one, the section
    // would still be held and the next thread's try would fail.
    NetCritLeave(&crit);
    NetCritLeave(&crit);
    std::thread([&] {
        // The thread that took the section also leaves it, since a mutex belongs to the thread
        // that locked it.
        EXPECT_EQ(NetCritTry(&crit), 1);
        NetCritLeave(&crit);
    }).join();
    // The null section is the library's global one.
    NetCritEnter(nullptr);
    std::thread([] { EXPECT_EQ(NetCritTry(nullptr), 0); }).join();
    NetCritLeave(nullptr);
    NetCritKill(&crit);
    NetLibDestroy();
}

std::vector<std::string> g_calls;

// An idle procedure that logs its own data pointer, which must be a null-terminated string; the
// log then shows which entries ran and in what order.
void Record(void* data)
{
    g_calls.push_back(static_cast<const char*>(data));
}

TEST_F(NetBase, IdlePassFillsAHoleWithTheLastEntryAndCallsIt)
{
    NetLibCreate(-1); // no idle thread: the passes below are the only ones
    g_calls.clear();
    // Writable arrays, because the list takes a plain void pointer and a string literal would not
    // convert to one.
    char a[] = "a", b[] = "b", c[] = "c";
    NetIdleAdd(Record, a);
    NetIdleAdd(Record, b);
    NetIdleAdd(Record, c);
    NetIdleAdd(nullptr, a); // ignored
    NetIdleDel(Record, b);
    // With b gone, c has to be called in this same pass and not skipped when it takes b's place.
    NetIdleCall();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));
    g_calls.clear();
    // A second pass proves that c now sits in the list once, after a.
    NetIdleCall();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));
    NetIdleReset();
    NetIdleCall();
    // The log was not cleared, so two entries mean that the pass after the reset called nothing.
    EXPECT_EQ(g_calls.size(), 2u);
    NetLibDestroy();
}

TEST_F(NetBase, IdleThreadRunsTheList)
{
    NetLibCreate(0);
    std::promise<std::thread::id> ran;
    auto future = ran.get_future();
    // The idle thread may run the procedure again before it is removed, and setting a promise
    // twice throws; the exchange lets the first call through and no other.
    std::atomic<bool> once{false};
    // The procedure captures nothing, so it reaches the promise and the flag through its data
    // pointer.
    struct Context {
        std::promise<std::thread::id>* ran;
        std::atomic<bool>* once;
    } context{&ran, &once};
    const NetIdleProcT procedure = [](void* data) {
        auto* ctx = static_cast<Context*>(data);
        if (!ctx->once->exchange(true))
            ctx->ran->set_value(std::this_thread::get_id());
    };
    NetIdleAdd(procedure, &context);
    // A limit only so that a fault cannot hang the test.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
    // The context lives on this stack frame, so its entry is taken off the list before the test
    // returns.
    NetIdleDel(procedure, &context);
    NetIdleDone();
    NetLibDestroy();
}

} // namespace
