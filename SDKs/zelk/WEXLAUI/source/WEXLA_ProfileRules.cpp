/*
 * Holds the calculations and checks behind the profile and settings screens as functions that
 * depend on their arguments alone. The grid functions turn an index or a count into positions and
 * heights, and their steps must agree with each other and with the view sizes. Text lengths are
 * counted in UTF-8 code points through characterCount, which the password, real-name and typing
 * rules share. Where several rules could fail at once, the order of the tests decides which result
 * is given.
 */
#include "WEXLA_ProfileRules.h"

#include <algorithm>

#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_Utilities.h"

namespace zelk {

uik::Point WEXLA_ProfileRules::gameTileOrigin(int index, uik::Size tile)
{
    // With a 64 x 90 tile, index 5 is column 1 of row 1: x = 68 + 22 = 90 and y = 94 + 33 = 127.
    return uik::Point{(index % K_TILES_PER_ROW) * (tile.width + 4) + 22,
                      (index / K_TILES_PER_ROW) * (tile.height + 4) + 33};
}

double WEXLA_ProfileRules::gamesCellHeight(int tiles)
{
    // Adding 3 before dividing by 4 rounds up: 5 tiles give 8 / 4 = 2 rows and a height of 233.
    // The 94 is a 90 high tile plus its gap of 4, so it must follow any change of the tile's
    // height.
    const int rows = tiles <= 0 ? 0 : (tiles + K_TILES_PER_ROW - 1) / K_TILES_PER_ROW;
    return 45.0 + 94.0 * rows;
}

int WEXLA_ProfileRules::tileAction(int dataManagerAction, bool moreGamesEntry, bool profileUserIsFriend)
{
    // The more-games entry is tested first, so it wins whatever code the data manager gave.
    if (moreGamesEntry)
        return K_TILE_MORE_GAMES;
    if (dataManagerAction == K_TILE_CHALLENGE && !profileUserIsFriend)
        return K_TILE_LAUNCH;
    return dataManagerAction;
}

std::vector<size_t> WEXLA_ProfileRules::launchableFirst(const std::vector<bool>& launchable)
{
    std::vector<size_t> first, rest;
    for (size_t i = 0; i < launchable.size(); ++i)
        (launchable[i] ? first : rest).push_back(i);
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

double WEXLA_ProfileRules::avatarRowHeight(int avatars)
{
    // Rounds up to full lines: 6 avatars need 2 lines, 181 points in all, and none leaves just the
    // 55 of the top part.
    const int lines = avatars <= 0 ? 0 : (avatars + K_AVATARS_PER_LINE - 1) / K_AVATARS_PER_LINE;
    return lines * 63.0 + 55.0;
}

uik::Point WEXLA_ProfileRules::avatarOrigin(int index, uik::Size view, double pictureX, double pictureInView)
{
    // Taking off pictureInView lines up the first avatar's picture, not the edge of its view, with
    // the current picture. With a 55 x 59 view, index 6 lies 59 to the right of the first avatar,
    // at y 63 + 55 = 118.
    return uik::Point{pictureX - pictureInView + (index % K_AVATARS_PER_LINE) * (view.width + 4),
                      (index / K_AVATARS_PER_LINE) * (view.height + 4) + 55};
}

size_t WEXLA_ProfileRules::characterCount(std::string_view text)
{
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

namespace {

bool BadLength(std::string_view text)
{
    const size_t length = WEXLA_ProfileRules::characterCount(text);
    return length < 4 || length > 16;
}

} // namespace

int WEXLA_ProfileRules::passwordValidity(std::string_view password)
{
    // Length comes first, so "a b" is marked for its length and not for its space.
    if (BadLength(password))
        return K_MARK_LENGTH;
    if (password.find(' ') != std::string_view::npos)
        return K_MARK_SPACE;
    if (!WEXLA_Utilities::isValidPasswordCharacters(password))
        return K_MARK_CHARACTERS;
    return K_MARK_PLAIN;
}

int WEXLA_ProfileRules::redrawPasswordValidity(std::string_view password)
{
    if (BadLength(password))
        return K_MARK_LENGTH;
    return password.find(' ') != std::string_view::npos ? K_MARK_SPACE : K_MARK_PLAIN;
}

int WEXLA_ProfileRules::confirmValidity(std::string_view password, std::string_view confirmation)
{
    // A difference outranks a bad length; two empty texts are equal and so get the length mark.
    if (confirmation != password)
        return K_MARK_DIFFERENT;
    return BadLength(confirmation) ? K_MARK_LENGTH : K_MARK_PLAIN;
}

std::string WEXLA_ProfileRules::trimmed(std::string_view text)
{
    static constexpr std::string_view kSpace = " \t\n\r\v\f";
    const size_t begin = text.find_first_not_of(kSpace);
    // Text of white space alone has no first character to keep, and substr would throw on npos.
    if (begin == std::string_view::npos)
        return std::string();
    const size_t end = text.find_last_not_of(kSpace);
    return std::string(text.substr(begin, end - begin + 1));
}

WEXLA_ProfileRules::RealName WEXLA_ProfileRules::splitRealName(std::string_view typed)
{
    const std::string text = trimmed(typed);
    const size_t space = text.find(' ');
    if (space == std::string::npos)
        return RealName{text, std::string()};
    // Only the first space is dropped: "Mary Ann Lee" gives "Mary" and "Ann Lee".
    return RealName{text.substr(0, space), text.substr(space + 1)};
}

std::optional<int> WEXLA_ProfileRules::realNameError(const std::string& first, const std::string& last)
{
    if (characterCount(first) > K_MAX_NAME_CHARACTERS || characterCount(last) > K_MAX_NAME_CHARACTERS)
        return WEXLA_ERROR_REAL_NAME_TOO_LONG;
    if (!WEXLA_Utilities::isValidRealnameCharacters(first) ||
        !WEXLA_Utilities::isValidRealnameCharacters(last))
        return WEXLA_ERROR_REAL_NAME_INVALID_CHARACTERS;
    return std::nullopt;
}

size_t WEXLA_ProfileRules::textLimit(int kind)
{
    switch (kind) {
    case K_TEXT_MOBILE:
        return 21;
    case K_TEXT_PASSWORD:
        return 16;
    default:
        return 150;
    }
}

bool WEXLA_ProfileRules::acceptsChange(int kind, size_t currentLength, size_t replacedLength,
                                       const std::string& replacement)
{
    if (replacement == "\n")
        return true;
    // The two lengths passed in must be in characters too, as the replacement is counted that way.
    const size_t grown = currentLength + characterCount(replacement);
    // The min keeps the unsigned subtraction from wrapping below zero. In a full password of 16,
    // replacing one character with two gives 18 - 1 = 17 and is refused.
    return grown - std::min(grown, replacedLength) <= textLimit(kind);
}

} // namespace zelk
