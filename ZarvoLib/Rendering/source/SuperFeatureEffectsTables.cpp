/*
 * Holds the timetables that drive the finales and hands them out by feature number. They are
 * written as one grid per finale, with a row for each record and a column for each power, which
 * keeps the five powers side by side for comparison. When the program starts, the Timetables
 * constructor turns them into blocks by power, so that Play can copy one block whole. A row's
 * position is its record number, so rows must keep the order of the record constants.
 */
#include "ZarvoLibRendering/SuperFeatureEffects.h"

// The finales' timetables. Each record reads start / fade-in / amount / end / fade-out (seconds,
// seconds, 0..1, seconds, seconds); an empty record is all zeros and still starts at time 0.

namespace ZarvoLib {

namespace {

// The vignette fades in over 0.5 s to 0.6 + 0.1 x power and out at the end time.
#define ZARVO_VIGNETTE(end)                                                                                  \
    {0, 0.5f, 0.6f, end, 0.5f}, {0, 0.5f, 0.7f, end, 0.5f}, {0, 0.5f, 0.8f, end, 0.5f},                      \
        {0, 0.5f, 0.9f, end, 0.5f},                                                                          \
    {                                                                                                        \
        0, 0.5f, 1, end, 0.5f                                                                                \
    }

// The camera shake of every finale but the super meteor: from the start to 13.5 s, light at powers
// 0 and 1, medium at 2, strong at 3 and 4.
#define ZARVO_SHAKE                                                                                          \
    {0, 0.5f, 0.2f, 13.5f, 0.5f}, {0, 0.5f, 0.2f, 13.5f, 0.5f}, {0, 0.5f, 0.5f, 13.5f, 0.5f},                \
        {0, 0.5f, 1, 13.5f, 0.5f},                                                                           \
    {                                                                                                        \
        0, 0.5f, 1, 13.5f, 0.5f                                                                              \
    }

using Record = float[SuperFeatureEffects::KI_NUM_FIELDS];

// Rows by record, columns by power; transposed into the timetable below.
using Grid = Record[SuperFeatureEffects::KI_NUM_RECORDS][SuperFeatureEffects::KI_NUM_POWERS];

// The vignette macro fills all five power columns, and a row written as {} is zero at every power.
// At power 4 the second row's record ends at 9 s, just as the third row's begins.
constexpr Grid K_UFO = {
    {ZARVO_VIGNETTE(13.5f)},
    {{}, {}, {8, 0, 0.8f, 13.5f, 0.5f}, {8, 0, 0.8f, 13.5f, 0.5f}, {7.5f, 0, 0.8f, 9, 0}},
    {{}, {}, {}, {}, {9, 0, 0.8f, 13.5f, 0.5f}},
    {},
    {},
    {},
    {ZARVO_SHAKE},
    {},
};

// At powers 3 and 4 the fourth row ends at 8 s, when the fifth row starts its 2 s fade-in, so one
// takes over from the other.
constexpr Grid K_TORNADO = {
    {ZARVO_VIGNETTE(13.5f)},
    {},
    {},
    {{}, {5, 2, 0.6f, 13.5f, 0.5f}, {3, 2, 0.6f, 13.5f, 0.5f}, {2, 2, 0.6f, 8, 0.5f}, {1, 2, 0.6f, 8, 2}},
    {{}, {}, {}, {8, 2, 0.6f, 13.5f, 0.5f}, {8, 2, 0.6f, 13.5f, 0.5f}},
    {{},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 1, 13.5f, 0.5f},
     {0, 4, 1, 13.5f, 0.5f}},
    {ZARVO_SHAKE},
    {{}, {}, {}, {0, 0.5f, 0.2f, 13.5f, 0.5f}, {0, 0.5f, 1, 13.5f, 0.5f}},
};

// At power 4 the second row ends at 6 s and the third starts then. The fifth row's record there
// has an amount of 0, so its fade-out time has nothing to fade.
constexpr Grid K_PLANE = {
    {ZARVO_VIGNETTE(13.5f)},
    {{}, {}, {5, 0, 0.8f, 13.5f, 0.5f}, {5, 0, 0.8f, 13.5f, 0.5f}, {4, 0, 0.8f, 6, 0.7f}},
    {{}, {}, {}, {}, {6, 0, 0.8f, 13.5f, 0.5f}},
    {},
    {{}, {}, {}, {}, {0, 0, 0, 0, 0.5f}},
    {},
    {ZARVO_SHAKE},
    {},
};

// Its records end at 11.5 s and its shake starts at 1 s, so the shake is written out here instead
// of using the macro. At power 4 the second row is empty and the third starts at 5 s in its place.
constexpr Grid K_SUPER_METEOR = {
    {ZARVO_VIGNETTE(11.5f)},
    {{}, {}, {5, 0, 0.8f, 11.5f, 0.5f}, {5, 0, 0.8f, 11.5f, 0.5f}, {}},
    {{}, {}, {}, {}, {5, 0, 0.8f, 11.5f, 0.5f}},
    {},
    {},
    {},
    {{1, 0.5f, 0.2f, 11.5f, 0.5f},
     {1, 0.5f, 0.2f, 11.5f, 0.5f},
     {1, 0.5f, 0.5f, 11.5f, 0.5f},
     {1, 0.5f, 1, 11.5f, 0.5f},
     {1, 2, 1, 11.5f, 0.5f}},
    {},
};

// At powers 3 and 4 the fourth row fades out over 2 s from 8 s while the fifth fades in over the
// same 2 s, which gives an even cross-fade.
constexpr Grid K_TIDAL_WAVE = {
    {ZARVO_VIGNETTE(13.5f)},
    {},
    {},
    {{}, {5, 2, 0.6f, 13.5f, 0.5f}, {4, 2, 0.6f, 13.5f, 0.5f}, {3, 2, 0.6f, 8, 2}, {3, 2, 0.6f, 8, 2}},
    {{}, {}, {}, {8, 2, 0.6f, 13.5f, 0.5f}, {8, 2, 0.6f, 13.5f, 0.5f}},
    {{},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 1, 13.5f, 0.5f},
     {0, 2, 1, 13.5f, 0.5f}},
    {ZARVO_SHAKE},
    {},
};

// Two handovers take place at power 4: from the second row to the third at 5 s, and from the
// fourth to the fifth at 8 s.
constexpr Grid K_MONSTER = {
    {ZARVO_VIGNETTE(13.5f)},
    {{}, {}, {5, 0, 0.8f, 13.5f, 0.5f}, {5, 0, 0.8f, 13.5f, 0.5f}, {3, 0, 0.6f, 5, 0}},
    {{}, {}, {}, {}, {5, 0, 0.6f, 13.5f, 0.5f}},
    {{}, {5, 2, 0.6f, 13.5f, 0.5f}, {4, 2, 0.6f, 13.5f, 0.5f}, {4, 2, 0.6f, 8, 2}, {3, 2, 0.6f, 8, 0.5f}},
    {{}, {}, {}, {8, 2, 0.6f, 13.5f, 0.5f}, {8, 2, 0.6f, 13.5f, 0.5f}},
    {{},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 0.1f, 13.5f, 0.5f},
     {0, 0.5f, 1, 13.5f, 0.5f},
     {0, 3, 1, 13.5f, 0.5f}},
    {ZARVO_SHAKE},
    {{}, {}, {}, {0, 0.5f, 0.2f, 13.5f, 0.5f}, {0, 0.5f, 1, 13.5f, 0.5f}},
};

#undef ZARVO_VIGNETTE
#undef ZARVO_SHAKE

// Carries the reordered copy of all the grids, filled once by its constructor and constant from
// then on.
struct Timetables {
    SuperFeatureEffects::Timetable maTables[SuperFeatureEffects::KI_NUM_FEATURES] = {};

    Timetables()
    {
        // The position in this list is the feature number. The list must have KI_NUM_FEATURES
        // entries, or the loop below would read past its end.
        const Grid* grids[] = {&K_UFO, &K_TORNADO, &K_PLANE, &K_SUPER_METEOR, &K_TIDAL_WAVE, &K_MONSTER};
        // Swaps record and power: the tornado's row 3, column 1, which is {5, 2, 0.6, 13.5, 0.5},
        // goes to maTables[1][1][3].
        for (int f = 0; f < SuperFeatureEffects::KI_NUM_FEATURES; ++f)
            for (int r = 0; r < SuperFeatureEffects::KI_NUM_RECORDS; ++r)
                for (int p = 0; p < SuperFeatureEffects::KI_NUM_POWERS; ++p)
                    for (int i = 0; i < SuperFeatureEffects::KI_NUM_FIELDS; ++i)
                        maTables[f][p][r][i] = (*grids[f])[r][p][i];
    }
};

// Filled during static initialization, so a static initializer in another source file must not
// rely on it: the order between files is not fixed.
const Timetables gTimetables;

} // namespace

// The index is used unchecked, so it must be from 0 to KI_NUM_FEATURES - 1, which Play tests
// first. The reference stays valid until the program's statics are destroyed.
const SuperFeatureEffects::Timetable& SuperFeatureEffects::GetTimetable(int superFeature)
{
    return gTimetables.maTables[superFeature];
}

} // namespace ZarvoLib
