/*
 * Owns the escape glows, at most one for each vehicle serial, from the request that creates them
 * until they finish or the list is cleared. Update advances the glows and deletes finished ones,
 * and Draw paints the rest. Both need mpWorld: without it glows still advance but are neither
 * removed nor drawn.
 */
#include "ZarvoLibRendering/EscapeGlowManager.h"

#include <cstddef>

#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "EscapeGlow.h"
#include "ZarvoLibRendering/IEscapeGlowWorld.h"

namespace ZarvoLib {

namespace {

// Glows the list holds without growing: one per traffic vehicle (the pool holds 64).
constexpr size_t KU_RESERVED_GLOWS = 64;

} // namespace

EscapeGlowManager::~EscapeGlowManager()
{
    for (EscapeGlow* glow : maEscapeGlows)
        delete glow;
}

const EscapeGlow* EscapeGlowManager::Find(const ObjectId* id) const
{
    if (id == nullptr)
        return nullptr;
    // Only the serial is compared, so it alone decides whether a vehicle already has a glow.
    for (const EscapeGlow* glow : maEscapeGlows)
        if (glow->getId().miSerial == id->miSerial)
            return glow;
    return nullptr;
}

void EscapeGlowManager::AddEscapeGlow(const ObjectId* id, bool green)
{
    // Asked every traffic update while the vehicle is close to leaving: one glow per vehicle.
    if (id == nullptr || Find(id) != nullptr)
        return;
    maEscapeGlows.push_back(new EscapeGlow(*id, green));
    // The early return above makes this one spoken prompt per glow, not one per request.
    if (!green)
        VoiceOverQueue::AddToQueue(
            new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_PROMPT_ESCAPING_1,
                                                        AudioDictionary::E_VO_PROMPT_ESCAPING_4),
                                 KF_VOICE_OVER_INTERVAL, KI_VOICE_OVER_PRIORITY));
}

Microsoft::Xna::Framework::Vector2 EscapeGlowManager::GetPosition(const ObjectId* id) const
{
    const EscapeGlow* glow = Find(id);
    // Zero stands for no glow, which covers a null id too.
    return glow != nullptr ? glow->getScreenPosition() : Microsoft::Xna::Framework::Vector2::mZero;
}

void EscapeGlowManager::Update()
{
    for (size_t i = 0; i < maEscapeGlows.size();) {
        EscapeGlow* glow = maEscapeGlows[i];
        // Advanced before the test, so a fade that ends in this step is removed in this step.
        glow->Update();
        if (mpWorld != nullptr && glow->getIsFinished(*mpWorld)) {
            delete glow;
            // The next glow slides into slot i, so the index stays: with the second of three
            // removed, the third is looked at next.
            maEscapeGlows.erase(maEscapeGlows.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void EscapeGlowManager::Draw()
{
    if (mpWorld == nullptr)
        return;
    for (EscapeGlow* glow : maEscapeGlows)
        glow->Draw(*mpWorld);
}

void EscapeGlowManager::Clear()
{
    for (EscapeGlow* glow : maEscapeGlows)
        delete glow;
    // The pointers are already deleted, so they must leave the list before anything walks it
    // again.
    maEscapeGlows.clear();
    maEscapeGlows.reserve(KU_RESERVED_GLOWS);
}

} // namespace ZarvoLib
