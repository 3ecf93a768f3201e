/*
 * Parses the text of a reply and adds what its request kind calls for to the caller's
 * FerrobyReplyContents. Read builds a JSON tree in the reader's own heap, ReadMembers picks the
 * sections to read, and the tree is released before Read returns, so the contents must hold copies
 * and no node pointers. The heap and its block are kept from one Read to the next, until Destruct
 * or a new Construct. Lists are appended to and never cleared here, so a caller who wants one
 * reply alone must pass empty contents.
 */
#include "ZarvoLibNetwork/FerrobyReply.h"

#include "FerrobyJson.h"
#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/JsonParser.h"
#include "VyStdC/Integer.h"

namespace ZarvoLib {
namespace Network {

using HgxJson::JsonArrayNode;
using HgxJson::JsonObjectNode;
using namespace FerrobyJson;

namespace {

// Calls visit with each object element of the named array.
template <class Visit>
void ForEachObject(const JsonObjectNode* root, const char16_t* name, Visit visit)
{
    // An array that is missing or of another type is treated like an empty one.
    const JsonArrayNode* array = Array(root, name);
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < array->getElementCount(); ++i) {
        if (const JsonObjectNode* element = ObjectElement(array, i))
            visit(element);
    }
}

void ReadPositions(const JsonObjectNode* root, FerrobyReplyContents& out)
{
    // The flag tells an empty array from a missing one, which the list alone cannot show. Once set
    // it stays set, even if a later reply read into the same contents has no positions.
    out.mbHasPositions = out.mbHasPositions || Array(root, u"ZudavWallPositions") != nullptr;
    ForEachObject(root, u"ZudavWallPositions", [&](const JsonObjectNode* level) {
        out.maPositions.emplace_back(Integer32(level, u"evnt", 0), Integer32(level, u"pos", 0));
    });
}

void ReadStars(const JsonObjectNode* root, FerrobyReplyContents& out)
{
    // Stars come as digit strings, unlike the positions above, which are JSON numbers.
    ForEachObject(root, u"Stars", [&](const JsonObjectNode* player) {
        out.maStars.emplace_back(String(player, u"gamertag"), DigitString32(player, u"stars", 0));
    });
}

void ReadChallenges(const JsonObjectNode* root, const char16_t* name, Challenge::EChallengeType type,
                    vystl::vector<Challenge>& out)
{
    ForEachObject(root, name, [&](const JsonObjectNode* challenge) { out.emplace_back(type, challenge); });
}

// The member name is the level's complete id in decimal; a name that is not one is skipped.
bool LevelId(const char16_t* name, std::int32_t& id)
{
    // The whole name must be checked because the conversion stops quietly at the first other
    // character: "12a" would pass as 12. "-12" gives -12, and an empty name is refused. On false,
    // id is left as it was.
    if (name[0] == u'\0')
        return false;
    for (const char16_t* c = name[0] == u'-' ? name + 1 : name; *c != u'\0'; ++c) {
        if (*c < u'0' || *c > u'9')
            return false;
    }
    id = Vy::StdC::StrtoI32(name, nullptr, 10);
    return true;
}

void ReadZudavWalls(const JsonObjectNode* root, FerrobyReplyContents& out)
{
    const JsonObjectNode* walls = Object(root, u"ZudavWalls");
    if (walls == nullptr)
        return;
    // Walked by index because the member names are themselves the data, one level id each.
    for (int32_t i = 0; i < walls->getMemberCount(); ++i) {
        const JsonObjectNode::Member& member = walls->getMember(i);
        std::int32_t id = 0;
        // The type is tested before the cast to an array below. A member that fails either test is
        // skipped and the remaining walls are still read.
        if (member.mpValue->getType() != HgxJson::JsonNode::K_TYPE_ARRAY || !LevelId(member.mpName, id))
            continue;
        const auto* array = static_cast<const JsonArrayNode*>(member.mpValue);
        vystl::vector<ScoreEntry> wall;
        for (int32_t e = 0; e < array->getElementCount(); ++e) {
            if (const JsonObjectNode* entry = ObjectElement(array, e))
                wall.emplace_back(entry);
        }
        // A wall without entries is added too, so a level with an empty wall differs from a level
        // not in the reply.
        out.maZudavWalls.emplace_back(id, std::move(wall));
    }
}

void ReadFriends(const JsonObjectNode* root, FerrobyReplyContents& out)
{
    ForEachObject(root, u"friends",
                  [&](const JsonObjectNode* suggestion) { out.maFriends.emplace_back(suggestion); });
}

void ReadMembers(EFerrobyRequest request, const JsonObjectNode* root, FerrobyReplyContents& out)
{
    switch (request) {
    case E_FERROBY_PAGE:
        ReadPositions(root, out);
        ReadStars(root, out);
        ReadChallenges(root, u"YourTurn", Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD, out.maYourTurn);
        ReadChallenges(root, u"TheirTurn", Challenge::E_CHALLENGE_TYPE_THEIR_TURN, out.maTheirTurn);
        ReadChallenges(root, u"Starts", Challenge::E_CHALLENGE_TYPE_NEW, out.maStarts);
        ForEachObject(root, u"Stories",
                      [&](const JsonObjectNode* story) { out.maStories.emplace_back(story); });
        ReadZudavWalls(root, out);
        ReadFriends(root, out);
        break;
    case E_FERROBY_ZUDAV_WALL:
        ReadStars(root, out);
        ReadZudavWalls(root, out);
        break;
    case E_FERROBY_GET_CAN_RECOMMEND:
        // Tested first so that an absent member leaves mRecommendFriends untouched; the default of
        // 0 would otherwise read as a refusal. Only 1 means yes: 0 and 2 both give false.
        if (Member(root, u"RecommendFriends", HgxJson::JsonNode::K_TYPE_INT) != nullptr)
            out.mRecommendFriends = Integer64(root, u"RecommendFriends", 0) == 1;
        break;
    case E_FERROBY_IGNORE:
        ReadStars(root, out);
        ReadFriends(root, out);
        break;
    case E_FERROBY_COMPETE:
        if (const JsonObjectNode* rival = Object(root, u"RivalData"))
            out.mRivalData.emplace(rival);
        break;
    case E_FERROBY_START: {
        bool succeeded = false;
        // An absent or mistyped member leaves mSucceeded untouched, which keeps "no answer" apart
        // from "failed".
        if (Boolean(root, u"Succeeded", succeeded))
            out.mSucceeded = succeeded;
        break;
    }
    case E_FERROBY_HISTORY:
        // The root itself is the record. Both halves are required, as the constructor would fill a
        // missing one with zeros.
        if (Object(root, u"You") != nullptr && Object(root, u"Them") != nullptr)
            out.mHistory.emplace(root);
        break;
    default:
        break;
    }
}

} // namespace

FerrobyReplyReader::FerrobyReplyReader() = default;

FerrobyReplyReader::~FerrobyReplyReader()
{
    Destruct();
}

// May be called again to change the size, as the earlier heap is dropped first. heapBytes must not
// be negative: the cast would make it a huge size.
void FerrobyReplyReader::Construct(int heapBytes)
{
    Destruct();
    mBlock.reset(new unsigned char[static_cast<std::size_t>(heapBytes)]);
    mHeap = std::make_unique<HgxMemory::HeapMalloc>();
    mHeap->Construct(mBlock.get(), heapBytes);
}

// The heap is ended before its block is freed, because it was constructed over that memory. With
// nothing constructed this does nothing, which the destructor and the first Construct rely on.
void FerrobyReplyReader::Destruct()
{
    if (mHeap != nullptr)
        mHeap->Destruct();
    mHeap.reset();
    mBlock.reset();
}

bool FerrobyReplyReader::Read(EFerrobyRequest request, const char16_t* text, std::size_t length,
                              FerrobyReplyContents& out)
{
    // For other kinds the answer is true whatever the text holds, and nothing is parsed. This list
    // must match the cases of ReadMembers: a kind added only there would never reach it.
    const bool bodyRead = request == E_FERROBY_PAGE || request == E_FERROBY_ZUDAV_WALL ||
                          request == E_FERROBY_GET_CAN_RECOMMEND || request == E_FERROBY_IGNORE ||
                          request == E_FERROBY_COMPETE || request == E_FERROBY_START ||
                          request == E_FERROBY_HISTORY;
    if (!bodyRead)
        return true;
    if (mHeap == nullptr)
        Construct();
    HgxJson::JsonParser parser;
    parser.Construct(mHeap.get());
    parser.setKeepFirstEntries(true);
    HgxJson::JsonNode* root = parser.Parse(text, length);
    // Text that does not parse leaves the contents unchanged.
    if (root == nullptr)
        return false;
    // Valid JSON with another root, such as an array, is refused too, but its tree must still be
    // released below.
    const bool counts = root->getType() == HgxJson::JsonNode::K_TYPE_OBJECT;
    if (counts)
        ReadMembers(request, static_cast<const JsonObjectNode*>(root), out);
    // Comes after the members are read, since they point into the tree. Without it each reply
    // would use up more of the kept heap.
    HgxJson::JsonNode::Release(root, *mHeap);
    return counts;
}

} // namespace Network
} // namespace ZarvoLib
