/*
 * Expands the registration lists into two lookup tables of names, ids and create functions, and
 * fills a record with values that differ from its defaults. The fill is a tree walk: the container
 * overloads first make sure there is something to visit, then hand over to the base walker, which
 * comes back through the scalar overloads. Most of those draw from the one counter miNext, so a
 * value depends on the seed and on how many members were visited before it. The same seed and the
 * same record shape therefore give the same sample.
 */
#include "ReportSamples.h"

#include <cstdio>

#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/VariableTdf.h"
#include "CorvaSDK/gen/GameManagerRecords.h"
#include "CorvaSDK/gen/GameReportRegistrations.h"
#include "CorvaSDK/gen/PlaygroupsRecords.h"

namespace CorvaTest {

using namespace Corva;

const std::vector<RegisteredClass>& reportRegistrations()
{
    using namespace Corva::GameReporting;
// Each row ends in its own comma because the list macro sets the rows one after another. Names and
// id come from the same two tokens, so they cannot drift apart.
#define CORVA_TEST_REPORT_ROW(Family, Class)                                                                 \
    RegisteredClass{"Corva::GameReporting::" #Family "::" #Class, #Class, Family::Class::TDF_ID,             \
                    &Family::Class::create},
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // returned reference.
    static const std::vector<RegisteredClass> rows = {
        CORVA_GAMEREPORTING_REGISTERED_CLASSES(CORVA_TEST_REPORT_ROW)};
#undef CORVA_TEST_REPORT_ROW
    return rows;
}

const std::vector<RegisteredClass>& managerRegistrations()
{
#define CORVA_TEST_MANAGER_ROW(Family, Class)                                                                \
    RegisteredClass{"Corva::" #Family "::" #Class, #Class, Corva::Family::Class::TDF_ID,                     \
                    &Corva::Family::Class::create},
    // No comma stands between the two lists: the last row of the first one already brings it.
    static const std::vector<RegisteredClass> rows = {CORVA_GAMEMANAGER_REGISTERED_CLASSES(
        CORVA_TEST_MANAGER_ROW) CORVA_PLAYGROUPS_REGISTERED_CLASSES(CORVA_TEST_MANAGER_ROW)};
#undef CORVA_TEST_MANAGER_ROW
    return rows;
}

bool SampleFiller::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
                         const TdfVectorBase& reference)
{
    // A list that already has elements keeps its size. Sizing must come before the base walk,
    // which would otherwise find no elements to fill.
    if (value.vectorSize() == 0)
        value.initVector(2);
    return TdfTreeWalker::visit(root, parent, tag, value, reference);
}

bool SampleFiller::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference)
{
    if (value.mapSize() == 0)
        value.initMap(2);
    return TdfTreeWalker::visit(root, parent, tag, value, reference);
}

bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, bool& value, bool, bool)
{
    value = true;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, char& value, char, char)
{
    // Stays within 1 to 100, so it is never zero and fits a signed char; count 1 gives 2, count
    // 100 gives 1.
    value = static_cast<char>(1 + miNext++ % 100);
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, int8_t& value, int8_t, int8_t)
{
    // Runs from -1 to -100; the remainder is made signed before the subtraction, so count 1 gives
    // -2.
    value = static_cast<int8_t>(-1 - static_cast<int>(miNext++ % 100));
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, uint8_t& value, uint8_t, uint8_t)
{
    value = static_cast<uint8_t>(1 + miNext++ % 200);
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, int16_t& value, int16_t, int16_t)
{
    value = static_cast<int16_t>(-1 - static_cast<int>(miNext++ % 1000));
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, uint16_t& value, uint16_t, uint16_t)
{
    value = static_cast<uint16_t>(1 + miNext++ % 60000);
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, int32_t& value, int32_t, int32_t)
{
    value = -static_cast<int32_t>(miNext++) * 1000;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, uint32_t& value, uint32_t, uint32_t)
{
    // The top bit is set, so a value that is wrongly carried as signed shows up.
    value = 0x80000000u + miNext++;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, int64_t& value, int64_t, int64_t)
{
    // Ascending from below zero, so map keys stay in order and negatives travel too.
    value = -(int64_t{1} << 40) + miNext++;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, uint64_t& value, uint64_t, uint64_t)
{
    value = (uint64_t{1} << 63) + miNext++;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, float& value, float, float)
{
    // A quarter has an exact binary form, so small counts such as 1.25 can be compared for
    // equality after a round trip.
    value = static_cast<float>(miNext++) + 0.25f;
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, TdfString& value, const TdfString&, const char*, uint32_t)
{
    // Even a ten-digit count needs just 12 bytes with the letter and the end mark. Zero padding
    // keeps the texts in ascending order up to 999999.
    char text[16];
    std::snprintf(text, sizeof(text), "s%06u", miNext++);
    value.set(text);
    return true;
}
bool SampleFiller::visit(Tdf&, Tdf&, uint32_t, int32_t& value, int32_t, const TdfEnumMap* map, int32_t)
{
    // Takes the last listed value, so the member holds a listed one; this path leaves the counter
    // alone.
    if (map != nullptr && map->getCount() > 0)
        value = map->getEntries()[map->getCount() - 1].miValue;
    else
        value = static_cast<int32_t>(miNext++);
    return true;
}
bool SampleFiller::visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value,
                         const VariableTdfBase& reference)
{
    // One level only: the record put in holds no variable member of its own.
    if (!value.isValid() && miDepth == 0)
        value.create(GameReporting::GameHistoryClubs_NonDerived::OffensiveAthlete::TDF_ID);
    // A variable member met inside the new record sees depth 1 and gets no record, which ends the
    // nesting. Lowering the depth afterwards lets the next variable member at the top be filled.
    ++miDepth;
    const bool ok = TdfTreeWalker::visit(root, parent, tag, value, reference);
    --miDepth;
    return ok;
}

} // namespace CorvaTest
