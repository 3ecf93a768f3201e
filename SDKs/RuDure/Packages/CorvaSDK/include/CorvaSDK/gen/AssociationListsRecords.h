/*
 * Each record is a table macro with one row per field, and a class that hands this table to
 * CORVA_TDF_RECORD. The records nest from the inside out: ListMemberId sits in ListMemberInfo,
 * which ListMembers collects beside a ListInfo, and Lists collects ListMembers. Changes take a
 * second path, where ListMemberInfoUpdate pairs a ListMemberInfo with the kind of change and
 * UpdateListWithMembersRequest collects those. A record is defined before the ones that hold it,
 * so the order of the definitions matters.
 */
#pragma once
// The records of the AssociationLists component (id 25): per-user lists of other users, each
// named and typed. Requests are built as local records and destroyed after the send; the
// membership notification's record lives only during its handler call.

#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructVector.h"
#include "CorvaSDK/gen/FrameworkEnums.h"

namespace Corva {
namespace Association {

// The values start at 1, so a zero matches neither kind of change.
enum ListUpdateType : int32_t {
    LISTUPDATETYPE_ADD = 1,
    LISTUPDATETYPE_REMOVE = 2,
};
// The texts repeat the enumerator names by hand; a new enumerator needs a row here as well as a
// higher count in the map below.
inline constexpr TdfEnumInfo LIST_UPDATE_TYPE_NAMES[] = {
    {"LISTUPDATETYPE_ADD", LISTUPDATETYPE_ADD},
    {"LISTUPDATETYPE_REMOVE", LISTUPDATETYPE_REMOVE},
};
// The 2 is the number of rows in LIST_UPDATE_TYPE_NAMES and is not derived from the array, so both
// have to change together.
inline constexpr TdfEnumMap LIST_UPDATE_TYPE_ENUM_MAP(LIST_UPDATE_TYPE_NAMES, 2);
// The map is an inline variable, so each translation unit that includes this header gets the same
// address from here.
constexpr const TdfEnumMap* GetListUpdateTypeEnumMap()
{
    return &LIST_UPDATE_TYPE_ENUM_MAP;
}

// Status bits of a list; the records only carry the word.
class ListStatusFlags : public TdfBitfield { };

// One member: its online-services id, persona name and external id.
#define CORVA_ASSOCIATION_LISTMEMBERID(X, C)                                                                 \
    X(C, ID64, int64_t, mCorvaId, "BLID", 0, 0, nullptr)                                                     \
    X(C, STRING, TdfString, mPersonaName, "PNAM", 0, 257, nullptr)                                           \
    X(C, UINT64, uint64_t, mExternalId, "XREF", 0, 0, nullptr)                                               \
    X(C, ENUM, int32_t, mExternalSystemId, "XTYP", 0, 0, ::Corva::GetExternalSystemIdEnumMap())
// A row gives the kind, the C++ type, the member, the wire tag, the initial value, a number that
// is non-zero only for strings (257 here) and the enum map, which is null except for enums. In
// every table of this header the rows stand in ascending tag order, here BLID, PNAM, XREF, XTYP;
// put a new row where its tag sorts.
class ListMemberId : public Tdf {
    CORVA_TDF_RECORD(ListMemberId, "Corva::Association::ListMemberId", CORVA_ASSOCIATION_LISTMEMBERID)
};
using ListMemberIdVector = TdfStructVector<ListMemberId>;

// One member of a list with the time stamp of its membership.
#define CORVA_ASSOCIATION_LISTMEMBERINFO(X, C)                                                               \
    X(C, RECORD_AT, ListMemberId, mListMemberId, "LMID", 0, 0, nullptr)                                      \
    X(C, INT64, int64_t, mTimeAdded, "TIME", 0, 0, nullptr)
// The tag LMID is a single ListMemberId here, but a ListMemberInfo in ListMemberInfoUpdate and a
// list of them in UpdateListMembersResponse. A tag has its meaning only within its own record.
class ListMemberInfo : public Tdf {
    CORVA_TDF_RECORD(ListMemberInfo, "Corva::Association::ListMemberInfo", CORVA_ASSOCIATION_LISTMEMBERINFO)
};
using ListMemberInfoVector = TdfStructVector<ListMemberInfo>;

// A list's name and type; lists are found by either, notifications matched by the type.
#define CORVA_ASSOCIATION_LISTIDENTIFICATION(X, C)                                                           \
    X(C, STRING, TdfString, mListName, "LNM", 0, 33, nullptr)                                                \
    X(C, UINT32, uint32_t, mListType, "TYPE", 0, 0, nullptr)
// Shared by list descriptions, member updates and the membership notification, each time under the
// tag LID, so a change to these two rows alters all of those messages.
class ListIdentification : public Tdf {
    CORVA_TDF_RECORD(ListIdentification, "Corva::Association::ListIdentification",
                     CORVA_ASSOCIATION_LISTIDENTIFICATION)
};

// One list's description.
#define CORVA_ASSOCIATION_LISTINFO(X, C)                                                                     \
    X(C, OBJECT_ID, CorvaObjectId, mCorvaObjectId, "BOID", 0, 0, nullptr)                                    \
    X(C, BITFIELD, ListStatusFlags, mStatusFlags, "FLGS", 0, 0, nullptr)                                     \
    X(C, RECORD_AT, ListIdentification, mId, "LID", 0, 0, nullptr)                                           \
    X(C, UINT32, uint32_t, mMaxSize, "LMS", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mPairId, "PRID", 0, 0, nullptr)
// The object id is what identifies the list as a user group, while mId holds its name and type.
// The membership notification carries only the latter, so it cannot be matched by object id.
class ListInfo : public Tdf {
    CORVA_TDF_RECORD(ListInfo, "Corva::Association::ListInfo", CORVA_ASSOCIATION_LISTINFO)
};
using ListInfoVector = TdfStructVector<ListInfo>;

// One list with the members returned.
#define CORVA_ASSOCIATION_LISTMEMBERS(X, C)                                                                  \
    X(C, RECORD_AT, ListInfo, mInfo, "INFO", 0, 0, nullptr)                                                  \
    X(C, LIST, ListMemberInfoVector, mListMemberInfoVector, "MEML", 0, 0, nullptr)                           \
    X(C, UINT32, uint32_t, mOffset, "OFRC", 0, 0, nullptr)                                                   \
    X(C, UINT32, uint32_t, mTotalCount, "TOCT", 0, 0, nullptr)
// The offset and the total count travel beside the members, so the size of mListMemberInfoVector
// need not be the size of the whole list; take that from mTotalCount.
class ListMembers : public Tdf {
    CORVA_TDF_RECORD(ListMembers, "Corva::Association::ListMembers", CORVA_ASSOCIATION_LISTMEMBERS)
};
using ListMembersVector = TdfStructVector<ListMembers>;

// The reply of "getLists".
#define CORVA_ASSOCIATION_LISTS(X, C) X(C, LIST, ListMembersVector, mListMembersVector, "LMAP", 0, 0, nullptr)
// There is one entry per list. A member's name is reached through an entry's
// mListMemberInfoVector, then mListMemberId, then mPersonaName.
class Lists : public Tdf {
    CORVA_TDF_RECORD(Lists, "Corva::Association::Lists", CORVA_ASSOCIATION_LISTS)
};

// The request of "getLists": the lists wanted, at most MXRC results from OFRC.
#define CORVA_ASSOCIATION_GETLISTSREQUEST(X, C)                                                              \
    X(C, LIST, ListInfoVector, mListInfoVector, "ALST", 0, 0, nullptr)                                       \
    X(C, UINT32, uint32_t, mMaxResultCount, "MXRC", 0xFFFFFFFFu, 0, nullptr)                                 \
    X(C, UINT32, uint32_t, mOffset, "OFRC", 0, 0, nullptr)
// The wanted lists are full ListInfo records, so a list's name or type goes into the nested mId.
// The result count starts at the largest uint32_t, which sets no practical limit. Adding an offset
// to it in 32 bits wraps: 0xFFFFFFFF + 10 gives 9.
class GetListsRequest : public Tdf {
    CORVA_TDF_RECORD(GetListsRequest, "Corva::Association::GetListsRequest",
                     CORVA_ASSOCIATION_GETLISTSREQUEST)
};

// The request of "addUsersToList" and "removeUsersFromList".
#define CORVA_ASSOCIATION_UPDATELISTMEMBERSREQUEST(X, C)                                                     \
    X(C, LIST, ListMemberIdVector, mListMemberIdVector, "BIDL", 0, 0, nullptr)                               \
    X(C, RECORD_AT, ListIdentification, mListIdentification, "LID", 0, 0, nullptr)                           \
    X(C, BOOL, bool, mMutualAction, "MUTA", false, 0, nullptr)                                               \
    X(C, BOOL, bool, mValidateAdd, "VALA", true, 0, nullptr)                                                 \
    X(C, BOOL, bool, mValidateDelete, "VALD", true, 0, nullptr)
// One record serves adding and removing, so both validation flags are present in either request.
// They start as true and the mutual flag as false, so a caller has to set only what differs.
class UpdateListMembersRequest : public Tdf {
    CORVA_TDF_RECORD(UpdateListMembersRequest, "Corva::Association::UpdateListMembersRequest",
                     CORVA_ASSOCIATION_UPDATELISTMEMBERSREQUEST)
};

// The reply of "addUsersToList" and "removeUsersFromList".
#define CORVA_ASSOCIATION_UPDATELISTMEMBERSRESPONSE(X, C)                                                    \
    X(C, LIST, ListMemberInfoVector, mListMemberInfoVector, "LMID", 0, 0, nullptr)                           \
    X(C, LIST, ListMemberIdVector, mRemovedListMemberIdVector, "REM", 0, 0, nullptr)
// The two vectors differ in type: entries under LMID carry a time stamp, while the removed ones
// under REM are bare member ids.
class UpdateListMembersResponse : public Tdf {
    CORVA_TDF_RECORD(UpdateListMembersResponse, "Corva::Association::UpdateListMembersResponse",
                     CORVA_ASSOCIATION_UPDATELISTMEMBERSRESPONSE)
};

// One change of a list.
#define CORVA_ASSOCIATION_LISTMEMBERINFOUPDATE(X, C)                                                         \
    X(C, RECORD_AT, ListMemberInfo, mListMemberInfo, "LMID", 0, 0, nullptr)                                  \
    X(C, ENUM, int32_t, mUpdateType, "LUPT", LISTUPDATETYPE_ADD, 0,                                          \
      ::Corva::Association::GetListUpdateTypeEnumMap())
// The change kind is held as a plain int32_t starting at LISTUPDATETYPE_ADD. The type itself does
// not confine it to 1 and 2, so a reader should not take every value other than ADD for a removal.
class ListMemberInfoUpdate : public Tdf {
    CORVA_TDF_RECORD(ListMemberInfoUpdate, "Corva::Association::ListMemberInfoUpdate",
                     CORVA_ASSOCIATION_LISTMEMBERINFOUPDATE)
};
using ListMemberInfoUpdateVector = TdfStructVector<ListMemberInfoUpdate>;

// The body of the "NotifyUpdateListMembership" notification.
#define CORVA_ASSOCIATION_UPDATELISTWITHMEMBERSREQUEST(X, C)                                                 \
    X(C, LIST, ListMemberInfoUpdateVector, mListMemberInfoVector, "BIDL", 0, 0, nullptr)                     \
    X(C, RECORD_AT, ListIdentification, mListIdentification, "LID", 0, 0, nullptr)
// Despite its name, mListMemberInfoVector holds ListMemberInfoUpdate entries, so one notification
// can mix additions and removals, and each entry's mUpdateType has to be checked. The tag BIDL
// holds plain member ids in UpdateListMembersRequest, so the two bodies are not interchangeable.
class UpdateListWithMembersRequest : public Tdf {
    CORVA_TDF_RECORD(UpdateListWithMembersRequest, "Corva::Association::UpdateListWithMembersRequest",
                     CORVA_ASSOCIATION_UPDATELISTWITHMEMBERSREQUEST)
};

} // namespace Association
} // namespace Corva
