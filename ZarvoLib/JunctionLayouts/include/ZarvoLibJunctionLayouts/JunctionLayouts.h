#pragma once
// The nine junction layouts. A layout lists the traffic paths a junction's paths file names:
// each row gives the path's name, the road it enters from, the road it leaves by, and the lane
// number it uses on each (a lane is one road's lane number; two roads' lanes of one number are
// different lanes). The stages take their spline descriptions from these rows and the data
// builder traces the default junctions' paths from them, so the names always agree.
//
// Layouts 1, 2, 3 and 7 are the same four-way crossing; 8 is it without the outside straights;
// 4 is a dual carriageway of four lanes each way; 5 has three lanes each way and two side roads;
// 6 joins two parallel roads by a north and a south arm; 9 has two northern arms.

namespace ZarvoLib {
namespace JunctionLayouts {

struct Row {
    const char16_t* mName;
    const char16_t* mFrom;
    const char16_t* mTo;
    int miFromLane;
    int miToLane;
};

struct Layout {
    const Row* mpRows = nullptr;
    int miCount = 0;

    const Row* begin() const { return mpRows; }
    const Row* end() const { return mpRows + miCount; }
};

inline constexpr int KI_LAYOUT_COUNT = 9;

// The four-way crossing (layouts 1, 2, 3 and 7).
inline constexpr Row KA_CROSSING[] = {
    {u"east_inside_straight", u"east", u"west", 0, 0},     {u"east_inside_turn", u"east", u"north", 0, 3},
    {u"east_outside_straight", u"east", u"west", 1, 1},    {u"east_outside_turn", u"east", u"south", 1, 1},
    {u"west_inside_straight", u"west", u"east", 3, 3},     {u"west_inside_turn", u"west", u"south", 3, 0},
    {u"west_outside_straight", u"west", u"east", 2, 2},    {u"west_outside_turn", u"west", u"north", 2, 2},
    {u"north_inside_straight", u"north", u"south", 0, 0},  {u"north_inside_turn", u"north", u"west", 0, 0},
    {u"north_outside_straight", u"north", u"south", 1, 1}, {u"north_outside_turn", u"north", u"east", 1, 2},
    {u"south_inside_straight", u"south", u"north", 3, 3},  {u"south_inside_turn", u"south", u"east", 3, 3},
    {u"south_outside_straight", u"south", u"north", 2, 2}, {u"south_outside_turn", u"south", u"west", 2, 1},
};

// Layout 8: the crossing without its four outside straights.
inline constexpr Row KA_CROSSING_WITHOUT_OUTSIDE_STRAIGHTS[] = {
    {u"east_inside_straight", u"east", u"west", 0, 0},
    {u"east_inside_turn", u"east", u"north", 0, 3},
    {u"east_outside_turn", u"east", u"south", 1, 1},
    {u"west_inside_straight", u"west", u"east", 3, 3},
    {u"west_inside_turn", u"west", u"south", 3, 0},
    {u"west_outside_turn", u"west", u"north", 2, 2},
    {u"north_inside_straight", u"north", u"south", 0, 0},
    {u"north_inside_turn", u"north", u"west", 0, 0},
    {u"north_outside_turn", u"north", u"east", 1, 2},
    {u"south_inside_straight", u"south", u"north", 3, 3},
    {u"south_inside_turn", u"south", u"east", 3, 3},
    {u"south_outside_turn", u"south", u"west", 2, 1},
};

// Layout 4: east-west straights only, four lanes each way.
inline constexpr Row KA_DUAL_CARRIAGEWAY[] = {
    {u"east_inside_straight", u"east", u"west", 0, 0},
    {u"east_central_inside_straight", u"east", u"west", 1, 1},
    {u"east_central_outside_straight", u"east", u"west", 2, 2},
    {u"east_outside_straight", u"east", u"west", 3, 3},
    {u"west_inside_straight", u"west", u"east", 7, 7},
    {u"west_central_inside_straight", u"west", u"east", 6, 6},
    {u"west_central_outside_straight", u"west", u"east", 5, 5},
    {u"west_outside_straight", u"west", u"east", 4, 4},
};

// Layout 5: three lanes each way east-west, and turns joining a north and a south road.
inline constexpr Row KA_THREE_LANES_WITH_SIDE_ROADS[] = {
    {u"east_inside_straight", u"east", u"west", 0, 0},  {u"east_central_straight", u"east", u"west", 1, 1},
    {u"east_outside_straight", u"east", u"west", 2, 2}, {u"east_inside_turn", u"east", u"north", 0, 1},
    {u"west_inside_straight", u"west", u"east", 5, 5},  {u"west_central_straight", u"west", u"east", 4, 4},
    {u"west_outside_straight", u"west", u"east", 3, 3}, {u"west_inside_turn", u"west", u"south", 5, 0},
    {u"north_inside_turn", u"north", u"west", 0, 0},    {u"south_inside_turn", u"south", u"east", 1, 5},
};

// Layout 6: two parallel east-west roads (the "...north" and "...south" roads) and a north and
// a south road.
inline constexpr Row KA_TWO_ROADS[] = {
    {u"eastnorth_inside_straight", u"eastnorth", u"westnorth", 0, 0},
    {u"eastnorth_inside_turn", u"eastnorth", u"north", 0, 3},
    {u"eastnorth_outside_straight", u"eastnorth", u"westnorth", 1, 1},
    {u"westnorth_inside_straight", u"westnorth", u"eastnorth", 3, 3},
    {u"westnorth_outside_straight", u"westnorth", u"eastnorth", 2, 2},
    {u"westnorth_outside_turn", u"westnorth", u"north", 2, 2},
    {u"north_inside_turn", u"north", u"westnorth", 0, 0},
    {u"north_outside_turn", u"north", u"eastnorth", 1, 2},
    {u"south_inside_turn", u"south", u"eastsouth", 3, 3},
    {u"south_outside_turn", u"south", u"westsouth", 2, 1},
    {u"eastsouth_inside_straight", u"eastsouth", u"westsouth", 0, 0},
    {u"eastsouth_outside_straight", u"eastsouth", u"westsouth", 1, 1},
    {u"eastsouth_outside_turn", u"eastsouth", u"south", 1, 1},
    {u"westsouth_inside_straight", u"westsouth", u"eastsouth", 3, 3},
    {u"westsouth_inside_turn", u"westsouth", u"south", 3, 0},
    {u"westsouth_outside_straight", u"westsouth", u"eastsouth", 2, 2},
};

// Layout 9: east and west roads, a south road and two northern roads (northeast, northwest).
inline constexpr Row KA_TWO_NORTHERN_ROADS[] = {
    {u"east_inside_straight", u"east", u"west", 0, 0},
    {u"east_inside_second_turn", u"east", u"northwest", 0, 3},
    {u"east_outside_straight", u"east", u"west", 1, 1},
    {u"west_inside_straight", u"west", u"east", 3, 3},
    {u"west_inside_turn", u"west", u"south", 3, 0},
    {u"west_outside_straight", u"west", u"east", 2, 2},
    {u"south_inside_turn", u"south", u"east", 3, 3},
    {u"south_outside_turn", u"south", u"west", 2, 1},
    {u"northeast_inside_straight", u"northeast", u"south", 0, 1},
    {u"northeast_inside_turn", u"northeast", u"west", 0, 0},
    {u"northwest_outside_straight", u"northwest", u"south", 1, 0},
    {u"northwest_outside_turn", u"northwest", u"east", 1, 2},
};

template <int N>
constexpr Layout MakeLayout(const Row (&rows)[N])
{
    return Layout{rows, N};
}

// The rows of layout 1 to 9; no rows for any other number.
constexpr Layout Get(int layout)
{
    switch (layout) {
    case 1:
    case 2:
    case 3:
    case 7:
        return MakeLayout(KA_CROSSING);
    case 4:
        return MakeLayout(KA_DUAL_CARRIAGEWAY);
    case 5:
        return MakeLayout(KA_THREE_LANES_WITH_SIDE_ROADS);
    case 6:
        return MakeLayout(KA_TWO_ROADS);
    case 8:
        return MakeLayout(KA_CROSSING_WITHOUT_OUTSIDE_STRAIGHTS);
    case 9:
        return MakeLayout(KA_TWO_NORTHERN_ROADS);
    default:
        return Layout{};
    }
}

} // namespace JunctionLayouts
} // namespace ZarvoLib
