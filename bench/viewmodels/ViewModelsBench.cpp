// A challenges page reply of about 262 KB (the largest the reply buffer holds: the reader keeps 256
// entries of each list) read into the view models on the main thread, against nlohmann-json parsing
// the same text (as UTF-8) into its DOM. "ratio" is ours / reference; "ours_ns" shows the whole
// read fits one 33 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "Ratio.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace {

using ZarvoLib::Network::NetworkViewModelManager;

// One challenge element with every member a page reply carries.
std::string Challenge(int i, bool played)
{
    const std::string n = std::to_string(i);
    return "{\"TheirId\": \"" + std::to_string(5000000000LL + i) + "\", \"TotalPlayed\": \"" + n +
           "\", \"YourLastScore\": \"1200" + n + "\", \"TheirLastScore\": \"980" + n +
           "\", \"YourStreak\": \"2\", \"TheirStreak\": \"0\", \"YourLastStreak\": \"1\", "
           "\"TheirLastStreak\": \"3\","
           " \"LastCompleteTime\": \"" +
           (played ? "2 days ago" : "") + "\", \"NewScore\": \"15000" + n +
           "\", \"EventId\": \"103\", \"Vehicle\": \"17\", \"StartTime\": \"yesterday at 10:42\"}";
}

std::string PageReply()
{
    std::string text = "{";
    const char* lists[] = {"YourTurn", "TheirTurn", "Starts"};
    for (int list = 0; list < 3; ++list) {
        text += std::string(list ? ", " : "") + "\"" + lists[list] + "\": [";
        for (int i = 0; i < 256; ++i)
            text += (i ? ", " : "") + Challenge(list * 256 + i, i % 3 != 0);
        text += "]";
    }
    return text + "}";
}

const std::string& Utf8()
{
    static const std::string text = PageReply();
    return text;
}

const vystl::wstring& Utf16()
{
    static const vystl::wstring text(Utf8().begin(), Utf8().end());
    return text;
}

vystl::wstring RivalName(long long id)
{
    vystl::wstring name(u"Rival");
    for (const char c : std::to_string(id % 100000))
        name += static_cast<char16_t>(c);
    return name;
}

void ReadPage(NetworkViewModelManager& models)
{
    // A page request empties the lists (without a queue it fails at once), then the reply fills them.
    delete models.GeneratePageViewModels(ZarvoLib::Network::E_PAGE_CONTENTS_CHALLENGES);
    models.ProcessPageResults(Utf16());
    if (models.getChallengeStartsList().size() != 256 || models.getChallengeYourTurnList().size() != 256) {
        std::fprintf(stderr, "the page reply did not fit the view-model manager's JSON heap\n");
        std::abort();
    }
}

void BM_ViewModels(benchmark::State& state)
{
    ZarvoLib::Network::NetworkManagerState::mGetFriendNameDelegate = &RivalName;
    NetworkViewModelManager models;
    state.SetLabel(std::to_string(Utf8().size()) + " bytes");
    RunRatio(
        state, [&] { ReadPage(models); }, [] { return nlohmann::json::parse(Utf8()).size(); });
    ZarvoLib::Network::NetworkManagerState::mGetFriendNameDelegate = nullptr;
}

BENCHMARK(BM_ViewModels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
