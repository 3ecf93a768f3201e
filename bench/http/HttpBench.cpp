// Our HTTP client and curl fetch the same files from nginx-light on loopback in each iteration.
// curl's side is its own transfer time (-w %{time_total}, summed over the URLs of one run, which
// curl fetches on one kept-alive connection), so its process start does not count. Counters:
// "ours_ns", "reference_ns" (curl) and "ratio" (ours / curl; below 1: ours is faster).
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/Socket.h"
#include "NginxPeer.h"
#include "ToolRun.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSmallCount = 20;

GreltTest::Nginx* Server()
{
    static std::unique_ptr<GreltTest::Nginx> server = [] {
        SocketCreate(0);
        auto made = std::make_unique<GreltTest::Nginx>();
        made->AddFile("max.bin", GreltTest::Pattern(262143, 1));
        made->AddFile("ten.bin", GreltTest::Pattern(10 * 1024 * 1024, 2));
        made->AddFile("tiny.txt", "tiny\n");
        if (!made->Start())
            std::abort(); // nginx-light is in scripts/setup's list
        return made;
    }();
    return server.get();
}

// curl's summed transfer time for the URLs, in nanoseconds.
double CurlNs(const std::vector<std::string>& urls)
{
    std::vector<std::string> arguments = {"/usr/bin/curl", "-s"};
    for (const std::string& url : urls) {
        arguments.push_back("-o");
        arguments.push_back("/dev/null");
        arguments.push_back("-w");
        arguments.push_back("%{time_total}\\n");
        arguments.push_back(url);
    }
    std::istringstream lines(GreltTest::RunTool(arguments).output);
    double total = 0;
    for (double seconds = 0; lines >> seconds;)
        total += seconds;
    return total * 1e9;
}

// Runs the client's current request(s) to the end; the body bytes received.
int64_t Drain(ProtoHttpRefT* ref, int32_t responses)
{
    static char piece[65536];
    int64_t bytes = 0;
    for (int32_t done = 0; done < responses;) {
        ProtoHttpUpdate(ref);
        const int32_t got = ProtoHttpRecv(ref, piece, 1, sizeof(piece));
        if (got > 0) {
            bytes += got;
        } else if (got == PROTOHTTP_RECVDONE) {
            ++done;
            ProtoHttpControl(ref, GRELT_CODE('p', 'n', 'x', 't'), 0, 0, nullptr);
        } else if (got < 0 && got != PROTOHTTP_RECVWAIT) {
            std::abort();
        } else {
            // Nothing has come yet: give the core up, as curl does by waiting in poll, rather
            // than spin on it while the server (on the same core when the run is pinned to one)
            // waits to send.
            sched_yield();
        }
    }
    return bytes;
}

template <class Ours>
void Compare(benchmark::State& state, const std::vector<std::string>& curlUrls, Ours ours)
{
    using Clock = std::chrono::steady_clock;
    double oursNs = 0;
    double curlNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ours());
        const auto t1 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        curlNs += CurlNs(curlUrls);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ns"] = oursNs / iterations;
    state.counters["reference_ns"] = curlNs / iterations;
    state.counters["ratio"] = curlNs > 0 ? oursNs / curlNs : 0;
}

void Download(benchmark::State& state, const char* file)
{
    const std::string url = Server()->Url(file);
    Compare(state, {url}, [&] {
        ProtoHttpRefT* ref = ProtoHttpCreate(65536);
        ProtoHttpGet(ref, url.c_str(), 0);
        const int64_t bytes = Drain(ref, 1);
        ProtoHttpDestroy(ref);
        return bytes;
    });
}

void SmallKeptAlive(benchmark::State& state, bool pipelined)
{
    std::vector<std::string> urls;
    for (int32_t i = 0; i < kSmallCount; ++i)
        urls.push_back(Server()->Url("/tiny.txt?n=" + std::to_string(i)));
    Compare(state, urls, [&] {
        ProtoHttpRefT* ref = ProtoHttpCreate(4096);
        ProtoHttpControl(ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
        int64_t bytes = 0;
        if (pipelined) {
            // Four deep, as the manager pipelines by default.
            ProtoHttpControl(ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
            for (int32_t i = 0; i < kSmallCount; i += 4) {
                for (int32_t j = i; j < i + 4; ++j)
                    ProtoHttpGet(ref, urls[static_cast<size_t>(j)].c_str(), 0);
                ProtoHttpGet(ref, nullptr, 0);
                bytes += Drain(ref, 4);
            }
        } else {
            for (const std::string& url : urls) {
                ProtoHttpGet(ref, url.c_str(), 0);
                bytes += Drain(ref, 1);
            }
        }
        ProtoHttpDestroy(ref);
        return bytes;
    });
}

void Download262143(benchmark::State& state)
{
    Download(state, "/max.bin");
}

void Download10MB(benchmark::State& state)
{
    Download(state, "/ten.bin");
}

void SmallOneByOne(benchmark::State& state)
{
    SmallKeptAlive(state, false);
}

void SmallPipelined(benchmark::State& state)
{
    SmallKeptAlive(state, true);
}

} // namespace

BENCHMARK(Download262143)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Download10MB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SmallOneByOne)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SmallPipelined)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
