#pragma once
// The "getLists" reply the record benchmarks share: one friends list of N members, each with an
// id, a persona name, an external id and type, and a time stamp.

#include <string>

#include "CorvaSDK/gen/AssociationListsRecords.h"

namespace BenchSamples {

inline std::string personaName(int index)
{
    return "Player" + std::to_string(index * 7919 % 100000) + "_of_the_junction";
}

inline void fillLists(Corva::Association::Lists& lists, int members)
{
    using namespace Corva::Association;
    ListMembers* list = lists.mListMembersVector.pull_back();
    list->mInfo.mId.mListName.set("friendList");
    list->mInfo.mId.mListType = 1;
    list->mTotalCount = static_cast<uint32_t>(members);
    list->mListMemberInfoVector.reserve(static_cast<uint32_t>(members));
    for (int i = 0; i < members; ++i) {
        ListMemberInfo* info = list->mListMemberInfoVector.pull_back();
        info->mListMemberId.mCorvaId = 1000000 + i;
        info->mListMemberId.mPersonaName.set(personaName(i).c_str());
        info->mListMemberId.mExternalId = 0xABC0000ull + static_cast<uint64_t>(i);
        info->mListMemberId.mExternalSystemId = Corva::MOBILE;
        info->mTimeAdded = 1700000000 + i;
    }
}

} // namespace BenchSamples
