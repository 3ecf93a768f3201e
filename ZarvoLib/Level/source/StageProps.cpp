// The props file: what stands on the junction before play, one record per line, fields
// separated by single spaces (two spaces in a row make an empty field, which shifts the fields
// after it; a space at the end adds none):
//
//   <kind> <name> <x> <y> <rotation> [<collision>]
//   0 Lamppost_000 212 330 0
//   1 car_generic 300 980 90
//
// kind: 0 a prop of the named type, 1 a parked vehicle of the named type (rotation in degrees),
// 2 a money-bag spot, 3 a manhole spot; other kinds place nothing. x and y are pixels of the
// ground image. The collision flag is true unless a sixth field is there and is not exactly
// "True". Every record's name joins the stage's prop type names when new, vehicle names
// included, so a prop's type index counts the names of every record before it.
//
// A record with fewer than five fields is skipped and logged. A line that is not text or a
// number field that is not a number stops reading there, logged; the records before it stay.

#include "StageFileReader.h"
#include "VyText/StringHelpers.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibLevel/Stage.h"

namespace ZarvoLib {

namespace {

constexpr size_t KI_RECORD_FIELDS = 5;

enum ERecordKind : uint32_t { E_PROP = 0, E_PARKED_VEHICLE = 1, E_MONEY_BAG = 2, E_MANHOLE = 3 };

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
        const float x = ReadFloat(fields[2]);
        const float y = ReadFloat(fields[3]);
        const float third = ReadFloat(fields[4]);
        const bool hasCollision = fields.size() <= KI_RECORD_FIELDS || fields[KI_RECORD_FIELDS] == u"True";

        if (FindPropTypeName(name) == static_cast<int>(maPropTypeNames.size()))
            maPropTypeNames.push_back(name);
        switch (kind) {
        case E_PROP:
            AddProp(name, x, y, hasCollision);
            break;
        case E_PARKED_VEHICLE:
            AddParkedVehicle(name, x, y, third);
            break;
        case E_MONEY_BAG:
            maMoneyBagPositions.emplace_back(x, y);
            break;
        case E_MANHOLE:
            maManholePositions.emplace_back(x, y);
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
