/*
 * Writes the list of players as a version, a count and one record per player, and reads it back.
 * The writing methods go through WriteList, so a list held by value and an array of pointers come
 * out in the same layout. GetBytes and WriteKept share one static writer, so the output of one
 * write has to be finished with before the next begins. Reading builds a separate list and hands
 * it over only when everything has been read.
 */
#include "ZarvoLibProfile/PlayerListXMLData.h"

#include <memory>

#include "DeserialisationHelper.h"
#include "SerialisationHelper.h"

namespace ZarvoLib {

namespace {

// The callable player returns the record for an index, which hides from this function how the
// caller stores its players.
template <class Player>
void WriteList(SerialisationHelper& out, std::int32_t count, Player player)
{
    out.AddInt32(u"Version", PlayerListXMLData::KI_VERSION);
    out.AddInt32(u"mPlayersData", count);
    for (std::int32_t i = 0; i < count; ++i)
        out.AddRecord(player(i));
}

// The profile is saved as the player leaves a level's end or taps the event page: the writer's
// room, as large as the largest save so far, is kept from one save to the next.
SerialisationHelper& PlayerListKeptWriter()
{
    static SerialisationHelper writer;
    writer.Clear();
    return writer;
}

} // namespace

std::uint8_t* PlayerListXMLData::GetBytes(int& size) const
{
    SerialisationHelper& out = PlayerListKeptWriter();
    WriteList(
        out, static_cast<std::int32_t>(mPlayersData.size()),
        [this](std::int32_t i) -> const PlayerXMLData& { return mPlayersData[static_cast<size_t>(i)]; });
    return out.GetBytes(size);
}

std::uint8_t* PlayerListXMLData::GetBytes(const PlayerXMLData* const* players, std::int32_t count, int& size)
{
    SerialisationHelper& out = PlayerListKeptWriter();
    WriteFields(out, players, count);
    return out.GetBytes(size);
}

// The pointer comes from the kept writer, which the next GetBytes or WriteKept clears, so the
// caller has to use the bytes before then.
const std::uint8_t* PlayerListXMLData::WriteKept(const PlayerXMLData* const* players, std::int32_t count,
                                                 int& size)
{
    SerialisationHelper& out = PlayerListKeptWriter();
    WriteFields(out, players, count);
    size = out.GetSize();
    return out.GetData();
}

void PlayerListXMLData::WriteFields(SerialisationHelper& out, const PlayerXMLData* const* players,
                                    std::int32_t count)
{
    // The array must hold at least count pointers, none of them null, as each is dereferenced
    // unchecked.
    WriteList(out, count, [players](std::int32_t i) -> const PlayerXMLData& { return *players[i]; });
}

bool PlayerListXMLData::TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerListXMLData& destination,
                                         std::string* reason)
{
    DeserialisationHelper in(bytes, size);
    std::int32_t version = 0;
    if (!in.TryReadInt32(u"Version", version))
        return in.ReportFailure(reason);
    // Only an exact match is accepted; nothing here converts another version. The reason is
    // optional, so it is filled only when the caller passed one.
    if (version != KI_VERSION) {
        if (reason)
            *reason = "version " + std::to_string(version) + "; only version " + std::to_string(KI_VERSION) +
                      " is read";
        return false;
    }
    std::int32_t count = 0;
    if (!in.TryReadInt32(u"mPlayersData", count))
        return in.ReportFailure(reason);
    vystl::vector<PlayerXMLData> players;
    for (std::int32_t i = 0; i < count; ++i) {
        const bool read = in.TryReadBlock([&](const std::uint8_t* block, int blockSize, std::string* inner) {
            PlayerXMLData* player = nullptr;
            if (!PlayerXMLData::TryReadFromBytes(block, blockSize, &player, inner))
                return false;
            // The player arrives as a heap object owned by this code: its contents are moved into
            // the list and the emptied object is freed on leaving the block.
            const std::unique_ptr<PlayerXMLData> owned(player);
            players.push_back(std::move(*owned));
            return true;
        });
        if (!read)
            return in.ReportFailure(reason);
    }
    if (!in.TryReadEnd())
        return in.ReportFailure(reason);
    // Each failure returns before this line, so a failed read leaves the destination's earlier
    // players in place.
    destination.mPlayersData = std::move(players);
    return true;
}

} // namespace ZarvoLib
