#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace ZarvoLib {
namespace Network {

vystl::wstring NetworkViewModelManager::PageQuery(EPageContents page)
{
    const char16_t* const names[] = {u"GetIOSFerrobyNumbers", u"GetIOSChallenges", u"GetIOSRecommendations",
                                     u"GetIOSFriendRecommendations"};
    const bool known =
        page >= E_PAGE_CONTENTS_FERROBY_NUMBERS && page <= E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS;
    vystl::wstring query(u"&getComponent=page_request_interface&action=");
    if (known)
        query += names[page];
    return query;
}

HTTPServerOperation* NetworkViewModelManager::GeneratePageViewModels(EPageContents page)
{
    mePageContents = page;
    // The lists the page fills are emptied before any reply.
    if (page == E_PAGE_CONTENTS_FERROBY_NUMBERS || page == E_PAGE_CONTENTS_CHALLENGES)
        maChallengesYourTurn.clear();
    if (page == E_PAGE_CONTENTS_FERROBY_NUMBERS || page == E_PAGE_CONTENTS_RECOMMENDATIONS)
        maRecommendations.clear();
    const vystl::wstring query = PageQuery(page);
    maPageRequests.push_back(query);
    auto* operation = new HTTPServerOperation(query);
    if (mbReplyStaged) {
        mbReplyStaged = false;
        for (const Recommendation& recommendation : maStagedRecommendations)
            maRecommendations.push_back(recommendation);
        for (const Challenge& challenge : maStagedYourTurn)
            maChallengesYourTurn.push_back(challenge);
        operation->Finish(true);
    } else {
        operation->Finish(false);
    }
    return operation;
}

} // namespace Network
} // namespace ZarvoLib
