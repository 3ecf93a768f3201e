// Page requests of the offline view-model manager: the lists each page empties before its reply,
// the query each page sends, and the answer given at once (a staged reply, else a failure).
#include <gtest/gtest.h>

#include <memory>

#include "ZarvoLibNetwork/NetworkViewModelManager.h"

namespace {

using namespace ZarvoLib::Network;

// Both lists are filled before each page is requested, so an empty list afterwards can only come
// from that request. The second request finds no staged reply, which keeps new entries from hiding
// what was emptied.
TEST(PageRequest, EachPageEmptiesItsListsAndSendsItsQuery)
{
    // The last row uses a value outside the named pages: its query stops after "action=" and
    // neither list is touched, yet the request is still recorded and the page still becomes the
    // current one.
    const struct {
        EPageContents page;
        const char16_t* query;
        bool emptiesStories, emptiesYourTurn;
    } cases[] = {
        {E_PAGE_CONTENTS_FERROBY_NUMBERS, u"&getComponent=page_request_interface&action=GetIOSFerrobyNumbers",
         true, true},
        {E_PAGE_CONTENTS_CHALLENGES, u"&getComponent=page_request_interface&action=GetIOSChallenges", false,
         true},
        {E_PAGE_CONTENTS_RECOMMENDATIONS,
         u"&getComponent=page_request_interface&action=GetIOSRecommendations", true, false},
        {E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS,
         u"&getComponent=page_request_interface&action=GetIOSFriendRecommendations", false, false},
        {static_cast<EPageContents>(7), u"&getComponent=page_request_interface&action=", false, false},
    };
    for (const auto& c : cases) {
        NetworkViewModelManager models;
        models.StagePageReply(vystl::vector<Recommendation>(2), vystl::vector<Challenge>(3));
        // The caller owns the returned operation, so it is deleted here. This call uses up the
        // staged reply and leaves 2 recommendations and 3 challenges.
        delete models.GeneratePageViewModels(E_PAGE_CONTENTS_FERROBY_NUMBERS);
        ASSERT_EQ(models.getRecommendationList().size(), 2u);
        ASSERT_EQ(models.getChallengeYourTurnList().size(), 3u);

        const std::unique_ptr<HTTPServerOperation> operation(models.GeneratePageViewModels(c.page));
        EXPECT_EQ(operation->getQuery(), vystl::wstring(c.query));
        EXPECT_EQ(models.getPageRequests().back(), vystl::wstring(c.query));
        EXPECT_EQ(models.getPageContents(), c.page);
        // For the challenges page, for example, the 2 recommendations stay while the 3 challenges
        // go to 0.
        EXPECT_EQ(models.getRecommendationList().size(), c.emptiesStories ? 0u : 2u) << c.page;
        EXPECT_EQ(models.getChallengeYourTurnList().size(), c.emptiesYourTurn ? 0u : 3u) << c.page;
    }
}

TEST(PageRequest, OfflineTheRequestFailsAtOnceAndAStagedReplyIsUsedOnce)
{
    NetworkViewModelManager models;
    EXPECT_EQ(models.getPageContents(), E_PAGE_CONTENTS_NONE);
    std::unique_ptr<HTTPServerOperation> offline(
        models.GeneratePageViewModels(E_PAGE_CONTENTS_FERROBY_NUMBERS));
    EXPECT_TRUE(offline->IsFinished());
    EXPECT_FALSE(offline->IsSuccessful());

    // Staged after the failed request, so it serves the next one; the earlier operation keeps its
    // failure.
    models.StagePageReply(vystl::vector<Recommendation>(1), {});
    std::unique_ptr<HTTPServerOperation> answered(
        models.GeneratePageViewModels(E_PAGE_CONTENTS_FERROBY_NUMBERS));
    EXPECT_TRUE(answered->IsSuccessful());
    EXPECT_EQ(models.getRecommendationList().size(), 1u);
    std::unique_ptr<HTTPServerOperation> again(
        models.GeneratePageViewModels(E_PAGE_CONTENTS_FERROBY_NUMBERS));
    EXPECT_FALSE(again->IsSuccessful()) << "the staged reply was used up";
    // The failed request still emptied the list: the one recommendation from the reply before it
    // is gone.
    EXPECT_TRUE(models.getRecommendationList().empty());
    // Failed requests are recorded too: one offline, one answered and one after the reply was used
    // up make 3.
    EXPECT_EQ(models.getPageRequests().size(), 3u);
}

TEST(PageRequest, AnOperationKeepsItsFirstResult)
{
    HTTPServerOperation operation(u"&q");
    EXPECT_FALSE(operation.IsFinished());
    operation.Finish(true);
    // The second call must change nothing: an operation that has succeeded cannot be turned into a
    // failure.
    operation.Finish(false);
    EXPECT_TRUE(operation.IsFinished());
    EXPECT_TRUE(operation.IsSuccessful());
}

} // namespace
