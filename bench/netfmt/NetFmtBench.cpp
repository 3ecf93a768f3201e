// gs_snzprintf against glibc snprintf on the same lines in the same iteration (ratio: see
// bench/common/Ratio.h; the reference is glibc). The lines are what the SDK writes most: an HTTP
// request header, a URL with parameters, and a telemetry event line. Conversions of the SDK's own
// (%a, %C) are written by glibc with the same text through %u and %c.
#include "GreltSDK/PlatStr.h"
#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

char g_ours[1024];
char g_reference[1024];

void HttpRequestHeader(benchmark::State& state)
{
    const char* host = "util.example.test";
    const char* path = "/util/test.jsp";
    const int32_t port = 42127;
    const int32_t length = 1532;
    RunRatio(
        state,
        [&] {
            return gs_snzprintf(g_ours, sizeof(g_ours),
                                "GET %s HTTP/1.1\r\nHost: %s:%d\r\nAccept: */*\r\nContent-Length: %d\r\n"
                                "Connection: keep-alive\r\nUser-Agent: ProtoHttp 1.0/DS %d.%d.%d.%d\r\n\r\n",
                                path, host, port, length, 8, 14, 5, 0);
        },
        [&] {
            return std::snprintf(g_reference, sizeof(g_reference),
                                 "GET %s HTTP/1.1\r\nHost: %s:%d\r\nAccept: */*\r\nContent-Length: %d\r\n"
                                 "Connection: keep-alive\r\nUser-Agent: ProtoHttp 1.0/DS %d.%d.%d.%d\r\n\r\n",
                                 path, host, port, length, 8, 14, 5, 0);
        });
}

void UrlWithParameters(benchmark::State& state)
{
    const uint32_t address = 0x7F000001;
    RunRatio(
        state,
        [&] {
            return gs_snzprintf(g_ours, sizeof(g_ours), "http://%a:%d/query?id=%08x&score=%u&time=%lld&v=%s",
                                address, 8080, 0xBEEFu, 123456u, static_cast<long long>(1700000000123ll),
                                "062");
        },
        [&] {
            return std::snprintf(g_reference, sizeof(g_reference),
                                 "http://%u.%u.%u.%u:%d/query?id=%08x&score=%u&time=%lld&v=%s", address >> 24,
                                 (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF, 8080, 0xBEEFu,
                                 123456u, static_cast<long long>(1700000000123ll), "062");
        });
}

void TelemetryLine(benchmark::State& state)
{
    const uint32_t module = 0x47414D45; // 'GAME'
    const uint32_t group = 0x4C564C53; // 'LVLS'
    RunRatio(
        state,
        [&] {
            return gs_snzprintf(g_ours, sizeof(g_ours), "%C/%C/%-6d %08x %s=%d %s=%.2f", module, group, 17,
                                0x1234ABCDu, "lvl", 12, "time", 93.25);
        },
        [&] {
            return std::snprintf(g_reference, sizeof(g_reference),
                                 "%c%c%c%c/%c%c%c%c/%-6d %08x %s=%d %s=%.2f", static_cast<char>(module >> 24),
                                 static_cast<char>(module >> 16), static_cast<char>(module >> 8),
                                 static_cast<char>(module), static_cast<char>(group >> 24),
                                 static_cast<char>(group >> 16), static_cast<char>(group >> 8),
                                 static_cast<char>(group), 17, 0x1234ABCDu, "lvl", 12, "time", 93.25);
        });
}

BENCHMARK(HttpRequestHeader)->UseManualTime();
BENCHMARK(UrlWithParameters)->UseManualTime();
BENCHMARK(TelemetryLine)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
