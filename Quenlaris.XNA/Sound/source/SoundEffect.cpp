/*
 * Turns an asset name into a path and a streaming choice, loads it through a hook and keeps the
 * handle that comes back. That handle then decides what CreateInstance and the destructor do, a
 * negative one meaning there is nothing to play or free. The load hook is called directly, so it
 * must be bound before a sound is made.
 */
#include "XnaSound/SoundEffect.h"

#include "XnaHardware/HardwareInterface.h"
#include "XnaSound/SoundEffectInstance.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

namespace {

constexpr std::u16string_view K_MUSIC_PREFIX = u"../ContentMusic/";

bool Contains(const vystl::wstring& text, std::u16string_view part)
{
    return text.find(part) != vystl::wstring::npos;
}

} // namespace

SoundEffect::SoundEffect(const vystl::wstring& assetName)
{
    bool streamed = false;
    const vystl::wstring path = GetResourcePath(assetName, &streamed);
    miResource = HardwareInterface::SoundLoadFunction(path, streamed);
}

SoundEffect::~SoundEffect()
{
    if (miResource >= 0)
        HardwareInterface::SoundFreeFunction(miResource);
    miResource = -1;
}

SoundEffectInstance* SoundEffect::CreateInstance()
{
    // Handle 0 is a real resource, hence the test for >= 0; the -1 passed on otherwise makes the
    // new instance a disposed one, so the caller still gets an object to delete.
    const int handle =
        miResource >= 0 ? HardwareInterface::CreateSoundEffectInstanceFunction(miResource) : -1;
    return new SoundEffectInstance(handle);
}

vystl::wstring SoundEffect::GetResourcePath(const vystl::wstring& assetName, bool* streamed)
{
    if (assetName.size() >= K_MUSIC_PREFIX.size() &&
        assetName.compare(0, K_MUSIC_PREFIX.size(), K_MUSIC_PREFIX) == 0) {
        // A name with the prefix never reaches the speech test, so only its music folder can make
        // it streamed.
        vystl::wstring path = assetName.substr(K_MUSIC_PREFIX.size());
        *streamed = Contains(path, u"Audio/Music/");
        return path;
    }
    *streamed = IsStreamedVo(assetName);
    return assetName;
}

bool SoundEffect::IsStreamedVo(const vystl::wstring& name)
{
    // These two party lines are short and played at once, so they stay in memory.
    if (Contains(name, u"Audio/VO 2/Exclamations/PARTY_B_ROLL_109") ||
        Contains(name, u"Audio/VO 2/Exclamations/PARTY_B_ROLL_110"))
        return false;
    if (name.size() < 5)
        return false;
    return Contains(name, u"VO 2/");
}

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
