// Feeds arbitrary bytes to the stage's props file reader. Every input must end in a clean stop
// with consistent placements: each prop's type index names its own entry in the list of names,
// the names are distinct, every number is finite, every special substitute has whole counts of 0
// or more and a listed name. And the reader must keep exactly what precedes
// the first damaged line: the lines before it, read as a file of their own, give the same
// placements.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "StageFileLines.h"
#include "ZarvoLibLevel/StageFileReader.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::Stage;
using Vector2 = Microsoft::Xna::Framework::Vector2;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = FuzzSupport::MakeDataFolder("fuzz-props", "LEVELS/PROPS");
    return folder;
}

void Load(Stage& stage, const char16_t* name)
{
    stage.SetPropsFile(name);
    stage.LoadProps();
}

bool Finite(const Vector2& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y);
}

void CheckConsistent(const Stage& stage)
{
    const vystl::vector<vystl::wstring>& names = stage.maPropTypeNames;
    for (size_t a = 0; a < names.size(); ++a) {
        for (size_t b = a + 1; b < names.size(); ++b)
            Check(names[a] != names[b], "a name twice");
    }
    for (const ZarvoLib::PropInstance& prop : stage.mProps.maProps) {
        Check(prop.miType >= 0 && static_cast<size_t>(prop.miType) < names.size(), "prop type index");
        Check(Finite(prop.mPosition), "prop position");
    }
    for (const ZarvoLib::ParkedVehicleInstance& vehicle : stage.mParkedVehicles.maVehicles) {
        Check(Finite(vehicle.mPosition) && std::isfinite(vehicle.mfRotation), "parked vehicle");
        Check(std::find(names.begin(), names.end(), vehicle.mName) != names.end(), "parked vehicle name");
    }
    for (const Vector2& position : stage.maMoneyBagPositions)
        Check(Finite(position), "money-bag spot");
    for (const Vector2& position : stage.maManholePositions)
        Check(Finite(position), "manhole spot");
    for (const ZarvoLib::SpecialVehicleSubstitution& row : stage.GetTraffic().maSpecialVehicles) {
        Check(row.miLowerZudavCount >= 0 && row.miUpperZudavCount >= 0, "special vehicle count");
        Check(std::find(names.begin(), names.end(), row.mName) != names.end(), "special vehicle name");
    }
}

bool SameSpecialVehicles(const Stage& a, const Stage& b)
{
    const auto& p = a.GetTraffic().maSpecialVehicles;
    const auto& q = b.GetTraffic().maSpecialVehicles;
    if (p.size() != q.size())
        return false;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].mName != q[i].mName || p[i].miLowerZudavCount != q[i].miLowerZudavCount ||
            p[i].miUpperZudavCount != q[i].miUpperZudavCount)
            return false;
    }
    return true;
}

bool SamePositions(const vystl::vector<Vector2>& a, const vystl::vector<Vector2>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    }
    return true;
}

bool SamePlacements(const Stage& a, const Stage& b)
{
    if (a.maPropTypeNames != b.maPropTypeNames || a.mProps.maProps.size() != b.mProps.maProps.size() ||
        a.mParkedVehicles.maVehicles.size() != b.mParkedVehicles.maVehicles.size())
        return false;
    for (size_t i = 0; i < a.mProps.maProps.size(); ++i) {
        const ZarvoLib::PropInstance& p = a.mProps.maProps[i];
        const ZarvoLib::PropInstance& q = b.mProps.maProps[i];
        if (p.miType != q.miType || p.mbHasCollision != q.mbHasCollision || p.mPosition.X != q.mPosition.X ||
            p.mPosition.Y != q.mPosition.Y)
            return false;
    }
    for (size_t i = 0; i < a.mParkedVehicles.maVehicles.size(); ++i) {
        const ZarvoLib::ParkedVehicleInstance& p = a.mParkedVehicles.maVehicles[i];
        const ZarvoLib::ParkedVehicleInstance& q = b.mParkedVehicles.maVehicles[i];
        if (p.mName != q.mName || p.mfRotation != q.mfRotation || p.mPosition.X != q.mPosition.X)
            return false;
    }
    return SamePositions(a.maMoneyBagPositions, b.maMoneyBagPositions) &&
           SamePositions(a.maManholePositions, b.maManholePositions) && SameSpecialVehicles(a, b);
}

// A record of five fields or more whose kind, x, y or third number is not a number is damaged.
std::optional<std::string> LinesBeforeDamage(const char16_t* name)
{
    return FuzzSupport::StageLinesBeforeDamage(
        vystl::wstring(u"Levels\\Props\\") + name, [](const vystl::wstring& line) {
            const auto fields = System::StringUtils::Split(line, u" ");
            return fields.size() >= 5 &&
                   (!ZarvoLib::IsUnsignedField(fields[0]) || !ZarvoLib::IsNumberField(fields[2]) ||
                    !ZarvoLib::IsNumberField(fields[3]) || !ZarvoLib::IsNumberField(fields[4]));
        });
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    Folder();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteInput(Folder() / "FUZZ.PROPS", data, size);
    Stage stage;
    Load(stage, u"fuzz.props");
    CheckConsistent(stage);

    // Reading again starts afresh.
    Stage again;
    Load(again, u"fuzz.props");
    Load(again, u"fuzz.props");
    Check(SamePlacements(stage, again), "a second reading differs");

    const std::optional<std::string> kept = LinesBeforeDamage(u"fuzz.props");
    if (kept) {
        FuzzSupport::WriteInput(Folder() / "KEPT.PROPS", *kept);
        Stage prefix;
        Load(prefix, u"kept.props");
        Check(SamePlacements(stage, prefix), "the lines before the damage load differently");
    }
    return 0;
}
