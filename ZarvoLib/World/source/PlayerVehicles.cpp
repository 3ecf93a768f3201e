/*
 * Builds the list of vehicle types a player can drive and handles their names, which end in "_"
 * and a colour. SetPlayerVehicles must run first: it fills the type table and adds a row for each
 * other colour of every red player vehicle. The lookups then swap the last part of a name to get
 * from one colour to another, and the image lookup combines the red row's ID with the colour's
 * index.
 */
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
        // K_KEEP leaves the red value in place. The rating gains below have no such marker and are
        // always added.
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
    // "car_player_red" with "blue" gives "car_player_blue".
    const size_t underscore = name.rfind(u'_');
    if (underscore == vystl::wstring::npos)
        return suffix;
    return name.substr(0, underscore + 1) + suffix;
}

} // namespace

// The player names are collected before the coloured rows are added. The other way round, those
// rows would match "player" too and be coloured again.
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

// Loops over the names and not over maTypes, which grows here. Pointers to rows taken before this
// call may no longer hold afterwards.
void VehicleTypes::CreateColouredTypes()
{
    for (const vystl::wstring& redName : maPlayerVehicles) {
        // A copy: appending rows may move the red one.
        const VehicleType red = *FindVehicle(redName);
        for (const PlayerColor& colour : PlayerColourList::maColours) {
            // The red row is already in the table, so a second one is not made.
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
            // Replaces the whole list copied from the red row by a single set of models in this
            // colour.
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
    const std::u16string_view part = BaseNameOf(name);
    base->assign(part.data(), part.size());
}

// Cuts at the last "_": "car_player_red" gives "car_player", and a name without one comes back
// whole. The result points into name and must not outlive it.
std::u16string_view VehicleTypes::BaseNameOf(std::u16string_view name)
{
    const size_t underscore = name.rfind(u'_');
    return name.substr(0, underscore == std::u16string_view::npos ? name.size() : underscore);
}

// Compares in place without building a string. The length test comes first and makes the index
// into name valid: "car_blue" has 3 + 1 + 4 = 8 characters.
bool VehicleTypes::IsColouredName(std::u16string_view name, std::u16string_view base,
                                  std::u16string_view colour)
{
    return name.size() == base.size() + 1 + colour.size() && name.substr(0, base.size()) == base &&
           name[base.size()] == u'_' && name.substr(base.size() + 1) == colour;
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

// Works in place when coloured is name itself, which is why only the length of the base is kept.
// The colour must not point into that same string, since it is changed before colour is read.
void VehicleTypes::SetVehicleName(const vystl::wstring& name, std::u16string_view colour,
                                  vystl::wstring* coloured)
{
    const std::size_t base = BaseNameOf(name).size();
    if (coloured == &name)
        coloured->resize(base);
    else
        coloured->assign(name, 0, base);
    coloured->push_back(u'_');
    coloured->append(colour.data(), colour.size());
}

// Writes the model name for the colour and returns true for any input; CreateColouredTypes uses
// only the name.
bool VehicleTypes::DoesModelExist(const vystl::wstring& modelName, const vystl::wstring& colour,
                                  vystl::wstring& model)
{
    model = ReplaceLastPart(modelName, colour);
    return true;
}

// Ignores the colour in name and asks mpPlayerColourQuery for the one to use.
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
    const size_t underscore = name.rfind(u'_');
    const std::u16string_view colourName = underscore == vystl::wstring::npos
                                               ? std::u16string_view(name)
                                               : std::u16string_view(name).substr(underscore + 1);
    // A colour that is not in the table gives index 0, red.
    const int colour = PlayerColourList::GetColourIndexByName(colourName);
    // The red row looked up in place; a name no row has goes the way FindVehicle takes it.
    const std::u16string_view base = BaseNameOf(name);
    const VehicleType* red = nullptr;
    for (const VehicleType& type : maTypes)
        if (IsColouredName(type.mName, base, PlayerColourList::K_DEFAULT_COLOUR)) {
            red = &type;
            break;
        }
    if (!red)
        red = FindVehicle(GetBaseName(name) + u"_" + PlayerColourList::K_DEFAULT_COLOUR);
    // Every colour of a vehicle uses the red row's ID, and 0 stands in if there is no such row.
    // The packed number is an offset from the first player image, so the image enumerators must
    // follow the packing order.
    const int id = red ? red->meVehicleID : 0;
    return static_cast<ImageDictionary::EImage>(ImageDictionary::E_IMAGE_PLAYER_BUGGY +
                                                ColouredVehicleIds::PackColouredVehicleId(id, colour));
}

// Compares the full name, colour included, so another colour of a start vehicle does not count.
bool VehicleTypes::IsStartVehicle(const vystl::wstring& name)
{
    for (const vystl::wstring& start : maStartPlayerVehicles)
        if (start == name)
            return true;
    return false;
}

} // namespace ZarvoLib
