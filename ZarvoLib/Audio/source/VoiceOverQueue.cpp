#include "ZarvoLibAudio/VoiceOverQueue.h"

#include <utility>

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

VoiceOverQueue::Counters VoiceOverQueue::mCounters;

namespace {

// The subtitles without any given: off, and nothing shows.
class NoSubtitles final : public IVoiceOverSubtitles { };

NoSubtitles gNoSubtitles;

} // namespace

IVoiceOverSubtitles* VoiceOverQueue::SetSubtitles(IVoiceOverSubtitles* subtitles)
{
    IVoiceOverSubtitles* replaced = mpSubtitles;
    mpSubtitles = subtitles;
    return replaced;
}

IVoiceOverSubtitles& VoiceOverQueue::GetSubtitles()
{
    return mpSubtitles != nullptr ? *mpSubtitles : gNoSubtitles;
}

void VoiceOverQueue::Construct()
{
    ++mCounters.miConstruct;
    EndLine();
    mCachedVoiceOver.clear();
    mCachedVoiceOver.reserve(AudioDictionary::E_AUDIO_COUNT);
    maRequestQueue.reserve(1);
    maRequested.reserve(KI_MAX_KEPT);
    mCounters.maStarted.reserve(KI_MAX_KEPT);
    GetSubtitles().Construct();
    privateVoiceOverGroup = -1;
}

void VoiceOverQueue::AddToQueue(VoiceOverRequest* offered)
{
    if (offered == nullptr)
        return;
    std::unique_ptr<VoiceOverRequest> request(offered);
    if (static_cast<int>(maRequested.size()) >= KI_MAX_KEPT)
        maRequested.erase(maRequested.begin());
    maRequested.push_back(*request);

    const int priority = request->miPriority;
    if (mPlayingRequest != nullptr) {
        // A playing line lets in only one strictly more important request, which cuts it short
        // when the line's priority allows; any other request is dropped.
        if (priority >= mPlayingRequest->miPriority || !maRequestQueue.empty())
            return;
        if (VoiceOver::IsInterruptible(mPlayingRequest->miPriority))
            mbInterrupt = true;
        maRequestQueue.push_back(std::move(request));
        return;
    }
    if (maRequestQueue.empty()) {
        maRequestQueue.push_back(std::move(request));
        return;
    }
    // One request waits: only a strictly more important one takes its place.
    if (priority < maRequestQueue.front()->miPriority)
        maRequestQueue.front() = std::move(request);
}

void VoiceOverQueue::EndLine()
{
    AudioMixer::DestroyInstance(mVoiceOver);
    mPlayingRequest.reset();
    mbInterrupt = false;
    if (GetSubtitles().getIsPlaying())
        GetSubtitles().Stop();
    privateVoiceOverGroup = -1;
}

void VoiceOverQueue::Update()
{
    ++mCounters.miUpdate;
    const float step = FrameClock::GetGameTimestep();
    for (auto& [first, record] : mCachedVoiceOver)
        record.mfTimeSinceTrigger += step;

    if (mPlayingRequest != nullptr) {
        // A line that stopped, was paused or has no sound ends, as does one to be cut short; the
        // next line starts one frame later.
        const bool playing =
            mVoiceOver != nullptr && mVoiceOver->getState() == MixerInstance::E_STATE_PLAYING && !mbInterrupt;
        if (!playing)
            EndLine();
    } else if (!maRequestQueue.empty()) {
        std::unique_ptr<VoiceOverRequest> request = std::move(maRequestQueue.front());
        maRequestQueue.erase(maRequestQueue.begin());
        StartRequest(std::move(request));
    }
    GetSubtitles().Update(step);
}

void VoiceOverQueue::StartRequest(std::unique_ptr<VoiceOverRequest> request)
{
    const AudioDictionary::Range range = request->mRange;
    VoiceOver::CacheRecord& record = mCachedVoiceOver[range.getFirst()];
    if (record.mfTimeSinceTrigger < request->mfMinInterval)
        return;
    int id = range.getFirst();
    if (range.getLast() != range.getFirst()) {
        const int count = range.getLast() - range.getFirst() + 1;
        // A range given backwards plays its first sound.
        id = count > 0 ? range.getFirst() + record.miPlayCount % count : range.getFirst();
        record.miPlayCount += 1;
    }
    record.mfTimeSinceTrigger = 0.0f;
    if (GetSubtitles().getIsPlaying())
        GetSubtitles().Stop();
    const AudioDictionary::AudioData* row = AudioDictionary::FindRow(id);
    privateVoiceOverGroup = row != nullptr ? row->miVoiceOverGroup : -1;
    if (GetSubtitles().GetPlayerUsesSubtitles())
        SetupSubtitles(id);
    // A row whose sound is not loaded gives an instance without a sound: the line ends at the
    // next update, as one whose sound does not play.
    AudioMixer::CreateInstance(mVoiceOver, static_cast<AudioDictionary::EAudio>(id));
    if (mVoiceOver != nullptr)
        mVoiceOver->Play();
    if (static_cast<int>(mCounters.maStarted.size()) >= KI_MAX_KEPT)
        mCounters.maStarted.erase(mCounters.maStarted.begin());
    mCounters.maStarted.push_back(id);
    mPlayingRequest = std::move(request);
    mbInterrupt = false;
}

void VoiceOverQueue::ResetCounters()
{
    vystl::vector<int> started = std::move(mCounters.maStarted);
    started.clear();
    mCounters = Counters();
    mCounters.maStarted = std::move(started);
}

void VoiceOverQueue::SetupSubtitles(int soundId)
{
    const AudioDictionary::AudioData* row = AudioDictionary::FindRow(soundId);
    if (row == nullptr || row->meSubtitle == StringId::EMPTY_STRING)
        return;
    GetSubtitles().Play(privateVoiceOverGroup, LanguageManager::FindString(row->meSubtitle));
}

void VoiceOverQueue::Release()
{
    maRequestQueue.clear();
    EndLine();
}

void VoiceOverQueue::Reset()
{
    Release();
    mCachedVoiceOver.clear();
    privateVoiceOverGroup = -1;
    mbShowingSubtitles = false;
    mbIsQueuing = false;
    maRequested.clear();
    ResetCounters();
}

void VoiceOverQueue::OnZudavOverStart()
{
    ++mCounters.miZudavOverStart;
    if (mPlayingRequest != nullptr && mPlayingRequest->miPriority == VoiceOver::E_PRIORITY_GOOD_COP)
        Release();
}

void VoiceOverQueue::UnloadLevel()
{
    ++mCounters.miUnloadLevel;
    Release();
}

const VoiceOver::CacheRecord* VoiceOverQueue::FindCacheRecord(AudioDictionary::EAudio first)
{
    const auto found = mCachedVoiceOver.find(first);
    return found != mCachedVoiceOver.end() ? &found->second : nullptr;
}

} // namespace ZarvoLib
