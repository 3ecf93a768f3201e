// Frames of 100 layers of six timelines each: one Update, then every timeline read twice (a
// layer applies its pose and passes it to its followers). Reports the time per frame, the
// allocations per frame (a steady frame makes none) and, for timelines of 1,000 keys, the ratio
// to the same frame on timelines of 8 keys. The remembered segment keeps that ratio a small
// constant (the longer key arrays only cost memory traffic: about 3 for linear keys, 1 for spline
// keys, whose sampling dominates); a search from the first key on every sample makes it grow with
// the key count (over 40 for linear keys on the machine this was written on).
#include <benchmark/benchmark.h>

#include "Ratio.h"
#include "VySTL/allocator.h"
#include "Z4Animator/Animator.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using ZarvoLib::Animator;
using ZarvoLib::Timeline;

constexpr int K_LAYERS = 100;
constexpr int K_TRACKS = 6;
constexpr float K_STEP = 1.0f / 30.0f;

struct Scene {
    Animator animator;
    int handles[K_LAYERS * K_TRACKS] = {};

    Scene(int keyCount, Timeline::EType type)
    {
        const float span = 20.0f; // seconds of animation, whatever the key count
        for (int& h : handles) {
            animator.CreateTimeline(h);
            animator.SetType(h, type);
            for (int k = 0; k < keyCount; ++k) {
                const float x = float((h * 7 + k * 13) % 101);
                animator.AddKey(h, span * float(k) / float(keyCount - 1), Vector2(x, 100.0f - x));
            }
        }
        animator.PlayAll();
    }

    float Frame()
    {
        animator.Update(K_STEP);
        if (animator.AreAllFinished())
            animator.SetCurrentTimeForAll(0.0f);
        float sum = 0.0f;
        for (int read = 0; read < 2; ++read) {
            for (int h : handles) {
                const Vector2 v = animator.GetVector2(h);
                sum += v.X + v.Y;
            }
        }
        return sum;
    }
};

void RunScene(benchmark::State& state, Timeline::EType type)
{
    Scene shortScene(8, type), longScene(1000, type);
    // The two scenes alternate within one run so that both see the same machine load; the long
    // timelines take the place of "ours" and the short ones of the reference.
    double allocations = 0.0;
    RunRatio(
        state,
        [&] {
            const std::size_t before = vystl::AllocationCount();
            benchmark::DoNotOptimize(longScene.Frame());
            allocations += double(vystl::AllocationCount() - before);
        },
        [&] { return shortScene.Frame(); }, RatioNames{"frame_ns_1000_keys", "frame_ns_8_keys"});
    state.counters["allocations_per_frame"] =
        benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

void BM_AnimatorFramesLinear(benchmark::State& state)
{
    RunScene(state, Timeline::E_LINEAR);
}
void BM_AnimatorFramesSpline(benchmark::State& state)
{
    RunScene(state, Timeline::E_SPLINE);
}

} // namespace

BENCHMARK(BM_AnimatorFramesLinear);
BENCHMARK(BM_AnimatorFramesSpline);
BENCHMARK_MAIN();
