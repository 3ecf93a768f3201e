/*
 * Finds challenges with newly played games by comparing each listed challenge's total with the
 * total stored in the profile for the same rival id. Stale records are dropped first, then the
 * three lists are checked in turn into one result vector, which holds pointers to the challenges
 * in the lists and not copies.
 */
#include "ChallengeResultsCheck.h"

#include "ZarvoLibProfile/Profile.h"

namespace ZarvoLib {

vystl::vector<Network::Challenge*>
ChallengeResultsCheck::CheckForNewChallengeResults(const Network::NetworkViewModelManager& models)
{
    // Runs first so that a restarted challenge gets a new baseline: stored 5 and now 2 drops the
    // record, and the checks below then store 2 without reporting a result.
    CheckForProfileDeletes(models);
    vystl::vector<Network::Challenge*> results;
    CheckForNewResultsInList(models.getChallengeStartsList(), results);
    CheckForNewResultsInList(models.getChallengeYourTurnList(), results);
    CheckForNewResultsInList(models.getChallengeTheirTurnList(), results);
    return results;
}

void ChallengeResultsCheck::CheckForProfileDeletes(const Network::NetworkViewModelManager& models)
{
    // Collected first and removed after the loop, so the history is not altered while it is being
    // iterated.
    vystl::vector<ChallengeHistoryData> removals;
    for (const ChallengeHistoryData& record : Profile::GetChallengeHistoryList()) {
        const Network::Challenge* match = nullptr;
        // The last match in list order wins.
        for (const auto* list : {&models.getChallengeStartsList(), &models.getChallengeYourTurnList(),
                                 &models.getChallengeTheirTurnList()})
            for (const Network::Challenge* challenge : *list)
                if (challenge->getTheirId() == record.miCorvaId)
                    match = challenge;
        if (match == nullptr || match->getTotalPlayed() < record.miTotalPlayed)
            removals.push_back(record);
    }
    Profile::RemoveOldChallengeHistories(removals);
}

void ChallengeResultsCheck::CheckForNewResultsInList(const vystl::vector<Network::Challenge*>& list,
                                                     vystl::vector<Network::Challenge*>& out)
{
    for (Network::Challenge* challenge : list) {
        bool found = false;
        for (const ChallengeHistoryData& record : Profile::GetChallengeHistoryList()) {
            if (record.miCorvaId != challenge->getTheirId())
                continue;
            found = true;
            // Stored 3 and now 4 is reported, equal totals are not. The stored total is not raised
            // here, so the challenge keeps being reported until the record is updated.
            if (record.miTotalPlayed < challenge->getTotalPlayed())
                out.push_back(challenge);
            break;
        }
        if (!found) {
            // A rival without a record is only noted as a baseline and saved at once; games
            // already played are not reported as new.
            Profile::SetChallengeDataForPlayer(challenge->getTheirId(), challenge->getTotalPlayed());
            Profile::SavePlayerProfiles();
        }
    }
}

} // namespace ZarvoLib
