// Encodes and decodes three shapes with the record codec and with msgpack-c: the 65-byte
// "addUsersToList" request, a "getLists" reply of 1,000 members and one of about 512 KB. Our
// decode reads in place into a new reply record and then moves the strings into the record's
// own table, as the connection does with a reply; msgpack-c unpacks the same tree (maps keyed by
// the tag texts) into a zone. Each run reports ours / msgpack as "ratio" (below 1: ours is
// faster), the encoded sizes, and the blocks one decode of ours allocates ("allocs_per_decode").
#include <benchmark/benchmark.h>

#include <msgpack.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AssociationListsSample.h"
#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CountingCoreAllocator.h"
#include "Heat2Decoder.h"
#include "Heat2Encoder.h"
#include "Ratio.h"
#include "TdfCopier.h"

namespace {

using namespace Corva;
using namespace Corva::Association;

// Members in the large reply: about 69 bytes each, so the reply is about 512 KiB.
constexpr int K_LARGE_MEMBERS = 7600;

// A msgpack string is a header with the length and then the bytes, written by two calls that must
// agree on the length. No terminating zero is written.
void packKey(msgpack_packer& packer, const char* key)
{
    const size_t length = std::char_traits<char>::length(key);
    msgpack_pack_str(&packer, length);
    msgpack_pack_str_body(&packer, key, length);
}

void packString(msgpack_packer& packer, const char* key, const TdfString& value)
{
    packKey(packer, key);
    msgpack_pack_str(&packer, value.length());
    msgpack_pack_str_body(&packer, value.c_str(), value.length());
}

// The map header promises four pairs and the packer does not check the count, so a field added
// here must also raise the 4, or a reader would take the extra pair for part of what follows. The
// same holds for each map and array header below.
void packMemberId(msgpack_packer& packer, const ListMemberId& id)
{
    msgpack_pack_map(&packer, 4);
    packKey(packer, "BLID");
    // The packer picks the shortest form that holds the value, so the 64-bit type costs nothing
    // for small ids: 1234 takes three bytes.
    msgpack_pack_int64(&packer, id.mCorvaId);
    packString(packer, "PNAM", id.mPersonaName);
    packKey(packer, "XREF");
    msgpack_pack_uint64(&packer, id.mExternalId);
    packKey(packer, "XTYP");
    msgpack_pack_int32(&packer, id.mExternalSystemId);
}

void packIdentification(msgpack_packer& packer, const ListIdentification& id)
{
    msgpack_pack_map(&packer, 2);
    packString(packer, "LNM", id.mListName);
    packKey(packer, "TYPE");
    msgpack_pack_uint32(&packer, id.mListType);
}

// The request as msgpack-c writes it: one map per record, keyed by the tag texts.
void packRequest(msgpack_packer& packer, UpdateListMembersRequest& request)
{
    // Five pairs: BIDL, LID and the three flags that the loop at the end writes.
    msgpack_pack_map(&packer, 5);
    packKey(packer, "BIDL");
    msgpack_pack_array(&packer, request.mListMemberIdVector.vectorSize());
    for (uint32_t i = 0; i < request.mListMemberIdVector.vectorSize(); ++i)
        packMemberId(packer, *static_cast<ListMemberId*>(request.mListMemberIdVector.elementAt(i)));
    packKey(packer, "LID");
    packIdentification(packer, request.mListIdentification);
    for (const auto& [key, value] :
         {std::pair{"MUTA", request.mMutualAction}, std::pair{"VALA", request.mValidateAdd},
          std::pair{"VALD", request.mValidateDelete}}) {
        packKey(packer, key);
        value ? msgpack_pack_true(&packer) : msgpack_pack_false(&packer);
    }
}

// Nests as LMAP, an array of lists; each list is a map of INFO, MEML, OFRC and TOCT, and each
// entry of MEML is a map of the member's id and its time. Empty vectors still write their array
// header, with a count of 0.
void packLists(msgpack_packer& packer, Lists& lists)
{
    msgpack_pack_map(&packer, 1);
    packKey(packer, "LMAP");
    msgpack_pack_array(&packer, lists.mListMembersVector.vectorSize());
    for (uint32_t l = 0; l < lists.mListMembersVector.vectorSize(); ++l) {
        auto& list = *static_cast<ListMembers*>(lists.mListMembersVector.elementAt(l));
        msgpack_pack_map(&packer, 4);
        packKey(packer, "INFO");
        // INFO is a map of its own with the single key LID, so the tree keeps the depth of the
        // record.
        msgpack_pack_map(&packer, 1);
        packKey(packer, "LID");
        packIdentification(packer, list.mInfo.mId);
        packKey(packer, "MEML");
        msgpack_pack_array(&packer, list.mListMemberInfoVector.vectorSize());
        for (uint32_t i = 0; i < list.mListMemberInfoVector.vectorSize(); ++i) {
            auto& info = *static_cast<ListMemberInfo*>(list.mListMemberInfoVector.elementAt(i));
            msgpack_pack_map(&packer, 2);
            packKey(packer, "LMID");
            packMemberId(packer, info.mListMemberId);
            packKey(packer, "TIME");
            msgpack_pack_int64(&packer, info.mTimeAdded);
        }
        packKey(packer, "OFRC");
        msgpack_pack_uint32(&packer, list.mOffset);
        packKey(packer, "TOCT");
        msgpack_pack_uint32(&packer, list.mTotalCount);
    }
}

using CountingHeap = BenchSupport::CountingCoreAllocator;

// One shape: the record, a fresh record of its class to decode into, and msgpack's writer.
struct Shape {
    // Not owned: it points at a record on withShape's stack and is valid only while the body runs.
    Tdf* record;
    // Each call makes a new record, which the caller must release with destroyTdf.
    std::function<Tdf*()> makeEmpty;
    std::function<void(msgpack_packer&)> pack;
};

// Encodes the record once and returns a copy of the bytes, so the result does not change when the
// buffer is used again.
std::vector<uint8_t> heat2Bytes(Tdf& record, RawBuffer& buffer)
{
    Heat2Encoder encoder;
    // Sets the buffer over its own block again, so that writing starts at the head and the block
    // is reused.
    buffer.setBuffer(buffer.head(), buffer.capacity());
    encoder.setBuffer(buffer);
    encoder.visit(record, record);
    return std::vector<uint8_t>(buffer.data(), buffer.tail());
}

// Each side encodes once before the timing starts. That gives the two sizes and also grows both
// output buffers to the full message, so the timed passes write into memory that is already there.
void runEncode(benchmark::State& state, Shape shape)
{
    RawBuffer buffer;
    buffer.setGrowable(true);
    const size_t ourSize = heat2Bytes(*shape.record, buffer).size();
    msgpack_sbuffer packed;
    msgpack_sbuffer_init(&packed);
    msgpack_packer packer;
    msgpack_packer_init(&packer, &packed, msgpack_sbuffer_write);
    shape.pack(packer);
    const size_t referenceSize = packed.size;
    RunRatio(
        state,
        [&] {
            buffer.setBuffer(buffer.head(), buffer.capacity());
            Heat2Encoder encoder;
            encoder.setBuffer(buffer);
            return encoder.visit(*shape.record, *shape.record);
        },
        [&] {
            // Clearing resets the size but keeps the memory, the counterpart of setting our buffer
            // back to its head.
            msgpack_sbuffer_clear(&packed);
            shape.pack(packer);
            return packed.size;
        });
    state.counters["bytes"] = static_cast<double>(ourSize);
    state.counters["msgpack_bytes"] = static_cast<double>(referenceSize);
    msgpack_sbuffer_destroy(&packed);
}

// Both messages are encoded once up front, and each pass then decodes the same bytes. The heap
// must be the one installed by withShape, since its counter is read around each decode.
void runDecode(benchmark::State& state, Shape shape, CountingHeap& heap)
{
    RawBuffer scratch;
    scratch.setGrowable(true);
    std::vector<uint8_t> wire = heat2Bytes(*shape.record, scratch);
    msgpack_sbuffer packed;
    msgpack_sbuffer_init(&packed);
    msgpack_packer packer;
    msgpack_packer_init(&packer, &packed, msgpack_sbuffer_write);
    shape.pack(packer);
    long decodes = 0;
    long allocations = 0;
    RunRatio(
        state,
        [&] {
            const long before = heap.miAllocations;
            RawBuffer buffer(wire.data(), static_cast<uint32_t>(wire.size()));
            // Moves the tail past the bytes already in wire, so the decoder sees the whole message
            // as data to read.
            buffer.put(static_cast<uint32_t>(wire.size()));
            Tdf* reply = shape.makeEmpty();
            Heat2Decoder decoder(true);
            decoder.setBuffer(buffer);
            const bool ok = decoder.visit(*reply, *reply);
            // Strings decoded in place point into wire; the total sizes the table they are moved
            // to. Zero means that there is nothing to move.
            if (decoder.getTotalInPlaceDecodeBytes() != 0) {
                TdfInPlaceToBufferTableCopier mover(decoder.getTotalInPlaceDecodeBytes());
                mover.visit(*reply, *reply);
            }
            // Taken after the move and before the destruction, so the count covers the new record,
            // what decoding adds to it and the string table.
            allocations += heap.miAllocations - before;
            ++decodes;
            // Inside the timed part, as the zone's destruction is on the msgpack side: both pay
            // for releasing their tree.
            destroyTdf(reply);
            return ok;
        },
        [&] {
            msgpack_zone zone;
            // 2048 is the zone's chunk size, not a limit; a larger tree makes it take more chunks.
            msgpack_zone_init(&zone, 2048);
            msgpack_object object;
            const msgpack_unpack_return result =
                msgpack_unpack(packed.data, packed.size, nullptr, &zone, &object);
            // Only the status is returned, so this keeps the compiler from treating the unpacked
            // tree as unused.
            benchmark::DoNotOptimize(object);
            msgpack_zone_destroy(&zone);
            return result;
        });
    state.counters["allocs_per_decode"] = decodes ? static_cast<double>(allocations) / decodes : 0.0;
    msgpack_sbuffer_destroy(&packed);
}

// Takes the block from the allocator set for the default group, so the record itself counts as an
// allocation, and then constructs T in place. A plain delete would not match this; runDecode
// releases it with destroyTdf.
template <class T>
Tdf* makeInHeap()
{
    void* block = Allocator::alloc(MEM_GROUP_DEFAULT, sizeof(T));
    return new (block) T(MEM_GROUP_DEFAULT);
}

// Runs body with the shape of the benchmark's argument: 0 the request, else a reply of that
// many members.
void withShape(benchmark::State& state, const std::function<void(Shape, CountingHeap&)>& body)
{
    // Installed before any record exists, so that the records' memory comes from it. It is
    // declared outside the inner block to outlive them.
    CountingHeap heap;
    Allocator::setAllocator(MEM_GROUP_DEFAULT, &heap);
    // The inner block ends the records' lives while the counting heap is still installed; without
    // it they would be destroyed after resetAll had taken their allocator away.
    Allocator::setAllocator(MEM_GROUP_FRAMEWORK, &heap);
    {
        const int members = static_cast<int>(state.range(0));
        UpdateListMembersRequest request;
        auto* id = static_cast<ListMemberId*>(request.mListMemberIdVector.pull_back());
        id->mCorvaId = 1234;
        id->mPersonaName.set("abc");
        id->mExternalSystemId = XBOX;
        request.mListIdentification.mListName.set("ab");
        request.mListIdentification.mListType = 2;
        Lists lists;
        // With argument 0 the reply stays empty and unused, and the request with its single member
        // is the shape.
        if (members > 0)
            BenchSamples::fillLists(lists, members);
        if (members == 0)
            body(Shape{&request, &makeInHeap<UpdateListMembersRequest>,
                       [&](msgpack_packer& packer) { packRequest(packer, request); }},
                 heap);
        else
            body(Shape{&lists, &makeInHeap<Lists>, [&](msgpack_packer& packer) { packLists(packer, lists); }},
                 heap);
    }
    Allocator::resetAll();
}

void BM_Heat2EncodeRatio(benchmark::State& state)
{
    withShape(state, [&](Shape shape, CountingHeap&) { runEncode(state, std::move(shape)); });
}
// At about 69 bytes a member, 7600 members come to some 524,400 bytes, close to 512 KiB. With
// manual time the report shows the time set for each iteration, not the wall time of the loop,
// which holds both sides.
BENCHMARK(BM_Heat2EncodeRatio)->Arg(0)->Arg(1000)->Arg(K_LARGE_MEMBERS)->UseManualTime();

void BM_Heat2DecodeRatio(benchmark::State& state)
{
    withShape(state, [&](Shape shape, CountingHeap& heap) { runDecode(state, std::move(shape), heap); });
}
BENCHMARK(BM_Heat2DecodeRatio)->Arg(0)->Arg(1000)->Arg(K_LARGE_MEMBERS)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
