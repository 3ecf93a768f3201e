// Writing a captured frame: the capture's fast PNG compression against libpng's default (the one
// kept files such as goldens use), on a frame of the game's 960 x 640 screen with the soft
// gradients and edges its menus draw (ratio: see bench/common/Ratio.h). Also reported: the
// bytes each writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Platform/PngFile.h"
#include "Ratio.h"

namespace {

Platform::RgbaImage MakeFrame()
{
    Platform::RgbaImage image;
    image.miWidth = 960;
    image.miHeight = 640;
    image.maPixels.resize(static_cast<size_t>(image.miWidth) * image.miHeight * 4);
    for (int y = 0; y < image.miHeight; ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < image.miWidth; ++x) {
            // A dark glow around the middle, a bright panel, and a little grain.
            const float dx = static_cast<float>(x - 480) / 480.0f, dy = static_cast<float>(y - 320) / 320.0f;
            const float glow = std::exp(-2.0f * (dx * dx + dy * dy));
            const bool panel = x > 240 && x < 800 && y > 150 && y < 480;
            const int grain = static_cast<int>(
                (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 29);
            row[x * 4 + 0] = static_cast<uint8_t>(panel ? 210 + grain : 10 + 30 * glow + grain);
            row[x * 4 + 1] = static_cast<uint8_t>(panel ? 214 + grain : 12 + 34 * glow);
            row[x * 4 + 2] = static_cast<uint8_t>(panel ? 230 : 30 + 40 * glow + grain);
            row[x * 4 + 3] = 255;
        }
    }
    return image;
}

void BM_WriteCapturedFrame(benchmark::State& state)
{
    const Platform::RgbaImage frame = MakeFrame();
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string fast = folder + "/bench_capture_fast.png";
    const std::string small = folder + "/bench_capture_small.png";
    RunRatio(
        state, [&]() { return Platform::WritePng(fast, frame, nullptr, Platform::EPngCompression::Fast); },
        [&]() { return Platform::WritePng(small, frame, nullptr, Platform::EPngCompression::Small); });
    state.counters["ours_bytes"] = static_cast<double>(std::filesystem::file_size(fast));
    state.counters["reference_bytes"] = static_cast<double>(std::filesystem::file_size(small));
    std::remove(fast.c_str());
    std::remove(small.c_str());
}
BENCHMARK(BM_WriteCapturedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
