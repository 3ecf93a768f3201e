#pragma once
// A player's user name: at most 19 bytes of 8-bit text and a zero. Two names are equal when the
// network SDK's user-name comparison sees no difference (letter case, spaces, control characters
// and bytes of 127 and above do not count).

namespace HgxNetwork {

struct PlayerName {
    static constexpr int KI_SIZE = 20;
    char macName[KI_SIZE] = {};

    PlayerName() = default;
    // Keeps the first 19 bytes of text.
    explicit PlayerName(const char* text);
    bool operator==(const PlayerName& other) const;
    bool operator!=(const PlayerName& other) const { return !(*this == other); }
};

} // namespace HgxNetwork
