/*
 * Owns the stage's manholes and sets them moving when the feature is triggered. SetUpManholes
 * builds one Manhole for each position in the current stage's data, on stage load and again on a
 * retry, and Update and DrawOnGround pass their calls on to them. The list holds raw pointers that
 * this class must delete, which DeleteManholes does for the destructor, the stage unload and each
 * rebuild.
 */
#include "ZarvoLibFeatures/ManholeManager.h"

#include <algorithm>

#include "FeatureMessages.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

namespace {

// The first three manholes clang each with its own lid sound, every later one with the fourth.
constexpr int KI_DISTINCT_LID_SOUNDS = 3;
constexpr int KI_SEED_RANGE = 100;

} // namespace

ManholeManager::~ManholeManager()
{
    DeleteManholes();
}

void ManholeManager::DeleteManholes()
{
    for (Manhole* manhole : maManholes)
        delete manhole;
    maManholes.clear();
}

void ManholeManager::LoadLevel()
{
    LoadStage();
}

void ManholeManager::LoadStage()
{
    Feature::LoadStage();
    SetUpManholes();
}

void ManholeManager::UnloadStage()
{
    Feature::UnloadStage();
    DeleteManholes();
}

void ManholeManager::OnStageTryAgain()
{
    Feature::OnStageTryAgain();
    SetUpManholes();
}

void ManholeManager::SetUpManholes()
{
    // The old manholes go first, so a repeated set-up neither leaks nor doubles them; without a
    // stage the list stays empty.
    DeleteManholes();
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    for (size_t i = 0; i < stage->maManholePositions.size(); ++i) {
        const int index = static_cast<int>(i);
        // The sound constants must follow one another: index 2 gets E_MANHOLE_CLANG_01 + 2, and
        // index 7 gets E_MANHOLE_CLANG_01 + 3.
        const auto sound = static_cast<AudioDictionary::EAudio>(AudioDictionary::E_MANHOLE_CLANG_01 +
                                                                std::min(index, KI_DISTINCT_LID_SOUNDS));
        maManholes.push_back(new Manhole(WorldScreenCamera::PixelsToMetres(stage->maManholePositions[i]),
                                         mRandom.Next(0, KI_SEED_RANGE), sound, i == 0));
    }
}

void ManholeManager::Trigger()
{
    Feature::Trigger();
    for (Manhole* manhole : maManholes) {
        // A random part from 0 up to 1 spreads the starts, so the lids don't move in step.
        const float delay = static_cast<float>(mRandom.NextDouble()) + KF_MIN_START_DELAY;
        manhole->StartAnimatingManhole(std::clamp(delay, 0.0f, KF_MAX_START_DELAY));
    }
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_TOURISTTRAP_MANHOLE, FeatureDefinition::E_GOOD,
        1.0f, StringId::HUDMESSAGE_CRASHMETER_FILLED, StringId::HUDMESSAGE_MANHOLE_MAINLINE,
        StringId::HUDMESSAGE_MANHOLE_BOTTOMLINE));
}

void ManholeManager::Update(StepTime step)
{
    for (Manhole* manhole : maManholes)
        manhole->Update();
    Feature::Update(step);
}

void ManholeManager::DrawOnGround(Camera& /*camera*/)
{
    for (Manhole* manhole : maManholes)
        manhole->Draw();
}

} // namespace ZarvoLib
