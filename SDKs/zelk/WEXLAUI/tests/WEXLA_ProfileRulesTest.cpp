// The profile and settings screens' arithmetic and rules, as tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WEXLA_ProfileRules.h"
#include "zelkui/WEXLA_StringManager.h"

namespace {

using zelk::WEXLA_ProfileRules;
using R = WEXLA_ProfileRules;

// Column is index % 4 and row is index / 4, giving x = 22 + column * (64 + 4) and y = 33 + row *
// (90 + 4). Index 7 is column 3 of row 1: 22 + 204 = 226 and 33 + 94 = 127.
TEST(ProfileRulesTest, GameTilesSitFourToARowUnderTheTitle)
{
    const uik::Size tile{64, 90};
    struct Case {
        int index;
        double x, y;
    };
    const Case cases[] = {{0, 22, 33},          {1, 90, 33},   {3, 226, 33},
                          {4, 22, 33 + 90 + 4}, {7, 226, 127}, {8, 22, 221}};
    for (const Case& c : cases) {
        const uik::Point at = R::gameTileOrigin(c.index, tile);
        EXPECT_EQ(at.x, c.x) << c.index;
        EXPECT_EQ(at.y, c.y) << c.index;
    }
    // The height is 45 for the title part plus 94 for each started row, so 4 tiles need 139 and a
    // fifth takes it to 233. The 94 has to agree with the tile height and gap used above, or the
    // last row would not fit its cell.
    const std::vector<std::pair<int, double>> heights = {{0, 45},  {1, 139}, {4, 139},
                                                         {5, 233}, {8, 233}, {9, 327}};
    for (const auto& [tiles, height] : heights)
        EXPECT_EQ(R::gamesCellHeight(tiles), height) << tiles;
}

TEST(ProfileRulesTest, TheTileButtonFollowsTheDataManagersChoiceTheFriendshipAndTheMoreGamesEntry)
{
    struct Case {
        int action;
        bool moreGames, isFriend;
        int tile;
    };
    // The More Games entry wins over whatever action was chosen. Otherwise a challenge needs a
    // friend and falls back to a launch for a stranger, and the other actions pass through
    // unchanged.
    const Case cases[] = {
        {R::K_TILE_CHALLENGE, false, true, R::K_TILE_CHALLENGE},
        {R::K_TILE_CHALLENGE, false, false, R::K_TILE_LAUNCH},
        {R::K_TILE_LAUNCH, false, false, R::K_TILE_LAUNCH},
        {R::K_TILE_NONE, false, true, R::K_TILE_NONE},
        {R::K_TILE_BUY, false, false, R::K_TILE_BUY},
        {R::K_TILE_LAUNCH_OWNED, false, true, R::K_TILE_LAUNCH_OWNED},
        {R::K_TILE_NONE, true, false, R::K_TILE_MORE_GAMES},
        {R::K_TILE_CHALLENGE, true, true, R::K_TILE_MORE_GAMES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::tileAction(c.action, c.moreGames, c.isFriend), c.tile)
            << c.action << " " << c.moreGames << " " << c.isFriend;
    // Neither argument decides alone: a 1 in one place with a 2 in the other is an ordinary game.
    EXPECT_TRUE(R::isMoreGamesEntry(1, 1));
    EXPECT_FALSE(R::isMoreGamesEntry(1, 2));
    EXPECT_FALSE(R::isMoreGamesEntry(2, 1));
}

TEST(ProfileRulesTest, LaunchableGamesComeFirstEachGroupInTheGivenOrder)
{
    // The result holds indices into the input, not the flags themselves. Here 1, 3 and 4 are
    // launchable and come first, then 0 and 2, both groups still in rising order.
    EXPECT_EQ(R::launchableFirst({false, true, false, true, true}), (std::vector<size_t>{1, 3, 4, 0, 2}));
    EXPECT_EQ(R::launchableFirst({false, false}), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(R::launchableFirst({}).empty());
}

TEST(ProfileRulesTest, AvatarRowsAreFiveToALine)
{
    // A line takes 59 + 4 = 63 below a 55-high heading: 11 avatars make three lines, 55 + 3 * 63 =
    // 244. No avatars leave the heading alone.
    const std::vector<std::pair<int, double>> heights = {{0, 55},  {1, 118},  {5, 118},
                                                         {6, 181}, {10, 181}, {11, 244}};
    for (const auto& [count, height] : heights)
        EXPECT_EQ(R::avatarRowHeight(count), height) << count;
    const uik::Size view{50, 59};
    // The first column's pictures line up with the current picture at x 20 (picture at 5 inside).
    EXPECT_EQ(R::avatarOrigin(0, view, 20, 5).x, 15);
    EXPECT_EQ(R::avatarOrigin(0, view, 20, 5).y, 55);
    // Columns step by the view's width plus 4, so the fifth avatar is at 15 + 216 = 231 and the
    // sixth goes back to 15 on the next line.
    EXPECT_EQ(R::avatarOrigin(4, view, 20, 5).x, 15 + 4 * 54);
    EXPECT_EQ(R::avatarOrigin(5, view, 20, 5).x, 15);
    EXPECT_EQ(R::avatarOrigin(5, view, 20, 5).y, 55 + 63);
}

TEST(ProfileRulesTest, PasswordMarks)
{
    struct Case {
        const char* password;
        int own, redraw;
    };
    // A password has 4 to 16 characters, and length is judged first: the 17-character one with a
    // space gets the length mark, not the space mark. The two functions part on the double quote,
    // which the first refuses and the redraw variant lets through; other punctuation such as $ and
    // ! passes both.
    const Case cases[] = {
        {"", R::K_MARK_LENGTH, R::K_MARK_LENGTH},
        {"abc", R::K_MARK_LENGTH, R::K_MARK_LENGTH},
        {"abcd", R::K_MARK_PLAIN, R::K_MARK_PLAIN},
        {"abcdefghijklmnop", R::K_MARK_PLAIN, R::K_MARK_PLAIN},
        {"abcdefghijklmnopq", R::K_MARK_LENGTH, R::K_MARK_LENGTH},
        {"ab cd", R::K_MARK_SPACE, R::K_MARK_SPACE},
        {"abcdefgh ijklmnop", R::K_MARK_LENGTH, R::K_MARK_LENGTH},
        {"abcd\"e", R::K_MARK_CHARACTERS, R::K_MARK_PLAIN},
        {"pa$$word!", R::K_MARK_PLAIN, R::K_MARK_PLAIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::passwordValidity(c.password), c.own) << c.password;
        EXPECT_EQ(R::redrawPasswordValidity(c.password), c.redraw) << c.password;
    }
    // Here the order is the other way round: a difference is reported before a length, so "abc"
    // against "ab" is different although both are too short.
    EXPECT_EQ(R::confirmValidity("abc", "abc"), R::K_MARK_LENGTH);
    EXPECT_EQ(R::confirmValidity("abcd", "abcd"), R::K_MARK_PLAIN);
    EXPECT_EQ(R::confirmValidity("abcd", "abce"), R::K_MARK_DIFFERENT);
    EXPECT_EQ(R::confirmValidity("abc", "ab"), R::K_MARK_DIFFERENT);
}

TEST(ProfileRulesTest, ARealNameIsTrimmedThenSplitAtItsFirstSpace)
{
    struct Case {
        const char* typed;
        const char* first;
        const char* last;
    };
    // Trimming takes spaces, tabs and newlines off both ends, then the first space is dropped as
    // the separator. "  ab  cd " becomes "ab  cd" and splits into "ab" and " cd", the second inner
    // space staying with the last name.
    const Case cases[] = {
        {"  ab  cd ", "ab", " cd"},
        {"Ann", "Ann", ""},
        {"\n Ann Lee Moe\t", "Ann", "Lee Moe"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const R::RealName name = R::splitRealName(c.typed);
        EXPECT_EQ(name.first, c.first) << '"' << c.typed << '"';
        EXPECT_EQ(name.last, c.last) << '"' << c.typed << '"';
    }
}

TEST(ProfileRulesTest, NamesOfMoreThanSixtyFourCharactersOrStrangeCharactersAreRefused)
{
    const std::string n64(64, 'a'), n65(65, 'a');
    // Each name is measured by itself, so two names of 64 characters together are accepted. No
    // error is an empty optional.
    EXPECT_EQ(R::realNameError(n64, n64), std::nullopt);
    EXPECT_EQ(R::realNameError(n65, ""), zelk::WEXLA_ERROR_REAL_NAME_TOO_LONG);
    EXPECT_EQ(R::realNameError("", n65), zelk::WEXLA_ERROR_REAL_NAME_TOO_LONG);
    // Sixty-four letters of two bytes each are sixty-four characters.
    std::string accented;
    // The two bytes are one letter in UTF-8. The string is 128 bytes long and still passes, so the
    // limit cannot be a plain size() comparison.
    for (int i = 0; i < 64; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(R::realNameError(accented, ""), std::nullopt);
    EXPECT_EQ(R::realNameError("Ann{", ""), zelk::WEXLA_ERROR_REAL_NAME_INVALID_CHARACTERS);
    // With both faults present the length error is the one reported.
    EXPECT_EQ(R::realNameError(n65, "{"), zelk::WEXLA_ERROR_REAL_NAME_TOO_LONG);
}

TEST(ProfileRulesTest, TextFieldsStopAtTheirKindsLimitAndAlwaysTakeAReturn)
{
    struct Case {
        int kind;
        size_t current, replaced;
        std::string replacement;
        bool accepted;
    };
    // What counts is the length after the edit, current - replaced + replacement: 16 - 1 + 1 = 16
    // still fits a password, 16 - 0 + 1 = 17 does not. The limits are 21 for mobile, 16 for
    // password and 150 for the other two kinds. A lone newline passes even in a full field, and
    // pasting 22 digits into an empty one is refused.
    const Case cases[] = {
        {R::K_TEXT_MOBILE, 20, 0, "1", true},     {R::K_TEXT_MOBILE, 21, 0, "1", false},
        {R::K_TEXT_PASSWORD, 15, 0, "a", true},   {R::K_TEXT_PASSWORD, 16, 0, "a", false},
        {R::K_TEXT_PASSWORD, 16, 1, "a", true},   {R::K_TEXT_PASSWORD, 16, 0, "\n", true},
        {R::K_TEXT_REAL_NAME, 149, 0, "a", true}, {R::K_TEXT_REAL_NAME, 150, 0, "a", false},
        {R::K_TEXT_NONE, 150, 0, "a", false},     {R::K_TEXT_MOBILE, 0, 0, std::string(22, '1'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::acceptsChange(c.kind, c.current, c.replaced, c.replacement), c.accepted)
            << c.kind << " " << c.current << " " << c.replacement;
}

} // namespace
