// The props file: what stands on the junction before play, one record per line, fields
// separated by single spaces (two spaces in a row make an empty field, which shifts the fields
// after it; a space at the end adds none):
//
//   <kind> <name> <x> <y> <rotation> [<collision>]
//   0 Lamppost_000 212 330 0
//   1 car_generic 300 980 90
//
// kind: 0 a prop of the named type, 1 a parked vehicle of the named type (rotation in degrees),
// 2 a money-bag spot, 3 a manhole spot, 4 a special substitute of the traffic; other kinds place
// nothing. x and y are pixels of the ground image. The collision flag is true unless a sixth
// field is there and is not exactly "True". Every record's name joins the stage's prop type
// names when new, vehicle names included, so a prop's type index counts the names of every
// record before it.
//
// A special substitute names a vehicle type and, in place of x and y, its lower and upper zudav
// counts (whole numbers; the rotation field is not used):
//
//   4 limo 3 7 0
//
// Files written before this record kind existed hold none and read as before; a reader that
// does not know it places nothing for it.
//
// A record with fewer than five fields is skipped and logged, and so is a special substitute
// whose counts are not whole numbers. A line that is not text or a number field that is not a
// number stops reading there, logged; the records before it stay.

#include "ZarvoLibLevel/StageFileReader.h"
#include "VyText/StringHelpers.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibLevel/Stage.h"

namespace ZarvoLib {

namespace {

constexpr size_t KI_RECORD_FIELDS = 5;

enum ERecordKind : uint32_t {
    E_RECORD_PROP = 0,
    E_RECORD_PARKED_VEHICLE = 1,
    E_RECORD_MONEY_BAG = 2,
    E_RECORD_MANHOLE = 3,
    E_RECORD_SPECIAL_VEHICLE = 4
};

// A zudav count: 1 to 9 decimal digits, nothing else.
constexpr size_t KI_MAX_COUNT_DIGITS = 9;

bool ReadCount(const vystl::wstring& field, int* count)
{
    if (field.empty() || field.size() > KI_MAX_COUNT_DIGITS)
        return false;
    int value = 0;
    for (char16_t c : field) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    *count = value;
    return true;
}

// The number of the first field that should be a number and is not, from 1; 0 when all are.
int FirstBadField(const vystl::vector<vystl::wstring>& fields)
{
    if (!IsUnsignedField(fields[0]))
        return 1;
    for (size_t i = 2; i < KI_RECORD_FIELDS; ++i) {
        if (!IsNumberField(fields[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace

void Stage::LoadProps()
{
    mProps.Clear();
    mParkedVehicles.Clear();
    maMoneyBagPositions.clear();
    maManholePositions.clear();
    maPropTypeNames.clear();
    mTraffic.maSpecialVehicles.clear();
    if (mPropsFile.empty())
        return;

    StageFileReader reader(mPropsFile);
    vystl::wstring line;
    while (reader.ReadLine(&line)) {
        if (!IsTextLine(line)) {
            reader.Report(reader.getLineNumber(),
                          "the line holds characters that are not text; reading stopped");
            break;
        }
        const vystl::vector<vystl::wstring> fields = System::StringUtils::Split(line, u" ");
        if (fields.size() < KI_RECORD_FIELDS) {
            reader.Report(reader.getLineNumber(), "a record of %d fields (5 or 6 expected); skipped",
                          static_cast<int>(fields.size()));
            continue;
        }
        if (const int bad = FirstBadField(fields)) {
            reader.Report(reader.getLineNumber(),
                          "field %d of a record is not a number ('%s'); reading stopped", bad,
                          Narrow(fields[static_cast<size_t>(bad - 1)]).c_str());
            break;
        }
        const uint32_t kind = Vy::Text::AtoU32(fields[0].c_str());
        const vystl::wstring& name = fields[1];
        SpecialVehicleSubstitution substitute{name, 0, 0};
        if (kind == E_RECORD_SPECIAL_VEHICLE && (!ReadCount(fields[2], &substitute.miLowerZudavCount) ||
                                                 !ReadCount(fields[3], &substitute.miUpperZudavCount))) {
            reader.Report(
                reader.getLineNumber(),
                "the zudav counts of special vehicle '%s' are not whole numbers ('%s', '%s'); skipped",
                Narrow(name).c_str(), Narrow(fields[2]).c_str(), Narrow(fields[3]).c_str());
            continue;
        }
        const float x = ReadFloat(fields[2]);
        const float y = ReadFloat(fields[3]);
        const float third = ReadFloat(fields[4]);
        const bool hasCollision = fields.size() <= KI_RECORD_FIELDS || fields[KI_RECORD_FIELDS] == u"True";

        if (FindPropTypeName(name) == static_cast<int>(maPropTypeNames.size()))
            maPropTypeNames.push_back(name);
        switch (kind) {
        case E_RECORD_PROP:
            AddProp(name, x, y, hasCollision);
            break;
        case E_RECORD_PARKED_VEHICLE:
            AddParkedVehicle(name, x, y, third);
            break;
        case E_RECORD_MONEY_BAG:
            maMoneyBagPositions.emplace_back(x, y);
            break;
        case E_RECORD_MANHOLE:
            maManholePositions.emplace_back(x, y);
            break;
        case E_RECORD_SPECIAL_VEHICLE:
            mTraffic.maSpecialVehicles.push_back(substitute);
            break;
        default:
            break;
        }
    }
}

void Stage::AddProp(const vystl::wstring& name, double x, double y, bool hasCollision)
{
    // A stage built in code names its prop types here, as the props file's reader does.
    if (FindPropTypeName(name) == static_cast<int>(maPropTypeNames.size()))
        maPropTypeNames.push_back(name);
    mProps.maProps.emplace_back(FindPropTypeName(name), Vector2(static_cast<float>(x), static_cast<float>(y)),
                                hasCollision);
}

void Stage::AddParkedVehicle(const vystl::wstring& name, double x, double y, double rotation)
{
    mParkedVehicles.maVehicles.emplace_back(name, Vector2(static_cast<float>(x), static_cast<float>(y)),
                                            static_cast<float>(rotation));
}

int Stage::FindPropTypeName(const vystl::wstring& name) const
{
    for (size_t i = 0; i < maPropTypeNames.size(); ++i) {
        if (maPropTypeNames[i] == name)
            return static_cast<int>(i);
    }
    return static_cast<int>(maPropTypeNames.size());
}

} // namespace ZarvoLib
