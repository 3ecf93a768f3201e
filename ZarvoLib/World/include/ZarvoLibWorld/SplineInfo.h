#pragma once
// One row of a junction layout as a stage holds it: a traffic path's name, the roads it enters
// from and leaves by and its lane on each. The queries read the names: all tests are exact and
// case-sensitive; "contains" means anywhere in the name, "begins with" at its start, so
// "eastsouth" counts as east and "northwest" as north.

#include "VySTL/string.h"

namespace ZarvoLib {

class SplineInfo {
public:
    SplineInfo(vystl::wstring name, vystl::wstring from, vystl::wstring to, int fromLane, int toLane)
        : mName(std::move(name)), mFrom(std::move(from)), mTo(std::move(to)), miFromLane(fromLane),
          miToLane(toLane)
    {
    }

    // The name contains "inside" and "turn".
    bool getTurnsRight() const;
    // The name contains "outside" and "turn".
    bool getTurnsLeft() const;
    bool getStraightAhead() const { return !getTurnsRight() && !getTurnsLeft(); }

    bool getFromNorth() const;
    bool getFromSouth() const;
    bool getFromEast() const;
    bool getFromWest() const;
    bool getToNorth() const;
    bool getToSouth() const;
    bool getToEast() const;
    bool getToWest() const;

    vystl::wstring mName;
    vystl::wstring mFrom;
    vystl::wstring mTo;
    int miFromLane;
    int miToLane;
};

} // namespace ZarvoLib
