// VyIO's FnMatch against glibc fnmatch, matching a font folder's worth of names against the
// patterns a directory listing uses (ratio: see bench/common/Ratio.h; the reference is glibc).
// Each benchmark's manual time is FnMatch's.
#include "Ratio.h"
#include "VyIO/FnMatch.h"

#include <benchmark/benchmark.h>

#include <fnmatch.h>
#include <string>
#include <vector>

namespace {

// The same names in both character widths. Entry i of one list must be entry i of the other, since
// the two matchers are compared by index.
struct Names {
    std::vector<std::string> narrow;
    std::vector<std::u16string> wide;
};

const Names& FontNames()
{
    static const Names names = [] {
        Names result;
        const char* stems[] = {"Arial",      "EFIGS_CharacterSet", "HUD_Score",
                               "menu-title", "Subtitles",          "ticker"};
        const char* extensions[] = {".ttf", ".TTF", ".bmpFont", ".PVRU", ".txt", ".spritefont"};
        for (int i = 0; i < 256; ++i) {
            // The extension advances once per six names, so each stem meets each extension within
            // 36 names. For i = 7 the name is fonts/EFIGS_CharacterSet_7.TTF.
            std::string name =
                std::string("fonts/") + stems[i % 6] + "_" + std::to_string(i) + extensions[(i / 6) % 6];
            // The wide copy comes first because the next line moves name away. Widening char by
            // char is enough as the names are ASCII.
            result.wide.emplace_back(name.begin(), name.end());
            result.narrow.push_back(std::move(name));
        }
        return result;
    }();
    return names;
}

// One pattern in both widths, with each matcher's own flag values for the same behaviour.
struct Pattern {
    const char* narrow;
    const char16_t* wide;
    int flags;
    int glibcFlags;
};

template <class Match>
int CountMatches(const Pattern& pattern, Match match)
{
    // Adds up what match returns, so it has to yield 0 or 1 per name.
    int count = 0;
    const Names& names = FontNames();
    for (size_t i = 0; i < names.narrow.size(); ++i)
        count += match(pattern, i);
    return count;
}

void Ratio(benchmark::State& state, const Pattern& pattern)
{
    // This first call builds the names, which keeps their construction out of the timed loops.
    const Names& names = FontNames();
    int ours = 0;
    int glibc = 0;
    RunRatio(
        state,
        [&] {
            ours = CountMatches(pattern, [&](const Pattern& p, size_t i) {
                return Vy::IO::FnMatch(p.wide, names.wide[i].c_str(), p.flags);
            });
        },
        [&] {
            glibc = CountMatches(pattern, [&](const Pattern& p, size_t i) {
                return ::fnmatch(p.narrow, names.narrow[i].c_str(), p.glibcFlags) == 0;
            });
        });
    // The names and patterns are fixed, so every iteration counts the same.
    if (ours != glibc)
        state.SkipWithError("the matchers disagree");
}

void BM_Extension(benchmark::State& state)
{
    // Matches the 46 lower-case .ttf names and none of the .TTF ones.
    Ratio(state, {"*.ttf", u"*.ttf", 0, 0});
}
void BM_ExtensionCaseFolded(benchmark::State& state)
{
    // Folding case adds the 42 .TTF names, 88 in all.
    Ratio(state, {"*.ttf", u"*.ttf", Vy::IO::E_FNM_CASE_FOLD, FNM_CASEFOLD});
}
void BM_PathComponents(benchmark::State& state)
{
    // The pattern wants a digit and exactly one more character before the dot, so only the numbers
    // 10 to 99 match, 90 names.
    Ratio(state, {"fonts/*_[0-9]?.*", u"fonts/*_[0-9]?.*", Vy::IO::E_FNM_NO_SLASH, FNM_PATHNAME});
}

BENCHMARK(BM_Extension)->UseManualTime();
BENCHMARK(BM_ExtensionCaseFolded)->UseManualTime();
BENCHMARK(BM_PathComponents)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
