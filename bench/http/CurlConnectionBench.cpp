// The libcurl client's HTTPS connection set-up on the main thread, against OpenSSL's s_server on
// loopback (which closes each connection after its answer, so every request opens a new one): a
// client's first connection, and a reconnection of a client that has already talked to the
// server. Counters: "main_cpu_ms" (the calling thread's CPU time from the request's start to its
// result), "heap_calls" (the program's, every thread) and "resumed" (the share of connections
// whose TLS session the server took back).
#include "FrameCounters/HeapCalls.h"
#include "HttpsPeer.h"
#include "fnd/CurlHttpClient.h"
#include "fnd/RunLoop.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

GreltTest::HttpsPeer* HttpsServer()
{
    static std::unique_ptr<GreltTest::HttpsPeer> server = [] {
        auto made = std::make_unique<GreltTest::HttpsPeer>();
        if (!made->Start())
            std::abort(); // openssl and curl are in scripts/setup's list
        return made;
    }();
    return server.get();
}

double ThreadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct ConnectionCost {
    double mfMainCpuMs = 0;
    long mlHeapCalls = 0;
    bool mbResumed = false;
    int miResumed = 0; // of a sum: the connections resumed
};

// One GET on the client, the loop turned (a turn every 0.1 ms, as a frame's would) until its
// result. The heap calls are counted only when asked: the counter's own work on each call (it
// looks up the caller's shared object) would be most of the CPU time measured.
ConnectionCost Fetch(fnd::RunLoop& loop, fnd::CurlHttpClient& client, bool countHeapCalls)
{
    fnd::HttpRequest request;
    request.method = "GET";
    request.url = HttpsServer()->Url("/");
    bool done = false;
    ConnectionCost cost;
    if (countHeapCalls)
        FrameCounters::StartCountingHeapCalls();
    const double cpu0 = ThreadCpuMs();
    client.start(request, [&](const fnd::HttpResult& result) {
        if (result.status != 200)
            std::abort();
        const std::string body(result.body.begin(), result.body.end());
        cost.mbResumed = body.find("Reused,") != std::string::npos;
        done = true;
    });
    while (!done) {
        loop.runDue();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    cost.mfMainCpuMs = ThreadCpuMs() - cpu0;
    if (countHeapCalls) {
        FrameCounters::StopCountingHeapCalls();
        cost.mlHeapCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    }
    return cost;
}

// The CPU time of the iterations, uncounted, and the heap calls of one more connection, counted.
void Report(benchmark::State& state, const ConnectionCost& sum, const ConnectionCost& counted)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["main_cpu_ms"] = sum.mfMainCpuMs / iterations;
    state.counters["heap_calls"] = static_cast<double>(counted.mlHeapCalls);
    state.counters["resumed"] = static_cast<double>(sum.miResumed) / iterations;
}

ConnectionCost FirstConnection(bool countHeapCalls)
{
    fnd::RunLoop loop;
    fnd::CurlHttpClient client(loop);
    client.setTrustedAuthorities(HttpsServer()->Authority());
    return Fetch(loop, client, countHeapCalls);
}

void HttpsFirstConnection(benchmark::State& state)
{
    HttpsServer();
    ConnectionCost sum;
    for (auto _ : state) {
        const ConnectionCost cost = FirstConnection(false);
        sum.mfMainCpuMs += cost.mfMainCpuMs;
        sum.miResumed += cost.mbResumed ? 1 : 0;
    }
    const ConnectionCost counted = FirstConnection(true);
    Report(state, sum, counted);
}

void HttpsReconnection(benchmark::State& state)
{
    fnd::RunLoop loop;
    fnd::CurlHttpClient client(loop);
    client.setTrustedAuthorities(HttpsServer()->Authority());
    Fetch(loop, client, false);
    ConnectionCost sum;
    for (auto _ : state) {
        const ConnectionCost cost = Fetch(loop, client, false);
        sum.mfMainCpuMs += cost.mfMainCpuMs;
        sum.miResumed += cost.mbResumed ? 1 : 0;
    }
    const ConnectionCost counted = Fetch(loop, client, true);
    Report(state, sum, counted);
}

} // namespace

BENCHMARK(HttpsFirstConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(HttpsReconnection)->Unit(benchmark::kMillisecond);
