#pragma once
// The top record of a save: the whole file is its stream, "Version" = 25, then "mPlayersData"
// (the number of players) and one embedded block per player.
//
// A read refuses any other version (nothing is converted), a player that cannot be read (no
// partial list is ever produced) and any byte left after the last player; a count of 0 or less
// reads as no players. On failure the destination keeps its players and, when reason is not
// null, reason says in plain ASCII where and why the stream was refused.

#include <cstdint>
#include <string>

#include "VySTL/vector.h"
#include "ZarvoLibProfile/PlayerXMLData.h"

namespace ZarvoLib {

class PlayerListXMLData {
public:
    static constexpr std::int32_t KI_VERSION = 25;

    std::uint8_t* GetBytes(int& size) const;
    // The bytes of a list of the given players, in their order, written from where they are
    // (the same bytes as a list holding copies of them).
    static std::uint8_t* GetBytes(const PlayerXMLData* const* players, std::int32_t count, int& size);
    // The same bytes written into the kept writer the GetBytes forms use, handed out in place:
    // valid until the next of these calls. No copy is made.
    static const std::uint8_t* WriteKept(const PlayerXMLData* const* players, std::int32_t count, int& size);
    // The same list's fields appended to out's bytes, with no copy of any record.
    static void WriteFields(SerialisationHelper& out, const PlayerXMLData* const* players,
                            std::int32_t count);
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerListXMLData& destination,
                                 std::string* reason = nullptr);

    vystl::vector<PlayerXMLData> mPlayersData;
};

} // namespace ZarvoLib
