#pragma once
// The arithmetic and rules of the profile and settings screens that need no view: where a game
// tile and an avatar go, how tall the games row and the avatar row are, which button a game tile
// offers, the order of the games, the password marks, how a typed real name is split and checked,
// and how long a settings text may grow. Main thread or any; no state.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uik/Geometry.h"

namespace zelk {

class WEXLA_ProfileRules {
public:
    // Game tiles: four to a row, 4 apart, from (22, 33); the row is 45 high plus 94 a tile row.
    static constexpr int K_TILES_PER_ROW = 4;
    static uik::Point gameTileOrigin(int index, uik::Size tile);
    static double gamesCellHeight(int tiles);

    // Tile buttons: 0 none, 1 launch, 2 challenge, 3 launch (owned, not installed), 4 get it,
    // 5 more games. The data manager's code for the game, turned into the tile's: the more-games
    // entry is 5; a challenge on the profile of someone who is not a friend is a launch.
    static constexpr int K_TILE_NONE = 0;
    static constexpr int K_TILE_LAUNCH = 1;
    static constexpr int K_TILE_CHALLENGE = 2;
    static constexpr int K_TILE_LAUNCH_OWNED = 3;
    static constexpr int K_TILE_BUY = 4;
    static constexpr int K_TILE_MORE_GAMES = 5;
    static int tileAction(int dataManagerAction, bool moreGamesEntry, bool profileUserIsFriend);
    // The more-games entry has product id 1 and sell id 1.
    static bool isMoreGamesEntry(int sellId, int productId) { return sellId == 1 && productId == 1; }
    // The indexes of the games in display order: the launchable ones first, each group in the order
    // given.
    static std::vector<size_t> launchableFirst(const std::vector<bool>& launchable);

    // Avatars: five to a line, 4 apart, the first line 55 below the row's top; the open row is
    // 55 plus 63 a line.
    static constexpr int K_AVATARS_PER_LINE = 5;
    static double avatarRowHeight(int avatars);
    // pictureX: the current picture's x; pictureInView: the x of the avatar's picture inside its view.
    static uik::Point avatarOrigin(int index, uik::Size view, double pictureX, double pictureInView);

    // Password marks. The password cell's own check: 1 length below 4 or above 16, 2 a space,
    // 4 a character outside the password characters, else 0 (plain). The confirmation: 3 when it
    // differs from the password, else 1 for a bad length, else 0.
    static constexpr int K_MARK_PLAIN = 0;
    static constexpr int K_MARK_LENGTH = 1;
    static constexpr int K_MARK_SPACE = 2;
    static constexpr int K_MARK_DIFFERENT = 3;
    static constexpr int K_MARK_CHARACTERS = 4;
    static int passwordValidity(std::string_view password);
    static int confirmValidity(std::string_view password, std::string_view confirmation);
    // The screen's redraw of the marks, which does not look at the characters.
    static int redrawPasswordValidity(std::string_view password);

    // A real name as typed: trimmed of white space and line breaks, then split at its first space
    // (the rest, space included, is the last name); without a space the last name is empty.
    struct RealName {
        std::string first;
        std::string last;
    };
    static RealName splitRealName(std::string_view typed);
    // The text trimmed of white space and line breaks at both ends.
    static std::string trimmed(std::string_view text);
    // Names longer than this (in characters) are refused before sending.
    static constexpr size_t K_MAX_NAME_CHARACTERS = 64;
    // The error key number of a name that cannot be saved, or none: too long first, then a
    // character outside the real-name characters.
    static std::optional<int> realNameError(const std::string& first, const std::string& last);
    // Characters of UTF-8 text (code points).
    static size_t characterCount(std::string_view text);

    // Settings text fields: the length limit of a kind of text (0 mobile number 21, 3 password 16,
    // anything else 150) and whether a change is accepted (a return always is).
    static constexpr int K_TEXT_MOBILE = 0;
    static constexpr int K_TEXT_NONE = 2;
    static constexpr int K_TEXT_PASSWORD = 3;
    static constexpr int K_TEXT_REAL_NAME = 4;
    static size_t textLimit(int kind);
    static bool acceptsChange(int kind, size_t currentLength, size_t replacedLength,
                              const std::string& replacement);
};

} // namespace zelk
