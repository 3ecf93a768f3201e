// The SDK's record ciphers and RSA against the openssl command line's own speed test, run by
// this program (so both see the same machine at about the same time). Each case reports
// "ours_ns" (our mean CPU time per operation), "reference_ns" (openssl's, from `openssl speed -mr`)
// and "ratio" = ours / reference (below 1: ours is faster). A reference that cannot be measured
// gives reference_ns 0 and ratio 0. The handshake case times whole SSL 3.0 handshakes with NSS's
// selfserv on loopback (the server's RSA-2048 private operation included) and reports "ms".
#include "GreltSDK/CryptAes.h"
#include "GreltSDK/CryptArc4.h"
#include "GreltSDK/CryptHash.h"
#include "GreltSDK/CryptRSA.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/Socket.h"
#include "SSLPeers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kRecord = 16384;

// The first number after the third (bulk) or fourth field (RSA: sign/s, then verify/s) of the
// machine-readable "+F" line of `openssl speed -mr`.
double OpenSslRate(const std::string& arguments, const char* prefix, int field)
{
    const std::string command = "/usr/bin/openssl speed -mr -seconds 1 " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return 0;
    char line[512];
    double rate = 0;
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        if (std::strncmp(line, prefix, std::strlen(prefix)) != 0)
            continue;
        const char* at = line;
        for (int i = 0; i < field && at != nullptr; ++i) {
            at = std::strchr(at, ':');
            if (at != nullptr)
                ++at;
        }
        if (at != nullptr)
            rate = std::strtod(at, nullptr);
    }
    ::pclose(pipe);
    return rate;
}

double ThreadCpuNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// "ours_ns" is this thread's CPU time, as `openssl speed` counts its own (user CPU time), so that
// other work on the machine does not move the ratio; the iteration time is the wall clock.
template <class Work>
void Measure(benchmark::State& state, double referenceNs, Work work)
{
    using Clock = std::chrono::steady_clock;
    double totalCpuNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuNs();
        work();
        totalCpuNs += ThreadCpuNs() - c0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    const double oursNs = totalCpuNs / static_cast<double>(state.iterations());
    state.counters["ours_ns"] = oursNs;
    state.counters["reference_ns"] = referenceNs;
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0;
}

double BulkNs(const char* cipher, bool legacy)
{
    const std::string providers = legacy ? "-provider legacy -provider default " : "";
    const double cipherRate = OpenSslRate(providers + "-bytes 16384 -evp " + cipher, "+F:", 3);
    const double macRate = OpenSslRate("-bytes 16384 -evp sha1", "+F:", 3);
    if (cipherRate <= 0 || macRate <= 0)
        return 0;
    return (kRecord / cipherRate + kRecord / macRate) * 1e9;
}

uint8_t g_record[kRecord + 64];

void Mac(uint8_t* out)
{
    CryptSha1T sha1;
    CryptSha1Init(&sha1);
    CryptSha1Update(&sha1, g_record, kRecord);
    CryptSha1Final(&sha1, out, 20);
}

void RecordRc4Sha1(benchmark::State& state)
{
    static const double reference = BulkNs("rc4", true);
    CryptArc4T rc4;
    const uint8_t key[16] = {1, 2, 3, 4};
    CryptArc4Init(&rc4, key, 16, 1);
    Measure(state, reference, [&] {
        uint8_t mac[20];
        Mac(mac);
        CryptArc4Apply(&rc4, g_record, kRecord);
        benchmark::DoNotOptimize(mac);
    });
}

void RecordAesSha1(benchmark::State& state)
{
    static const double reference = BulkNs("aes-128-cbc", false);
    CryptAesT aes;
    const uint8_t key[16] = {1, 2, 3, 4};
    const uint8_t iv[16] = {};
    CryptAesInit(&aes, key, 16, CRYPTAES_ENCRYPT, iv);
    Measure(state, reference, [&] {
        uint8_t mac[20];
        Mac(mac);
        CryptAesEncrypt(&aes, g_record, kRecord);
        benchmark::DoNotOptimize(mac);
    });
}

void RsaVerify2048(benchmark::State& state)
{
    static const double verifiesPerSecond = OpenSslRate("rsa2048", "+F2:", 4);
    const double reference = verifiesPerSecond > 0 ? 1e9 / verifiesPerSecond : 0;
    uint8_t modulus[256];
    for (int i = 0; i < 256; ++i)
        modulus[i] = static_cast<uint8_t>(0xC5 ^ (i * 29));
    modulus[0] |= 0x80;
    modulus[255] |= 1;
    const uint8_t exponent[3] = {1, 0, 1};
    uint8_t signature[256];
    std::memcpy(signature, modulus, 256);
    signature[0] = 0x12;
    CryptRSAT rsa;
    CryptRSAInit(&rsa, modulus, 256, exponent, 3);
    Measure(state, reference, [&] {
        CryptRSAInitSignature(&rsa, signature, 256);
        CryptRSAEncrypt(&rsa);
        benchmark::DoNotOptimize(rsa.aWork[0]);
    });
}

// One full handshake (RC4-SHA, a 2048-bit server key signed by a test authority) from connect to
// the secure state, the connection then destroyed.
void Handshake(benchmark::State& state)
{
    if (SocketCreate(0) != 0) {
        state.SkipWithError("no socket module");
        return;
    }
    GreltTest::CertFactory factory({});
    if (!factory.ok() || factory.Issue("/CN=localhost", "DNS:localhost", "-sha1", 30, 2048).empty()) {
        SocketDestroy(0);
        state.SkipWithError("openssl could not make the certificates");
        return;
    }
    ProtoSSLSetAuthorities(factory.authority());
    GreltTest::SelfServ server(factory, "n");
    const auto connect = [&](bool waitForServer) {
        ProtoSSLRefT* ref = ProtoSSLCreate();
        ProtoSSLControl(ref, GRELT_CODE('c', 'i', 'p', 'h'), 3, 0, nullptr);
        const int32_t status = waitForServer
                                   ? GreltTest::ConnectWhenListening(ref, 1, "localhost", server.port())
                                   : (ProtoSSLConnect(ref, 1, "localhost", 0, server.port()) == 0
                                          ? GreltTest::DriveConnection(ref)
                                          : -1);
        const bool secure = status > 0 && ProtoSSLState(ref) == PROTOSSL_ST_SECURE;
        ProtoSSLDestroy(ref);
        return secure;
    };
    // The first connection waits for the freshly started server to listen; it is not timed.
    if (!server.ready() || !connect(true)) {
        SocketDestroy(0);
        state.SkipWithError("no handshake with selfserv");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool secure = connect(false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!secure) {
            state.SkipWithError("a handshake failed");
            break;
        }
    }
    SocketDestroy(0);
}

BENCHMARK(RecordRc4Sha1)->UseManualTime();
BENCHMARK(RecordAesSha1)->UseManualTime();
BENCHMARK(RsaVerify2048)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Handshake)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
