/*
 * Queries the processor on the first CpuFeatures call and returns that same static result from
 * then on. On processors other than x86 both flags stay false.
 */
#include "CryptCpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace CryptDetail {

namespace {

CpuFeaturesT DetectCpuFeatures()
{
    CpuFeaturesT features{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0)
        return features;
    // Read out now because the leaf 7 query below overwrites all four registers.
    const bool ssse3 = (c & bit_SSSE3) != 0;
    const bool sse41 = (c & bit_SSE4_1) != 0;
    features.bAes = ssse3 && sse41 && (c & bit_AES) != 0;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) != 0)
        features.bSha = ssse3 && sse41 && (b & bit_SHA) != 0;
#endif
    return features;
}

} // namespace

const CpuFeaturesT& CpuFeatures()
{
    static const CpuFeaturesT features = DetectCpuFeatures();
    return features;
}

} // namespace CryptDetail
