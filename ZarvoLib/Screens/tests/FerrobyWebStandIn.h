#pragma once
// The stand-in web platform of the Ferroby tests on the widgets' test bench: every web query the
// game hands the platform is recorded with its operation, an operation finishes only when the test
// gives its result (0 for success, else the error), and the reply buffer holds the text the test
// set. Unbind empties every game network delegate again.
#include <map>
#include <string>
#include <vector>

#include "TestSupport/NetworkDelegates.h"
#include "VySTL/string.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace FerrobyWebTest {

struct WebQueries {
    std::vector<std::u16string> queries;
    std::vector<int> ids;
    std::map<int, int> results;
    std::u16string reply;
};
inline WebQueries* gQueries = nullptr;

// The web queries, the operations' results and the reply buffer go to the stand-in; the
// operation ids start again.
inline void Bind(WebQueries* queries)
{
    using Input = ZarvoLib::Network::NetworkInputInterface;
    using State = ZarvoLib::Network::NetworkManagerState;
    gQueries = queries;
    Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
        gQueries->queries.emplace_back(query.data(), query.size());
        gQueries->ids.push_back(id);
    };
    State::mIsServerOpFinishedDelegate = [](int id) { return gQueries->results.count(id) != 0; };
    State::mGetServerOpErrorDelegate = [](int id) { return gQueries->results.at(id); };
    State::mGetServerOpSDKErrorDelegate = [](int) { return 0; };
    State::mGetHTTPRequestBufferDelegate = [] { return vystl::wstring(gQueries->reply.c_str()); };
    ZarvoLib::Network::ServerOperation::ResetIds();
}

// Every request and state delegate emptied, the operation ids started again.
inline void Unbind()
{
    TestSupport::ClearNetworkDelegates();
    ZarvoLib::Network::ServerOperation::ResetIds();
    gQueries = nullptr;
}

} // namespace FerrobyWebTest
