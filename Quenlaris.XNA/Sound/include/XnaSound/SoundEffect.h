#pragma once
// A loaded sound resource. The content manager makes one from an asset name (a relative path with
// "/" separators and no extension, such as "Audio/Engine/police_siren"); the sound-load hook turns
// the path into a file under the data root. Speech lines (names holding "VO 2/") and music (names
// under "../ContentMusic/" whose path lies under "Audio/Music/") are streamed from their files;
// every other sound is read whole into memory. Main thread only.

#include "VySTL/string.h"
#include "XnaSystem/TimeSpan.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

class SoundEffectInstance;

class SoundEffect {
public:
    // Loads the sound through the sound-load hook. Nothing fails here: a missing file still gets
    // a resource handle, whose instances never play.
    explicit SoundEffect(const vystl::wstring& assetName);
    // Frees the resource through the sound-free hook.
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // A new instance, stopped, at volume 1, pitch 1 and pan 0; the caller owns it. Without a
    // resource, or when the platform has no free slot, the instance is disposed from the start.
    SoundEffectInstance* CreateInstance();

    // The path the sound-load hook is given for an asset name, and whether the sound is streamed:
    // a name under "../ContentMusic/" loses that prefix and is streamed when its path lies under
    // "Audio/Music/"; any other name is its own path and is streamed when it is a streamed speech
    // line.
    static vystl::wstring GetResourcePath(const vystl::wstring& assetName, bool* streamed);
    // A speech line (the name holds "VO 2/") other than the two party lines held in memory. Names
    // shorter than 5 characters are not. Every test is a case-sensitive search in the name.
    static bool IsStreamedVo(const vystl::wstring& name);

    // Always zero: nothing reads a sound's length.
    const System::TimeSpan& getDuration() const { return mDuration; }
    // -1 for none.
    int getResourceHandle() const { return miResource; }

private:
    System::TimeSpan mDuration;
    vystl::wstring msName;
    int miResource = -1;
};

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
