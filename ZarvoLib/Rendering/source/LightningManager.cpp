/*
 * Owns the lightning strikes and the single thunder sound. Update steps each strike, deletes the
 * finished ones, then counts down to a clap in simulation time. The strikes share miLightHolders,
 * which is handed to each update and goes back to 0 in Clear, where the shared point light is
 * hidden too.
 */
#include "ZarvoLibRendering/LightningManager.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "Lightning.h"
#include "ZarvoLibRendering/PointLights.h"

namespace ZarvoLib {

LightningManager::~LightningManager()
{
    AudioMixer::DestroyInstance(mpThunderAudio);
    for (Lightning* strike : maLightning)
        delete strike;
}

LightningManager& LightningManager::operator=(LightningManager&& other) noexcept
{
    if (this == &other)
        return *this;
    // Freeing this object's own strikes first means the swap leaves other with an empty list, so
    // no strike has two owners.
    Clear();
    maLightning.swap(other.maLightning);
    mpThunderAudio = other.mpThunderAudio;
    other.mpThunderAudio = nullptr;
    mfThunderDelay = other.mfThunderDelay;
    miLightHolders = other.miLightHolders;
    other.miLightHolders = 0;
    miClaps = other.miClaps;
    return *this;
}

void LightningManager::AddLightning(Vector3 position)
{
    maLightning.push_back(new Lightning(position));
}

void LightningManager::Update()
{
    for (size_t i = 0; i < maLightning.size();) {
        maLightning[i]->Update(miLightHolders);
        if (maLightning[i]->getIsFinished()) {
            delete maLightning[i];
            // The next strike slides into slot i, so i moves on only when nothing was erased.
            maLightning.erase(maLightning.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Simulation time: a pending clap waits while the simulation is paused.
    if (mfThunderDelay >= 0.0f) {
        mfThunderDelay -= FrameClock::GetTimestep();
        // Crossing zero fires once: 0.01 less a step of 0.02 gives -0.01, and the outer test skips
        // negative delays from then on.
        if (mfThunderDelay < 0.0f) {
            // Creating into the handle stops and frees a clap still playing.
            AudioMixer::CreateInstance(mpThunderAudio, AudioDictionary::E_LIGHTNING_STRIKE);
            mpThunderAudio->Play();
            ++miClaps;
        }
    }
}

void LightningManager::Draw(Camera& /*camera*/)
{
    for (Lightning* strike : maLightning)
        strike->Draw();
}

void LightningManager::Clear()
{
    PointLights::mLight1.setShow(false);
    miLightHolders = 0;
    for (Lightning* strike : maLightning)
        delete strike;
    maLightning.clear();
    AudioMixer::DestroyInstance(mpThunderAudio);
}

} // namespace ZarvoLib
