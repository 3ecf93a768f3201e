/*
 * Fills one prop type record and reads facts back out of its name, which is the common name
 * followed by the version.
 */
#include "ZarvoLibTypes/PropType.h"

namespace ZarvoLib {

// The full name is built before name is moved from; the other order would lose its text.
void PropType::SetName(vystl::wstring name, vystl::wstring version)
{
    mName = name + version;
    mCommonName = std::move(name);
}

void PropType::SetHealth(int undamaged, int slightDamage, int fullDamage)
{
    miUndamagedHealth = undamaged;
    miSlightDamageHealth = slightDamage;
    miFullDamageHealth = fullDamage;
}

void PropType::SetScore(int slightDamage, int fullDamage, int destroyed)
{
    miSlightDamageScore = slightDamage;
    miFullDamageScore = fullDamage;
    miDestroyedScore = destroyed;
}

void PropType::SetSmashbreaker(float radius, float force)
{
    mfSmashbreakerRadius = radius;
    mfSmashbreakerForce = force;
}

void PropType::SetDestroyedAudio(AudioDictionary::EAudio audio, float volume)
{
    meDestroyedAudio = audio;
    mfDestroyedAudioVolume = volume;
}

void PropType::AddCollisionPoint(int x, int y)
{
    maCollisionPoints.push_back(Vector2(static_cast<float>(x), static_cast<float>(y)));
}

// Insert does not replace: an image that already has a model keeps it until the models are
// cleared.
void PropType::AddModel(EPropImage image, vystl::wstring model, int x, int y)
{
    maPropModels.insert(
        {image, PropImage{std::move(model), Vector2(static_cast<float>(x), static_cast<float>(y))}});
}

// For "lamp_045" with the common name "lamp" this gives "_045". Limiting the cut to the name's
// length keeps substr from throwing.
vystl::wstring PropType::GetVersion() const
{
    // The front is not checked against the common name.
    const size_t cut = mCommonName.size() < mName.size() ? mCommonName.size() : mName.size();
    return mName.substr(cut);
}

// Just these two spellings count, and they must open the name.
bool PropType::getIsBuilding() const
{
    if (mName.size() < 8)
        return false;
    return mName.compare(0, 8, u"building") == 0 || mName.compare(0, 8, u"Building") == 0;
}

} // namespace ZarvoLib
