// Clones a "getLists" reply holding one list of N members (id, persona name, external id and
// type, time stamp) with the record copier, and deep-copies the same tree built as a RapidJSON
// document with Document::CopyFrom into a fresh pool. Each run times both in the same iteration
// and reports ours / reference as "ratio" (below 1: ours is faster), with the allocations one
// clone makes ("allocs_per_clone": the object, its text table, the list's element slots and
// pointer array, the nested list) beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "CorvaSDK/Allocator.h"
#include "AssociationListsSample.h"
#include "CountingCoreAllocator.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "Ratio.h"

namespace {

using namespace Corva;
using namespace Corva::Association;

using CountingHeap = BenchSupport::CountingCoreAllocator;

void fillDocument(rapidjson::Document& document, int members)
{
    auto& allocator = document.GetAllocator();
    document.SetObject();
    rapidjson::Value list(rapidjson::kObjectType);
    list.AddMember("LNM", rapidjson::Value("friendList", allocator), allocator);
    list.AddMember("TYPE", 1, allocator);
    list.AddMember("TOCT", members, allocator);
    rapidjson::Value entries(rapidjson::kArrayType);
    for (int i = 0; i < members; ++i) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("BLID", static_cast<int64_t>(1000000 + i), allocator);
        entry.AddMember("PNAM", rapidjson::Value(BenchSamples::personaName(i).c_str(), allocator), allocator);
        entry.AddMember("XREF", static_cast<uint64_t>(0xABC0000ull + static_cast<uint64_t>(i)), allocator);
        entry.AddMember("XTYP", static_cast<int>(MOBILE), allocator);
        entry.AddMember("TIME", static_cast<int64_t>(1700000000 + i), allocator);
        entries.PushBack(entry, allocator);
    }
    list.AddMember("MEML", entries, allocator);
    rapidjson::Value lists(rapidjson::kArrayType);
    lists.PushBack(list, allocator);
    document.AddMember("LMAP", lists, allocator);
}

void BM_CloneListsRatio(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    CountingHeap heap;
    Allocator::setAllocator(MEM_GROUP_DEFAULT, &heap);
    Allocator::setAllocator(MEM_GROUP_FRAMEWORK, &heap);
    {
        Lists source(MEM_GROUP_DEFAULT);
        BenchSamples::fillLists(source, members);
        rapidjson::Document sourceDocument;
        fillDocument(sourceDocument, members);

        long clones = 0;
        long allocationsBefore = 0;
        long allocationsInClones = 0;
        RunRatio(
            state,
            [&] {
                allocationsBefore = heap.miAllocations;
                Tdf* copy = source.clone(MEM_GROUP_FRAMEWORK_TEMP);
                allocationsInClones += heap.miAllocations - allocationsBefore;
                ++clones;
                benchmark::DoNotOptimize(copy);
                destroyTdf(copy);
            },
            [&] {
                rapidjson::Document copy;
                copy.CopyFrom(sourceDocument, copy.GetAllocator());
                benchmark::DoNotOptimize(copy);
            });
        state.counters["allocs_per_clone"] = clones ? static_cast<double>(allocationsInClones) / clones : 0.0;
    }
    Allocator::resetAll();
}
BENCHMARK(BM_CloneListsRatio)->Arg(20)->Arg(1000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
