/*
 * Keeps a table of lighting presets by key and decides which of them lights the stage. Construct
 * fills the table; a stage load, restart or try-again replaces the stage's entry and copies it
 * into the current lighting at once. Update then walks the table, asks the feature query about the
 * other keys, picks a target and moves a running blend one step. Two flags carry the state between
 * updates: choosing a preset sets both, and the end of the blend clears only mbLerpToNewLight, so
 * the chosen preset stays in force.
 */
#include "ZarvoLibLighting/LightingMixer.h"

#include <cstddef>

#include "VyStdC/Integer.h"
#include "ZarvoLibLighting/ILightingFeatureQuery.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

// Key and file name are separate because they can differ: the key "ice" reads the preset "snow".
struct PresetRow {
    const char16_t* key;
    const char16_t* name;
};

// The feature presets: the key is what a feature's name matches, the name the preset's file.
constexpr PresetRow kFeaturePresets[] = {
    {u"rain", u"rain"},
    {u"ice", u"snow"},
    {u"fog", u"fog"},
    {u"meteor", u"meteor"},
};

// The super features' families: five presets each, key and name ending in 1 to 5.
constexpr PresetRow kSuperFeatureFamilies[] = {
    {u"tornado", u"tornado"},           {u"plane", u"plane"},           {u"UFO", u"ufo"},
    {u"super_meteor", u"super_meteor"}, {u"tidal_wave", u"tidal_wave"}, {u"monster", u"lobster"},
};

constexpr int KI_NUM_VERSIONS = 5;

// Room for a preset's name: the longest key of the table ("super_meteor5") and more.
constexpr size_t KU_NAME_ROOM = 32;

void AppendNumber(vystl::wstring& text, int number)
{
    // The longest 32-bit number takes 11 characters with its sign, so 16 leave room for the
    // terminator.
    char16_t digits[16];
    Vy::StdC::I32toa(number, digits, 10);
    text += digits;
}

} // namespace

int LightingMixer::miConstructs = 0;
bool LightingMixer::mbPlayingLightTransition = false;
bool LightingMixer::mbLerpToNewLight = false;
float LightingMixer::mfLerpElapsed = 0.0f;
int LightingMixer::miSuperFeatureLightingVersion = 0;
vystl::wstring LightingMixer::msStem;
vystl::wstring LightingMixer::msName;

void LightingMixer::Construct()
{
    ++miConstructs;
    for (const PresetRow& row : kFeaturePresets)
        maLightingList.emplace(row.key, LightingDefinition(row.name));
    // Six families of five give 30 entries beside the four features. Version 3 of "monster" is
    // stored under "monster3" with the name "lobster3".
    for (const PresetRow& family : kSuperFeatureFamilies) {
        for (int version = 1; version <= KI_NUM_VERSIONS; ++version) {
            vystl::wstring key = family.key;
            vystl::wstring name = family.name;
            AppendNumber(key, version);
            AppendNumber(name, version);
            maLightingList.emplace(std::move(key), LightingDefinition(std::move(name)));
        }
    }
    mbPlayingLightTransition = false;
    mbLerpToNewLight = false;
}

void LightingMixer::PutStageInForce()
{
    mbLerpToNewLight = false;
    mbPlayingLightTransition = false;
    mfLerpElapsed = 0.0f;
    miSuperFeatureLightingVersion = 0;
    msStem.reserve(KU_NAME_ROOM);
    msName.reserve(KU_NAME_ROOM);
    // The old entry has to go first: emplace keeps an existing one, and the previous location's
    // preset would stay.
    maLightingList.erase(K_CURRENT_STAGE);
    vystl::wstring name = u"location";
    AppendNumber(name, (mpLocationQuery != nullptr ? mpLocationQuery() : 0) + 1);
    // A reference into the table, so Load fills the entry that a later blend back copies. The
    // entry is new, so a file that cannot be opened leaves the default grey.
    LightingDefinition& stage =
        maLightingList.emplace(K_CURRENT_STAGE, LightingDefinition(name)).first->second;
    stage.Load();
    mCurrentLightingDefinition = stage;
}

void LightingMixer::LoadStage()
{
    PutStageInForce();
}

void LightingMixer::UnloadStage()
{
    maLightingList.erase(K_CURRENT_STAGE);
}

void LightingMixer::RestartLevel()
{
    PutStageInForce();
}

void LightingMixer::OnStageTryAgain()
{
    PutStageInForce();
}

void LightingMixer::Update()
{
    bool matched = false;
    for (const auto& [key, definition] : maLightingList) {
        // Without a query nothing matches, so a preset chosen earlier blends back to the stage.
        if (key == K_CURRENT_STAGE || mpFeatureQuery == nullptr)
            continue;
        if (mpFeatureQuery->IsFeatureActive(key)) {
            ShowFeatureLighting(key);
            matched = true;
            continue;
        }
        // Cuts the version digit: "tornado3" asks about "tornado".
        msStem.assign(key, 0, key.size() - 1);
        if (mpFeatureQuery->IsSuperFeaturePlaying(msStem)) {
            // Every key of a family leads to the same preset: the version chooses it.
            msName = msStem;
            // With version 2, "plane1" to "plane5" all build "plane2". The first match starts the
            // blend and the other calls return early. A version above 5 names no entry and changes
            // nothing.
            AppendNumber(msName, miSuperFeatureLightingVersion > 0 ? miSuperFeatureLightingVersion : 1);
            ShowFeatureLighting(msName);
            matched = true;
        }
    }

    if (!matched && mbPlayingLightTransition) {
        mbPlayingLightTransition = false;
        mbLerpToNewLight = true;
        mOriginalLightingDefinition = mCurrentLightingDefinition;
        const auto stage = maLightingList.find(K_CURRENT_STAGE);
        // After UnloadStage there is no stage entry, and the target is the default lighting.
        mNewLightingDefinition = stage != maLightingList.end() ? stage->second : LightingDefinition();
    }

    if (mbLerpToNewLight)
        LerpToNewLight();
}

void LightingMixer::ShowFeatureLighting(const vystl::wstring& name)
{
    if (mbPlayingLightTransition)
        return;
    const auto preset = maLightingList.find(name);
    if (preset == maLightingList.end())
        return;
    mbLerpToNewLight = true;
    mbPlayingLightTransition = true;
    mNewLightingDefinition = preset->second;
    // The start needs its own copy, since each step of the blend overwrites the current lighting.
    mOriginalLightingDefinition = mCurrentLightingDefinition;
}

void LightingMixer::LerpToNewLight()
{
    const float t = mfLerpElapsed;
    const LightingDefinition& from = mOriginalLightingDefinition;
    const LightingDefinition& to = mNewLightingDefinition;
    LightingDefinition& current = mCurrentLightingDefinition;
    // Pointers to members pick the same colour from all three definitions. Spare colour B and the
    // name are not blended; they change with the whole copy at the end.
    ColorHSV LightingDefinition::*const colours[] = {
        &LightingDefinition::mLightColour,  &LightingDefinition::mLight1Colour,
        &LightingDefinition::mLight2Colour, &LightingDefinition::mLight4Colour,
        &LightingDefinition::mSpareColourA, &LightingDefinition::mLight3Colour,
        &LightingDefinition::mAmbientColour};
    for (ColorHSV LightingDefinition::*colour : colours)
        current.*colour = ColorHSV::Lerp(from.*colour, to.*colour, t);
    current.mfLightRotationX = from.mfLightRotationX + (to.mfLightRotationX - from.mfLightRotationX) * t;
    current.mfLightRotationZ = from.mfLightRotationZ + (to.mfLightRotationZ - from.mfLightRotationZ) * t;

    // With a timestep of 0.25 the steps blend at 0, 0.25, 0.5 and 0.75; the fourth brings the
    // elapsed time to 1 and ends the blend.
    if (t < KF_LERP_TIME) {
        mfLerpElapsed = t + FrameClock::GetGameTimestep();
        if (mfLerpElapsed >= KF_LERP_TIME) {
            mbLerpToNewLight = false;
            mfLerpElapsed = 0.0f;
            // Replaces the colours blended above, which passed through 8-bit channels, with the
            // target's exact values.
            mCurrentLightingDefinition = mNewLightingDefinition;
        }
    }
}

// Empties the table too, so Construct has to run again before a preset can be found by name.
void LightingMixer::ResetStatics()
{
    maLightingList.clear();
    maLightingTypeText.clear();
    mCurrentLightingDefinition = LightingDefinition();
    mOriginalLightingDefinition = LightingDefinition();
    mNewLightingDefinition = LightingDefinition();
    mbPlayingLightTransition = false;
    mbLerpToNewLight = false;
    mfLerpElapsed = 0.0f;
    miSuperFeatureLightingVersion = 0;
}

} // namespace ZarvoLib
