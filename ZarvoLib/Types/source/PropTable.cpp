// The prop type table: 121 rows of setter calls on the scratch record, each ended by AddProp.
// A column a row does not set keeps the value of the row before it; only the outline and the
// alpha blend start afresh on every row (AddProp clears them), the models on every row but
// gas_pumps_090, and the family name on every row but 40, 59, 70 and 72.
//
// The values here (display names, flags, healths, scores, blasts, sounds, debris, models and
// outlines) are the game's own, except those of the rows that other code relies on exactly
// (building_commercial01, building_sorority_house, money_bag_000, manhole_cover, Lamppost,
// barrel_explosive, gas_pumps_090, tree01). Outlines are in ground pixels (8 to the metre) around
// the placed position and match the footprint of their models; models are written by the data
// builder under these paths. A row's models are named after the row, in its family's folder,
// unless the row names them in full. The rows run family by family, one function each, in table
// order.

#include <cassert>
#include <initializer_list>

#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

namespace {

using S = StringId::EStringId;
using A = AudioDictionary;
using D = EDebrisType::EDebrisType;
using C = EDebrisColourType::EDebrisColourType;

struct Point {
    int x, y;
};

// What a row keeps of the row before beyond the carried columns.
enum class Keep { NOTHING, FAMILY, FAMILY_AND_MODELS };

// The calls of one row on the scratch record, written as one chained statement ending in Add.
class RowWriter {
public:
    RowWriter(PropType& type, bool lowPerformance, void (*add)())
        : mType(type), mbLowPerformance(lowPerformance), mpAdd(add)
    {
    }

    RowWriter& Row(int number, const char16_t* name, const char16_t* version, Keep keep = Keep::NOTHING)
    {
        // The rows run in table order, each ended before the next starts.
        assert(number == miRows + 1 && !mbOpen);
        (void)number;
        mbOpen = true;
        if (keep == Keep::NOTHING)
            mType.SetFamilyName(u"");
        if (keep != Keep::FAMILY_AND_MODELS)
            mType.ClearPropModels();
        mType.SetName(name, version);
        mName = name;
        return *this;
    }
    // The folder of the models named after their rows, for the rows that follow.
    RowWriter& ModelFolder(const char16_t* folder)
    {
        mFolder = folder;
        return *this;
    }
    RowWriter& Display(S name) { return mType.SetDisplayName(name), *this; }
    RowWriter& Family(const char16_t* name) { return mType.SetFamilyName(name), *this; }
    RowWriter& Moveable(bool moveable) { return mType.SetMoveable(moveable), *this; }
    RowWriter& Smashable(bool smashable) { return mType.SetSmashable(smashable), *this; }
    RowWriter& Explosive(bool explosive) { return mType.SetExplosive(explosive), *this; }
    RowWriter& LeavesCollision(bool leaves) { return mType.SetLeavesCollisionWhenDestroyed(leaves), *this; }
    RowWriter& Health(int undamaged, int slight, int full)
    {
        return mType.SetHealth(undamaged, slight, full), *this;
    }
    RowWriter& Score(int slight, int full, int destroyed)
    {
        return mType.SetScore(slight, full, destroyed), *this;
    }
    RowWriter& Score(int destroyed) { return mType.SetScore(destroyed), *this; }
    RowWriter& Smashbreaker(float radius, float force) { return mType.SetSmashbreaker(radius, force), *this; }
    RowWriter& Sound(A::EAudio audio, float volume) { return mType.SetDestroyedAudio(audio, volume), *this; }
    RowWriter& Debris(D type) { return mType.SetDebrisType(type), *this; }
    RowWriter& Tint(C colour) { return mType.SetDebrisColour(colour), *this; }
    // Plants and planters blend their leaves, except on the weakest hardware.
    RowWriter& BlendUnlessLowPerformance() { return mType.SetAlphaBlend(!mbLowPerformance), *this; }

    RowWriter& Normal(const char16_t* model, int x = 0, int y = 0)
    {
        return mType.SetNormalModel(model, x, y), *this;
    }
    // Without a path, each model below is the one named after the row in the model folder; a
    // row whose model is named otherwise, or lies in another folder, names it in full.
    RowWriter& Normal(int x = 0, int y = 0) { return Normal(OwnModel().c_str(), x, y); }
    // The four stages of a prop that burns or crumbles in place: path + "_a" undamaged, "_b"
    // slightly and "_c" fully damaged, "_d" what is left.
    RowWriter& Stages() { return Stages(OwnModel().c_str()); }
    RowWriter& Stages(const char16_t* path)
    {
        const vystl::wstring base = path;
        mType.SetNormalModel(base + u"_a", 0, 0);
        mType.SetSlightDamageModel(base + u"_b", 0, 0);
        mType.SetFullDamageModel(base + u"_c", 0, 0);
        mType.SetBaseModel(base + u"_d", 0, 0);
        return *this;
    }
    // A prop that is knocked over: path undamaged, path + "_smashed" lying down, path +
    // "_destroyed" the stump it leaves.
    RowWriter& Smashes(int x = 0, int y = 0) { return Smashes(OwnModel().c_str(), x, y); }
    RowWriter& Smashes(const char16_t* path, int x = 0, int y = 0)
    {
        const vystl::wstring base = path;
        mType.SetNormalModel(base, x, y);
        mType.SetSmashedModel(base + u"_smashed", x, y);
        mType.SetBaseModel(base + u"_destroyed", x, y);
        return *this;
    }

    RowWriter& Outline(std::initializer_list<Point> points)
    {
        for (const Point& p : points)
            mType.AddCollisionPoint(p.x, p.y);
        return *this;
    }
    // The rectangle of half sizes x and y around the position.
    RowWriter& Box(int x, int y) { return Outline({{-x, -y}, {x, -y}, {x, y}, {-x, y}}); }
    // An octagon of radius r (its flat sides 0.7 r from the centre on the diagonals).
    RowWriter& Round(int r)
    {
        const int d = r * 7 / 10;
        return Outline({{r, 0}, {d, d}, {0, r}, {-d, d}, {-r, 0}, {-d, -d}, {0, -r}, {d, -d}});
    }

    void Add()
    {
        mpAdd();
        mbOpen = false;
        ++miRows;
    }

    int getRowCount() const { return miRows; }

private:
    vystl::wstring OwnModel() const { return mFolder + mName; }

    PropType& mType;
    bool mbLowPerformance;
    void (*mpAdd)();
    int miRows = 0;
    bool mbOpen = false;
    vystl::wstring mFolder;
    vystl::wstring mName;
};

constexpr int K_TABLE_ROWS = 121;

void AddTownBuildings(RowWriter& t)
{
    t.ModelFolder(u"Buildings/Models/");
    // Buildings (one billboard among them): static, they burn and then explode, and their
    // ruins keep colliding.
    t.Row(1, u"building_commercial01", u"_000")
        .Display(S::PROPTYPE_GENERAL_STORE)
        .Family(u"building_commercial01")
        .Moveable(false)
        .Smashable(false)
        .Explosive(true)
        .Debris(D::E_RUBBLE_LARGE)
        .Tint(C::E_WHITE)
        .LeavesCollision(true)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Smashbreaker(0, 7000)
        .Stages(u"Buildings/Models/Building_commercial01")
        .Outline({{-60, -28}, {4, -28}, {4, -44}, {68, -44}, {68, 40}, {-60, 40}})
        .Add();
    t.Row(2, u"building_commercial02", u"_000").Display(S::PROPTYPE_CORNER_STORE).Stages().Box(82, 48).Add();
    t.Row(3, u"building_commercial03", u"_000")
        .Display(S::PROPTYPE_OFFICE)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(64, 64)
        .Add();
    t.Row(4, u"building_commercial04", u"_000").Display(S::PROPTYPE_MALL).Stages().Box(120, 72).Add();
    t.Row(5, u"building_commercial05", u"_000")
        .Display(S::PROPTYPE_LOCAL_MART)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(72, 48)
        .Add();
    t.Row(6, u"building_tackle_shop", u"_000")
        .Display(S::PROPTYPE_TACKLE_SHOP)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Stages()
        .Box(40, 32)
        .Add();
    t.Row(7, u"building_residential01", u"_000").Display(S::PROPTYPE_SMALL_HOUSE).Stages().Box(48, 40).Add();
    t.Row(8, u"building_residential02", u"_000")
        .Display(S::PROPTYPE_LARGE_HOUSE)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(64, 48)
        .Add();
    t.Row(9, u"building_residential03", u"_000")
        .Display(S::PROPTYPE_APARTMENT_BLOCK)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(72, 56)
        .Add();
    t.Row(10, u"building_residential04", u"_000")
        .Display(S::PROPTYPE_MANSION)
        .Stages()
        .Outline({{-88, -56}, {88, -56}, {88, 24}, {24, 24}, {24, 56}, {-24, 56}, {-24, 24}, {-88, 24}})
        .Add();
    t.Row(11, u"building_bowling_alley", u"_000")
        .Display(S::PROPTYPE_BOWLING_ALLEY)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(104, 56)
        .Add();
    t.Row(12, u"building_hotel", u"_000")
        .Display(S::PROPTYPE_HOTEL)
        .Family(u"building_hotel")
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(64, 48)
        .Add();
    t.Row(13, u"building_gas_station", u"_000")
        .Display(S::PROPTYPE_GAS_STATION)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Smashbreaker(25, 11000)
        .Stages()
        .Box(72, 40)
        .Add();
    t.Row(14, u"building_lifeguard_hut", u"_000")
        .Display(S::PROPTYPE_LIFEGUARD_HUT)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Smashbreaker(0, 7000)
        .Stages()
        .Box(20, 20)
        .Add();
    t.Row(15, u"Building_aircraft_hangar01", u"_000")
        .Display(S::PROPTYPE_SMALL_HANGAR)
        .Family(u"Building_aircraft_hangar")
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(96, 80)
        .Add();
    t.Row(16, u"Building_aircraft_hangar02", u"_000")
        .Display(S::PROPTYPE_BARRACKS)
        .Family(u"Building_aircraft_hangar")
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(80, 40)
        .Add();
    t.Row(17, u"Building_aircraft_hangar03", u"_000")
        .Display(S::PROPTYPE_LARGE_HANGAR)
        .Family(u"Building_aircraft_hangar")
        .Health(1, 4, 4)
        .Score(40000, 400000, 4000000)
        .Stages()
        .Box(144, 104)
        .Add();
    t.Row(18, u"building_residential04_motel", u"_000")
        .Display(S::PROPTYPE_MOTEL)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(112, 32)
        .Add();
    t.Row(19, u"Building_airtraffic_controltower", u"_000")
        .Display(S::PROPTYPE_CONTROL_TOWER)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(32, 32)
        .Add();
    t.Row(20, u"Building_airport_terminal", u"_000")
        .Display(S::PROPTYPE_AIRPORT_TERMINAL)
        .Health(1, 4, 4)
        .Score(40000, 400000, 4000000)
        .Stages()
        .Box(160, 64)
        .Add();
}

void AddAircraftAndOutbuildings(RowWriter& t)
{
    t.ModelFolder(u"Buildings/Models/");
    // Aircraft parked nose towards -y: fuselage, wings and tailplane.
    t.Row(21, u"building_airplane", u"_000")
        .Display(S::PROPTYPE_AIRPLANE)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Outline({{-14, -96}, {14, -96}, {14, -16}, {96, -16}, {96, 16},   {14, 16},  {14, 76},
                  {40, 76},   {40, 92},  {14, 92},  {14, 96},  {-14, 96},  {-14, 92}, {-40, 92},
                  {-40, 76},  {-14, 76}, {-14, 16}, {-96, 16}, {-96, -16}, {-14, -16}})
        .Add();
    t.Row(22, u"building_airplane_02", u"_000")
        .Display(S::PROPTYPE_MILITARY_AIRPLANE)
        .Stages()
        .Outline({{0, -80}, {56, 48}, {16, 56}, {16, 64}, {-16, 64}, {-16, 56}, {-56, 48}})
        .Add();
    t.Row(23, u"building_airplane_junkyard", u"_000")
        .Display(S::PROPTYPE_WRECKED_AIRPLANE)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Outline({{-14, -96},
                  {14, -96},
                  {14, -20},
                  {80, -12},
                  {76, 16},
                  {14, 20},
                  {14, 60},
                  {-14, 60},
                  {-14, 14},
                  {-40, 10},
                  {-40, -14},
                  {-14, -18}})
        .Add();
    t.Row(24, u"building_helicopter", u"_000")
        .Display(S::PROPTYPE_HELICOPTER)
        .Stages()
        .Outline({{-12, -40}, {12, -40}, {12, 16}, {4, 24}, {4, 56}, {-4, 56}, {-4, 24}, {-12, 16}})
        .Add();
    t.Row(25, u"building_helicopter_02", u"_000")
        .Display(S::PROPTYPE_ATTACK_HELICOPTER)
        .Stages()
        .Outline({{-12, -40},
                  {12, -40},
                  {12, -8},
                  {28, -8},
                  {28, 4},
                  {12, 4},
                  {12, 16},
                  {4, 16},
                  {4, 56},
                  {-4, 56},
                  {-4, 16},
                  {-12, 16},
                  {-12, 4},
                  {-28, 4},
                  {-28, -8},
                  {-12, -8}})
        .Add();
    t.Row(26, u"building_helicopter_junkyard", u"_000")
        .Display(S::PROPTYPE_WRECKED_HELICOPTER)
        .Stages()
        .Box(12, 40)
        .Add();
    t.Row(27, u"building_civic01", u"_000")
        .Display(S::PROPTYPE_TOWN_HALL)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(96, 64)
        .Add();
    t.Row(28, u"building_civic02", u"_000")
        .Display(S::PROPTYPE_STATE_BUILDING)
        .Health(1, 4, 4)
        .Score(40000, 400000, 4000000)
        .Stages()
        .Box(112, 72)
        .Add();
    t.Row(29, u"building_shed01", u"_000")
        .Display(S::PROPTYPE_SHED)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Stages()
        .Box(24, 20)
        .Add();
    t.Row(30, u"building_warehouse01", u"_000")
        .Display(S::PROPTYPE_WAREHOUSE)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(112, 80)
        .Add();
    t.Row(31, u"building_barn", u"_000")
        .Display(S::PROPTYPE_BARN)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Box(64, 48)
        .Add();
    t.Row(32, u"building_silo", u"_000").Display(S::PROPTYPE_SILO).Stages().Round(40).Add();
}

void AddLandmarkBuildings(RowWriter& t)
{
    t.ModelFolder(u"Buildings/Models/");
    // A billboard does not burn: it is bent and torn, and its posts stay.
    t.Row(33, u"billboard01", u"_000")
        .Display(S::PROPTYPE_BILLBOARD)
        .Explosive(false)
        .Health(0, 1, 1)
        .Score(1000, 5000, 10000)
        .Stages(u"Props/Models/billboard01")
        .Box(48, 3)
        .Add();
    t.Row(34, u"building_boat01", u"_000")
        .Display(S::PROPTYPE_MOTOR_BOAT)
        .Explosive(true)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Outline({{0, -64}, {20, -40}, {20, 48}, {-20, 48}, {-20, -40}})
        .Add();
    t.Row(35, u"building_boat02", u"_000")
        .Display(S::PROPTYPE_SAIL_BOAT)
        .Stages()
        .Outline({{0, -72}, {18, -44}, {18, 56}, {-18, 56}, {-18, -44}})
        .Add();
    t.Row(36, u"building_satellite_dish", u"_000")
        .Display(S::PROPTYPE_SATELLITE_DISH)
        .Stages()
        .Box(40, 40)
        .Add();
    t.Row(37, u"building_observatory", u"_000")
        .Display(S::PROPTYPE_OBSERVATORY)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Round(64)
        .Add();
    t.Row(38, u"building_trailer01", u"_000")
        .Display(S::PROPTYPE_TRAILER_HOME)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Stages()
        .Box(48, 20)
        .Add();
    t.Row(39, u"building_fraternity_house", u"_000")
        .Display(S::PROPTYPE_FRATERNITY_HOUSE)
        .Family(u"building_fraternity_house")
        .Health(1, 4, 4)
        .Score(40000, 400000, 4000000)
        .Stages()
        .Box(80, 56)
        .Add();
    // Everything else of the fraternity house.
    t.Row(40, u"building_sorority_house", u"_000", Keep::FAMILY)
        .Family(u"building_fraternity_house")
        .Stages()
        .Box(80, 48)
        .Add();
    t.Row(41, u"building_uni_library", u"_000")
        .Display(S::PROPTYPE_UNIVERSITY_LIBRARY)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(96, 64)
        .Add();
    t.Row(42, u"building_university_03", u"_000")
        .Display(S::PROPTYPE_UNIVERSITY_BUILDING)
        .Stages()
        .Box(104, 56)
        .Add();
    t.Row(43, u"Building_statue_01", u"_000")
        .Display(S::PROPTYPE_STATUE)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Stages()
        .Box(16, 16)
        .Add();
    t.Row(44, u"building_university_02", u"_000")
        .Display(S::PROPTYPE_LIBRARY)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(96, 72)
        .Add();
    t.Row(45, u"building_lighthouse", u"_000")
        .Display(S::PROPTYPE_LIGHTHOUSE)
        .Health(1, 2, 2)
        .Score(12000, 120000, 1200000)
        .Stages()
        .Round(24)
        .Add();
    t.Row(46, u"building_boathouse", u"_000").Display(S::PROPTYPE_BOATHOUSE).Stages().Box(48, 40).Add();
    t.Row(47, u"building_boathouse_02", u"_000")
        .Display(S::PROPTYPE_FANCY_BOATHOUSE)
        .Health(1, 3, 3)
        .Score(25000, 250000, 2500000)
        .Stages()
        .Box(64, 48)
        .Add();
    t.Row(48, u"building_bandstand", u"_000")
        .Display(S::PROPTYPE_BANDSTAND)
        .Health(1, 1, 1)
        .Score(5000, 50000, 500000)
        .Stages()
        .Round(40)
        .Add();
}

void AddMoneyBagAndManholeCover(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // The two names without a heading suffix.
    t.Row(49, u"money_bag_000", u"")
        .Display(S::PROPTYPE_MONEYBAG)
        .Moveable(true)
        .Smashable(true)
        .Explosive(false)
        .LeavesCollision(false)
        .Debris(D::E_DOLLAR_BILLS)
        .Health(0, 0, 1)
        .Score(0)
        .Normal(u"Props/Models/Moneybag_large", 32, 40)
        .Outline({{-9, -5}, {0, -10}, {9, -5}, {9, 5}, {0, 10}, {-9, 5}})
        .Add();
    t.Row(50, u"manhole_cover", u"")
        .Display(S::PROPTYPE_MANHOLE_COVER)
        .Moveable(false)
        .Smashable(false)
        .LeavesCollision(true)
        .Debris(D::E_RUBBLE_SMALL)
        .Outline({{1, 1}, {17, 1}, {17, 17}, {1, 17}})
        .Add();
}

void AddStreetFurniture(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // Street furniture: most are knocked over in one hit.
    t.Row(51, u"Lamppost", u"_000")
        .Display(S::PROPTYPE_LAMPPOST)
        .Moveable(true)
        .Smashable(true)
        .Explosive(false)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(1000)
        .Smashes(u"Props/Models/lamppost_street", 66, 99)
        .Sound(A::E_AUDIO_METAL_POLE_IMPACT, 0.3f)
        .Box(4, 4)
        .Add();
    t.Row(52, u"Lamppost_fancy", u"_000")
        .Display(S::PROPTYPE_FANCY_LAMPPOST)
        .Score(1500)
        .Smashes(u"Props/Models/lamppost_fancy", 66, 99)
        .Box(4, 4)
        .Add();
    t.Row(53, u"speed_limit_sign", u"_000")
        .Display(S::PROPTYPE_SPEEDLIMIT_SIGN)
        .Score(500)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_SIGN_01, 0.3f)
        .Box(3, 2)
        .Add();
    t.Row(54, u"stop_sign", u"_000")
        .Display(S::PROPTYPE_STOP_SIGN)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_SIGN_02, 0.3f)
        .Box(3, 2)
        .Add();
    t.Row(55, u"barrel_explosive", u"_000")
        .Display(S::PROPTYPE_GAS_BARREL)
        .Moveable(false)
        .Smashable(true)
        .Explosive(true)
        .LeavesCollision(false)
        .Smashbreaker(15, 8000)
        .Health(0, 1, 0)
        .Score(500)
        .Normal(24, 28)
        .Sound(A::E_AUDIO_PROP_METAL_CONTAINER, 0.3f)
        .Box(8, 5)
        .Add();
    t.Row(56, u"barrel", u"_000")
        .Display(S::PROPTYPE_BARREL)
        .Moveable(true)
        .Explosive(false)
        .Score(200)
        .Smashes(24, 28)
        .Box(5, 5)
        .Add();
    t.Row(57, u"phonebooth", u"_000")
        .Display(S::PROPTYPE_PHONE_BOOTH)
        .Moveable(false)
        .Health(0, 0, 1)
        .Score(1000)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_GLASS_SMASH, 0.4f)
        .Box(6, 6)
        .Add();
    t.Row(58, u"gas_pumps", u"_000")
        .Display(S::PROPTYPE_GAS_PUMPS)
        .Explosive(true)
        .Smashbreaker(15, 8000)
        .Health(0, 1, 1)
        .Score(500, 1000, 5000)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_GLASS_SMASH_02, 0.5f)
        .Box(32, 8)
        .Add();
    // Everything of gas_pumps_000; the rotation pass turns that outline in place of this one.
    t.Row(59, u"gas_pumps", u"_090", Keep::FAMILY_AND_MODELS).Box(6, 30).Add();
    t.Row(60, u"haybale", u"_000")
        .Display(S::PROPTYPE_HAYBALE)
        .Moveable(true)
        .Explosive(false)
        .Health(0, 0, 1)
        .Score(500)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH_02, 0.5f)
        .Box(6, 8)
        .Add();
    t.Row(61, u"mailbox", u"_000")
        .Display(S::PROPTYPE_MAILBOX)
        .Moveable(false)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_SIGN_01, 0.3f)
        .Box(3, 3)
        .Add();
    t.Row(62, u"hot_dog_stand", u"_000")
        .Display(S::PROPTYPE_HOTDOG_STAND)
        .Score(1500)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH, 0.4f)
        .Box(12, 6)
        .Add();
    t.Row(63, u"cafe_table", u"_000")
        .Display(S::PROPTYPE_CAFE_TABLE)
        .Moveable(true)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH_02, 0.4f)
        .Round(8)
        .Add();
    t.Row(64, u"newspaper_dispensers", u"_000")
        .Display(S::PROPTYPE_NEWSPAPER_DISPENSERS)
        .Score(500)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_SIGN_01, 0.3f)
        .Box(8, 3)
        .Add();
    t.Row(65, u"vending_machine", u"_000")
        .Display(S::PROPTYPE_VENDING_MACHINE)
        .Moveable(false)
        .Score(1000)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_GLASS_SMASH, 0.5f)
        .Box(5, 4)
        .Add();
    t.Row(66, u"trash_can", u"_000")
        .Display(S::PROPTYPE_TRASHCAN)
        .Moveable(true)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_CONTAINER, 0.3f)
        .Round(4)
        .Add();
    t.Row(67, u"park_bench", u"_000")
        .Display(S::PROPTYPE_PARK_BENCH)
        .Score(500)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH, 0.4f)
        .Box(10, 3)
        .Add();
    t.Row(68, u"boxes", u"_000")
        .Display(S::PROPTYPE_BOXES)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_CARDBOARD_BOX, 0.5f)
        .Box(6, 6)
        .Add();
}

void AddWallsAndPlanters(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // Walls and planters: static, knocked down in one hit.
    t.Row(69, u"wall_brick", u"_000")
        .Display(S::PROPTYPE_LONG_BRICK_WALL)
        .Moveable(false)
        .Score(1000)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH, 0.5f)
        .Box(32, 3)
        .Add();
    t.Row(70, u"wall_brick_grey", u"_000", Keep::FAMILY).Smashes().Box(32, 3).Add();
    t.Row(71, u"wall_brick_short", u"_000")
        .Display(S::PROPTYPE_SHORT_BRICK_WALL)
        .Score(500)
        .Smashes()
        .Box(16, 3)
        .Add();
    t.Row(72, u"wall_brick_short_grey", u"_000", Keep::FAMILY).Smashes().Box(16, 3).Add();
    t.Row(73, u"brick_planter_long", u"_000")
        .Display(S::PROPTYPE_LONG_BRICK_PLANTER)
        .Score(1000)
        .Smashes()
        .Box(24, 6)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(74, u"brick_planter_short", u"_000")
        .Display(S::PROPTYPE_SHORT_BRICK_PLANTER)
        .Score(500)
        .Smashes()
        .Box(8, 6)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(75, u"brick_planter_2_long", u"_000")
        .Display(S::PROPTYPE_LONG_BRICK_PLANTER)
        .Score(1000)
        .Smashes()
        .Box(24, 6)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(76, u"brick_planter_2_short", u"_000")
        .Display(S::PROPTYPE_SHORT_BRICK_PLANTER)
        .Score(500)
        .Smashes()
        .Box(8, 6)
        .BlendUnlessLowPerformance()
        .Add();
}

void AddFences(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // Fences, a quarter of a metre thick.
    t.Row(77, u"picket_fence", u"_000")
        .Display(S::PROPTYPE_PICKET_FENCE)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH_02, 0.4f)
        .Box(16, 1)
        .Add();
    t.Row(78, u"picket_fence_long", u"_000").Score(500).Smashes().Box(32, 1).Add();
    t.Row(79, u"metal_fence", u"_000")
        .Display(S::PROPTYPE_METAL_FENCE)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_MESH_FENCE, 0.4f)
        .Box(16, 1)
        .Add();
    t.Row(80, u"metal_fence_long", u"_000").Score(500).Smashes().Box(32, 1).Add();
    t.Row(81, u"wooden_fence", u"_000")
        .Display(S::PROPTYPE_WOODEN_FENCE)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH, 0.4f)
        .Box(16, 1)
        .Add();
    t.Row(82, u"Wooden_fence_long", u"_000")
        .Score(500)
        .Smashes(u"Props/Models/wooden_fence_long")
        .Box(32, 1)
        .Add();
    t.Row(83, u"chain_link_fence", u"_000")
        .Display(S::PROPTYPE_CHAINLINK_FENCE)
        .Score(300)
        .Smashes()
        .Sound(A::E_AUDIO_PROP_METAL_MESH_FENCE, 0.4f)
        .Box(16, 1)
        .Add();
    t.Row(84, u"Chain_link_fence_long", u"_000")
        .Score(500)
        .Smashes(u"Props/Models/chain_link_fence_long")
        .Box(32, 1)
        .Add();
}

void AddPlants(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // Plants and a bus stop. Trees take three hits and keep their stumps; bushes are flattened.
    t.Row(85, u"tree01", u"_000")
        .Display(S::PROPTYPE_TREE)
        .Moveable(false)
        .Smashable(false)
        .Explosive(false)
        .LeavesCollision(true)
        .Sound(A::E_AUDIO_PROP_FOLIAGE, 1.0f)
        .Health(1, 1, 1)
        .Score(500, 0, 0)
        .Stages(u"Props/Models/Tree01")
        .Outline({{-9, -8}, {9, -8}, {9, 8}, {-9, 8}})
        .Tint(C::E_GREEN)
        .Debris(D::E_TREE)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(86, u"tree02", u"_000").Stages(u"Props/Models/Tree02").Box(8, 8).BlendUnlessLowPerformance().Add();
    t.Row(87, u"tree03", u"_000")
        .Stages(u"Props/Models/Tree03")
        .Box(10, 10)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(88, u"Tree04", u"_000").Stages().Box(8, 8).BlendUnlessLowPerformance().Add();
    t.Row(89, u"Tree05", u"_000").Stages().Box(8, 8).BlendUnlessLowPerformance().Add();
    t.Row(90, u"bush", u"_000")
        .Display(S::PROPTYPE_BUSH)
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(200)
        .Smashes()
        .Box(8, 6)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(91, u"bush_brown", u"_000").Tint(C::E_BROWN).Smashes().Box(8, 6).BlendUnlessLowPerformance().Add();
    t.Row(92, u"bush_yellow", u"_000").Tint(C::E_OCHRE).Smashes().Box(8, 6).BlendUnlessLowPerformance().Add();
    t.Row(93, u"bush_blue", u"_000").Tint(C::E_OLIVE).Smashes().Box(8, 6).BlendUnlessLowPerformance().Add();
    t.Row(94, u"bus_stop", u"_000")
        .Display(S::PROPTYPE_BUS_STOP)
        .Health(0, 1, 1)
        .Score(500, 1000, 2000)
        .Sound(A::E_AUDIO_PROP_METAL_GLASS_SMASH, 0.5f)
        .Debris(D::E_RUBBLE_SMALL)
        .Tint(C::E_WHITE)
        .Smashes()
        .Box(16, 5)
        .Add();
    t.Row(95, u"fern", u"_000")
        .Display(S::PROPTYPE_FERN)
        .Health(0, 0, 1)
        .Score(100)
        .Sound(A::E_AUDIO_PROP_FOLIAGE, 0.6f)
        .Debris(D::E_TREE)
        .Tint(C::E_GREEN)
        .Smashes()
        .Box(4, 4)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(96, u"fir_tree", u"_000")
        .Display(S::PROPTYPE_FIR_TREE)
        .Smashable(false)
        .LeavesCollision(true)
        .Health(1, 1, 1)
        .Score(500, 0, 0)
        .Stages()
        .Box(8, 8)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(97, u"palm_tree", u"_000")
        .Display(S::PROPTYPE_PALM_TREE)
        .Stages()
        .Box(6, 6)
        .BlendUnlessLowPerformance()
        .Add();
    t.Row(98, u"shrub", u"_000")
        .Display(S::PROPTYPE_SHRUB)
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(200)
        .Smashes()
        .Box(6, 6)
        .BlendUnlessLowPerformance()
        .Add();
}

void AddOtherProps(RowWriter& t)
{
    t.ModelFolder(u"Props/Models/");
    // Other props.
    t.Row(99, u"Windmill", u"_000")
        .Display(S::PROPTYPE_WINDMILL)
        .Smashable(false)
        .LeavesCollision(true)
        .Health(1, 1, 1)
        .Score(2000, 5000, 20000)
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH, 1.0f)
        .Debris(D::E_RUBBLE_LARGE)
        .Tint(C::E_BROWN)
        .Stages()
        .Box(16, 16)
        .Add();
    t.Row(100, u"Antenna", u"_000")
        .Display(S::PROPTYPE_ANTENNA_ARRAY)
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 1, 1)
        .Score(1000, 2000, 5000)
        .Sound(A::E_AUDIO_METAL_POLE_IMPACT, 0.5f)
        .Debris(D::E_RUBBLE_SMALL)
        .Tint(C::E_WHITE)
        .Smashes()
        .Box(8, 8)
        .Add();
    t.Row(101, u"boulder_01", u"_000")
        .Display(S::PROPTYPE_BOULDER)
        .Smashable(false)
        .LeavesCollision(true)
        .Health(2, 2, 2)
        .Score(100, 200, 1000)
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH_02, 0.3f)
        .Debris(D::E_RUBBLE_LARGE)
        .Stages()
        .Round(12)
        .Add();
    t.Row(102, u"boulder_02", u"_000").Display(S::PROPTYPE_BOULDER_PILE).Stages().Box(16, 9).Add();
    t.Row(103, u"traffic_cone", u"_000")
        .Display(S::PROPTYPE_TRAFFIC_CONE)
        .Moveable(true)
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(100)
        .Sound(A::E_AUDIO_PROP_CONE, 0.5f)
        .Debris(D::E_RUBBLE_SMALL)
        .Tint(C::E_OCHRE)
        .Smashes()
        .Box(2, 2)
        .Add();
    t.Row(104, u"sawhorse", u"_000")
        .Display(S::PROPTYPE_SAWHORSE)
        .Score(200)
        .Sound(A::E_AUDIO_PROP_WOOD_SMASH_02, 0.5f)
        .Tint(C::E_BROWN)
        .Smashes()
        .Box(8, 2)
        .Add();
    t.Row(105, u"cactus1", u"_000")
        .Display(S::PROPTYPE_CACTUS)
        .Moveable(false)
        .Score(300)
        .Sound(A::E_AUDIO_PROP_FOLIAGE, 0.6f)
        .Debris(D::E_TREE)
        .Tint(C::E_OLIVE)
        .Smashes()
        .Box(4, 4)
        .Add();
    t.Row(106, u"cactus2", u"_000")
        .Display(S::PROPTYPE_FLOWERING_CACTUS)
        .Sound(A::E_AUDIO_PROP_FOLIAGE, 0.6f)
        .Smashes()
        .Box(5, 5)
        .Add();
    // From here on no row sets the destroyed sound: the goals, umbrella, buoy, billboards and
    // shop signs keep the cacti's.
    t.Row(107, u"Football_Goals", u"_000")
        .Display(S::PROPTYPE_FOOTBALL_GOALS)
        .Health(0, 1, 1)
        .Score(500, 1000, 2000)
        .Debris(D::E_RUBBLE_SMALL)
        .Tint(C::E_WHITE)
        .Smashes()
        .Box(30, 3)
        .Add();
    t.Row(108, u"Beach_Umbrella", u"_000")
        .Display(S::PROPTYPE_BEACH_UMBRELLA)
        .Moveable(true)
        .Health(0, 0, 1)
        .Score(300)
        .Smashes()
        .Box(3, 3)
        .Add();
    t.Row(109, u"billboard02", u"_000")
        .Display(S::PROPTYPE_BILLBOARD)
        .Moveable(false)
        .Smashable(false)
        .LeavesCollision(true)
        .Health(0, 1, 1)
        .Score(1000, 5000, 10000)
        .Stages()
        .Box(40, 3)
        .Add();
    t.Row(110, u"Buoy", u"_000")
        .Display(S::PROPTYPE_BUOY)
        .Moveable(true)
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(500)
        .Smashes()
        .Box(4, 4)
        .Add();
    t.Row(111, u"billboard03", u"_000")
        .Display(S::PROPTYPE_BILLBOARD)
        .Moveable(false)
        .Smashable(false)
        .LeavesCollision(true)
        .Health(0, 1, 1)
        .Score(1000, 5000, 10000)
        .Stages()
        .Box(48, 3)
        .Add();

    // Shop signs on a pole, knocked over in one hit; they keep the billboards' display name.
    t.Row(112, u"Sign_AutoRepair", u"_000")
        .Smashable(true)
        .LeavesCollision(false)
        .Health(0, 0, 1)
        .Score(1000)
        .Smashes()
        .Box(8, 2)
        .Add();
    t.Row(113, u"Sign_Cafe", u"_000").Smashes().Box(8, 2).Add();
    t.Row(114, u"Sign_Gas", u"_000").Smashes().Box(8, 2).Add();
    t.Row(115, u"Sign_Parking", u"_000").Smashes().Box(8, 2).Add();
    t.Row(116, u"Sign_Grill", u"_000").Smashes().Box(8, 2).Add();
    t.Row(117, u"Sign_Mall", u"_000").Smashes().Box(8, 2).Add();
    t.Row(118, u"Sign_Cafe02", u"_000").Smashes().Box(8, 2).Add();
    t.Row(119, u"Sign_Bowling", u"_000").Smashes().Box(8, 2).Add();
    t.Row(120, u"Sign_CarWash", u"_000").Smashes().Box(8, 2).Add();
    t.Row(121, u"Sign_Motel", u"_000").Smashes().Box(8, 2).Add();
}

} // namespace

void PropTypes::SetTypes()
{
    RowWriter t(mType, HostScreen::IsLowPerformanceHardware(), &AddProp);
    AddTownBuildings(t);
    AddAircraftAndOutbuildings(t);
    AddLandmarkBuildings(t);
    AddMoneyBagAndManholeCover(t);
    AddStreetFurniture(t);
    AddWallsAndPlanters(t);
    AddFences(t);
    AddPlants(t);
    AddOtherProps(t);

    assert(t.getRowCount() == K_TABLE_ROWS);
    (void)K_TABLE_ROWS;
}

} // namespace ZarvoLib
