#include "ZarvoLibWorld/ColouredVehicleIds.h"
#include "ZarvoLibWorld/PlayerColourList.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

namespace {

// The stronger handling of the base row named redName, for its black form.
void ApplyBlackRow(const vystl::wstring& redName, VehicleType& type)
{
    using VehicleRows::K_KEEP;
    for (const VehicleRows::Row& row : VehicleRows::KA_ROWS) {
        if (redName != row.name)
            continue;
        const VehicleRows::BlackHandling& black = row.black;
        if (black.smashbreakerRadius != K_KEEP)
            type.mfSmashbreakerRadius = static_cast<float>(black.smashbreakerRadius);
        if (black.smashbreakerForce != K_KEEP)
            type.mfSmashbreakerForce = static_cast<float>(black.smashbreakerForce);
        if (black.afterflickForce != K_KEEP)
            type.mfAfterflickForce = static_cast<float>(black.afterflickForce);
        type.miSmashbreakerRating += black.smashbreakerRatingGain;
        type.miAfterflickRating += black.afterflickRatingGain;
        return;
    }
}

// name cut after its last "_" (which stays), then suffix; suffix alone without a "_".
vystl::wstring ReplaceLastPart(const vystl::wstring& name, const vystl::wstring& suffix)
{
    const size_t underscore = name.rfind(u'_');
    if (underscore == vystl::wstring::npos)
        return suffix;
    return name.substr(0, underscore + 1) + suffix;
}

} // namespace

void VehicleTypes::SetPlayerVehicles()
{
    SetVehicleTypes();
    maPlayerVehicles.clear();
    for (const VehicleType& type : maTypes)
        if (type.mName.find(u"player") != vystl::wstring::npos)
            maPlayerVehicles.push_back(type.mName);
    CreateColouredTypes();
    maStartPlayerVehicles.clear();
    maStartPlayerVehicles.push_back(VehicleRows::KS_MEDIUM_PLAYER_RED);
}

void VehicleTypes::CreateColouredTypes()
{
    for (const vystl::wstring& redName : maPlayerVehicles) {
        // A copy: appending rows may move the red one.
        const VehicleType red = *FindVehicle(redName);
        for (const PlayerColor& colour : PlayerColourList::maColours) {
            if (colour.mName == PlayerColourList::K_DEFAULT_COLOUR)
                continue;
            // Every value of the red row (its stored health included, which is not scaled
            // again) but the name and the models; black also handles more strongly.
            VehicleType coloured = red;
            coloured.mName = ReplaceLastPart(redName, colour.mName);
            VehicleType::ModelNames models;
            for (VehicleType::EVehicleModel key :
                 {VehicleType::E_UNDAMAGED, VehicleType::E_DAMAGE_1, VehicleType::E_DAMAGE_2}) {
                vystl::wstring model;
                DoesModelExist(red.GetModelName(key), colour.mName, model);
                models.insert({key, model});
            }
            coloured.maModelNames.assign(1, models);
            if (colour.mName == u"black")
                ApplyBlackRow(redName, coloured);
            maTypes.push_back(coloured);
        }
    }
}

vystl::wstring VehicleTypes::GetBaseName(const vystl::wstring& name)
{
    vystl::wstring base;
    GetBaseName(name, &base);
    return base;
}

void VehicleTypes::GetBaseName(const vystl::wstring& name, vystl::wstring* base)
{
    const size_t underscore = name.rfind(u'_');
    base->assign(name, 0, underscore == vystl::wstring::npos ? name.size() : underscore);
}

vystl::wstring VehicleTypes::GetColourName(const vystl::wstring& name)
{
    const size_t underscore = name.rfind(u'_');
    return underscore == vystl::wstring::npos ? name : name.substr(underscore + 1);
}

vystl::wstring VehicleTypes::SetVehicleName(const vystl::wstring& name, const vystl::wstring& colour)
{
    return GetBaseName(name) + u"_" + colour;
}

bool VehicleTypes::DoesModelExist(const vystl::wstring& modelName, const vystl::wstring& colour,
                                  vystl::wstring& model)
{
    model = ReplaceLastPart(modelName, colour);
    return true;
}

VehicleType* VehicleTypes::FindColouredVehicle(const vystl::wstring& name)
{
    const vystl::wstring baseName = GetBaseName(name);
    // Without a player in turn (no round started) the vehicle keeps its default colour.
    return FindVehicle(
        baseName + u"_" +
        (mpPlayerColourQuery ? mpPlayerColourQuery(baseName) : PlayerColourList::K_DEFAULT_COLOUR));
}

ImageDictionary::EImage VehicleTypes::GetVehicleImage(const vystl::wstring& name)
{
    const int colour = PlayerColourList::GetColourIndexByName(GetColourName(name));
    const VehicleType* red = FindVehicle(GetBaseName(name) + u"_" + PlayerColourList::K_DEFAULT_COLOUR);
    const int id = red ? red->meVehicleID : 0;
    return static_cast<ImageDictionary::EImage>(ImageDictionary::E_IMAGE_PLAYER_BUGGY +
                                                ColouredVehicleIds::PackColouredVehicleId(id, colour));
}

bool VehicleTypes::IsStartVehicle(const vystl::wstring& name)
{
    for (const vystl::wstring& start : maStartPlayerVehicles)
        if (start == name)
            return true;
    return false;
}

} // namespace ZarvoLib
