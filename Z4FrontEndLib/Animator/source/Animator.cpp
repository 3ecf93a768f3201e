/*
 * Keeps timelines in one vector and turns each handle into an index, with Find as the common check
 * that gives null for a handle that names nothing. Writes widen every value kind to four floats on
 * the way into a timeline, and the typed reads narrow the sampled value again. Update moves all
 * clocks, and the key events compare the clock before and after its last move, so they should be
 * read after one Update and before the next.
 */
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

namespace {

// A colour channel kept as a float 0..255: below 0 (or NaN) gives 0, above 255 gives 255,
// anything else is truncated toward zero.
unsigned char ToChannel(float value)
{
    // Written as a negation because every comparison with NaN is false; this way NaN ends here and
    // never reaches the cast.
    if (!(value > 0.0f))
        return 0;
    // Converting a float beyond the range of unsigned char is undefined, so larger values must
    // stop here. 254.9 passes and becomes 254.
    if (value > 255.0f)
        return 255;
    return static_cast<unsigned char>(value);
}

} // namespace

// The pointer leads into the vector's storage, so use it at once and do not keep it across a call
// that adds or clears timelines.
Timeline* Animator::Find(int handle)
{
    return Exists(handle) ? &maTimelines[static_cast<std::size_t>(handle)] : nullptr;
}

const Timeline* Animator::Find(int handle) const
{
    return Exists(handle) ? &maTimelines[static_cast<std::size_t>(handle)] : nullptr;
}

bool Animator::Exists(int handle) const
{
    // With three timelines, handles 0 to 2 pass, while 3 and -1 fail.
    return handle >= 0 && static_cast<std::size_t>(handle) < maTimelines.size();
}

void Animator::CreateTimeline(int& handle)
{
    maTimelines.emplace_back();
    handle = static_cast<int>(maTimelines.size() - 1);
}

void Animator::CreateOrClearTimeline(int& handle)
{
    // The handle is read before it is written, so it must hold a value on entry. Start it at -1: a
    // 0 would clear the first timeline if one exists.
    if (Timeline* timeline = Find(handle))
        timeline->ClearKeyframes();
    else
        CreateTimeline(handle);
}

void Animator::ClearKeyframesSafe(int handle)
{
    if (Timeline* timeline = Find(handle))
        timeline->ClearKeyframes();
}

void Animator::ReleaseKeyframesSafe(int handle)
{
    if (Timeline* timeline = Find(handle))
        timeline->ReleaseKeyframes();
}

void Animator::ClearAllTimelines()
{
    // Numbering restarts, so a handle kept from before may later name a different timeline.
    maTimelines.clear();
}

void Animator::AddValueKey(int handle, float time, const Timeline::Vector4& value, std::string_view name)
{
    if (Timeline* timeline = Find(handle))
        timeline->AddKey(time, value, name);
}

void Animator::AddKey(int handle, float time, float value)
{
    // The empty name makes this a plain key.
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f, 0.0f, 0.0f), {});
}

void Animator::AddKey(int handle, float time, float value, std::string_view name)
{
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f, 0.0f, 0.0f), name);
}

void Animator::AddKey(int handle, float time, Vector2 value)
{
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f, 0.0f), {});
}

void Animator::AddKey(int handle, float time, Vector2 value, std::string_view name)
{
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f, 0.0f), name);
}

void Animator::AddKey(int handle, float time, Vector3 value)
{
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f), {});
}

void Animator::AddKey(int handle, float time, Vector3 value, std::string_view name)
{
    AddValueKey(handle, time, Timeline::Vector4(value, 0.0f), name);
}

void Animator::AddKey(int handle, float time, const Vector3* value)
{
    if (value != nullptr)
        AddKey(handle, time, *value);
}

void Animator::AddKey(int handle, float time, Color value)
{
    // Channels are stored unscaled, so 200 is kept as 200.0 and ToChannel gives 200 back.
    AddValueKey(handle, time, Timeline::Vector4(value.R, value.G, value.B, value.A), {});
}

void Animator::Play(int handle)
{
    if (Timeline* timeline = Find(handle))
        timeline->Play();
}

void Animator::Pause(int handle)
{
    if (Timeline* timeline = Find(handle))
        timeline->Pause();
}

void Animator::Stop(int handle)
{
    Reset(handle);
}

void Animator::Reset(int handle)
{
    if (Timeline* timeline = Find(handle))
        timeline->Reset();
}

void Animator::PlayAll()
{
    for (Timeline& timeline : maTimelines)
        timeline.Play();
}

void Animator::ResetAll()
{
    for (Timeline& timeline : maTimelines)
        timeline.Reset();
}

void Animator::SetCurrentTime(int handle, float t)
{
    if (Timeline* timeline = Find(handle))
        timeline->SetCurrentTime(t);
}

void Animator::SetCurrentTimeForAll(float t)
{
    for (Timeline& timeline : maTimelines)
        timeline.SetCurrentTime(t);
}

void Animator::SetType(int handle, Timeline::EType type)
{
    if (Timeline* timeline = Find(handle))
        timeline->setType(type);
}

void Animator::Update(float dt)
{
    for (Timeline& timeline : maTimelines)
        timeline.Update(dt);
}

float Animator::GetTime(int handle) const
{
    const Timeline* timeline = Find(handle);
    return timeline ? timeline->getCurrentTime() : 0.0f;
}

float Animator::GetDuration(int handle) const
{
    const Timeline* timeline = Find(handle);
    return timeline ? timeline->getDuration() : 0.0f;
}

bool Animator::IsPlaying(int handle) const
{
    const Timeline* timeline = Find(handle);
    // IsFinished is true for such a handle too, so the two are not opposites. Paused halfway, both
    // are false.
    if (timeline == nullptr)
        return true;
    // The playing flag stays on after the last key, so the time test is what ends this: with a
    // last key at 2 seconds, a clock of 2 gives false.
    return timeline->getPlaying() && timeline->getCurrentTime() < timeline->getDuration();
}

bool Animator::IsFinished(int handle) const
{
    // An unknown handle compares 0 with 0 and so counts as finished. The playing flag plays no
    // part.
    return GetTime(handle) >= GetDuration(handle);
}

bool Animator::AreAllFinished() const
{
    for (const Timeline& timeline : maTimelines) {
        // The same test as IsFinished, so a NaN clock counts as unfinished in both.
        if (!(timeline.getCurrentTime() >= timeline.getDuration()))
            return false;
    }
    return true;
}

float Animator::GetFloat(int handle)
{
    Timeline* timeline = Find(handle);
    // GetValue may sample and refill the timeline's cache, which is why the typed reads are not
    // const.
    return timeline ? timeline->GetValue().X : 0.0f;
}

Animator::Vector2 Animator::GetVector2(int handle)
{
    Timeline* timeline = Find(handle);
    if (timeline == nullptr)
        return Vector2();
    const Timeline::Vector4& value = timeline->GetValue();
    return Vector2(value.X, value.Y);
}

Animator::Vector3 Animator::GetVector3(int handle)
{
    Timeline* timeline = Find(handle);
    if (timeline == nullptr)
        return Vector3();
    const Timeline::Vector4& value = timeline->GetValue();
    return Vector3(value.X, value.Y, value.Z);
}

Animator::Color Animator::GetColor(int handle)
{
    Timeline* timeline = Find(handle);
    if (timeline == nullptr)
        return Color::getBlack();
    const Timeline::Vector4& value = timeline->GetValue();
    Color colour;
    // A spline can overshoot its keys, so a channel between two valid colours may still fall
    // outside 0..255 and need the clamp.
    colour.R = ToChannel(value.X);
    colour.G = ToChannel(value.Y);
    colour.B = ToChannel(value.Z);
    colour.A = ToChannel(value.W);
    return colour;
}

bool Animator::HasReachedKey(int handle, std::string_view name) const
{
    const Timeline* timeline = Find(handle);
    return timeline != nullptr && timeline->HasReachedKey(name, timeline->getCurrentTime());
}

bool Animator::HasJustReachedKey(int handle, std::string_view name) const
{
    const Timeline* timeline = Find(handle);
    // With a key at 1.0, a move from 0.9 to 1.1 gives true, and the next update, starting from
    // 1.1, gives false. A jump backwards gives false. When two keys share a name, only crossing
    // the earlier one is reported, since the name already counts as reached after that.
    return timeline != nullptr && timeline->HasReachedKey(name, timeline->getCurrentTime()) &&
           !timeline->HasReachedKey(name, timeline->getPreviousTime());
}

bool Animator::KeyframeExists(int handle, std::string_view name) const
{
    const Timeline* timeline = Find(handle);
    return timeline != nullptr && timeline->KeyframeExists(name);
}

} // namespace ZarvoLib
