// Parse and release reply-like UTF-16 documents with the game's JSON reader (on its fixed heap)
// and with RapidJSON's UTF-16 DOM reader. Each "Ratio" run times both readers over the same
// document in the same iteration and reports ours / reference as "ratio" (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/encodings.h>

#include "HgxUtility/JsonNode.h"
#include "HgxUtility/JsonParser.h"
#include "JsonReplySamples.h"
#include "JsonTestHeap.h"
#include "Ratio.h"

namespace {

using RapidDocument = rapidjson::GenericDocument<rapidjson::UTF16<char16_t>>;

struct Sample {
    const char* name;
    std::u16string text;
};

const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"friends_20", HgxJsonSamples::FriendsReply(20)},
        {"friends_256", HgxJsonSamples::FriendsReply(256)},
        {"recommendations", HgxJsonSamples::kRecommendationsReply},
        {"challenge", HgxJsonSamples::kChallengeReply},
    };
    return samples;
}

HgxJsonTest::TestHeap& BenchHeap()
{
    static HgxJsonTest::TestHeap heap(8 << 20);
    return heap;
}

void ParseHgx(const std::u16string& text)
{
    HgxJson::JsonParser parser;
    parser.Construct(&BenchHeap().get());
    HgxJson::JsonNode* root = parser.Parse(text.data(), text.size());
    if (root == nullptr) {
        std::fprintf(stderr, "the reader refused a sample\n");
        std::abort();
    }
    benchmark::DoNotOptimize(root);
    HgxJson::JsonNode::Release(root, BenchHeap().get());
}

void ParseRapid(const std::u16string& text)
{
    RapidDocument document;
    // RapidJSON 1.1's Parse with a length only works for 8-bit text; the terminated form is used.
    document.Parse(text.c_str());
    if (document.HasParseError()) {
        std::fprintf(stderr, "RapidJSON refused a sample: error %d at %zu\n",
                     static_cast<int>(document.GetParseError()), document.GetErrorOffset());
        std::abort();
    }
    benchmark::DoNotOptimize(document);
}

// One reader alone over one sample.
template <void (*Parse)(const std::u16string&)>
void BM_Reader(benchmark::State& state)
{
    const Sample& sample = Samples()[static_cast<size_t>(state.range(0))];
    state.SetLabel(sample.name);
    for (auto _ : state) {
        Parse(sample.text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample.text.size() * 2));
}

void BM_Ratio(benchmark::State& state)
{
    const Sample& sample = Samples()[static_cast<size_t>(state.range(0))];
    state.SetLabel(sample.name);
    // Each side's own thread time: this machine is shared, and waiting for a processor is not
    // the reader's cost.
    RunRatio(
        state, [&] { ParseHgx(sample.text); }, [&] { ParseRapid(sample.text); },
        {"ours_ns", "reference_ns", RatioClock::THREAD_CPU});
}

BENCHMARK_TEMPLATE(BM_Reader, ParseHgx)->Name("BM_Hgx")->DenseRange(0, 3);
BENCHMARK_TEMPLATE(BM_Reader, ParseRapid)->Name("BM_RapidJson")->DenseRange(0, 3);
BENCHMARK(BM_Ratio)->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
