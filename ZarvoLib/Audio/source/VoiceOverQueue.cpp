#include "ZarvoLibAudio/VoiceOverQueue.h"

namespace ZarvoLib {

VoiceOverQueue::Counters VoiceOverQueue::mCounters;

void VoiceOverQueue::Construct()
{
    ++mCounters.miConstruct;
}

void VoiceOverQueue::AddToQueue(VoiceOverRequest* request)
{
    if (request == nullptr)
        return;
    if (static_cast<int>(maRequested.size()) >= KI_MAX_KEPT)
        maRequested.erase(maRequested.begin());
    maRequested.push_back(*request);
    delete request;
}

void VoiceOverQueue::Update()
{
    ++mCounters.miUpdate;
}

} // namespace ZarvoLib
