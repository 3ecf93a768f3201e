#include "ZarvoLibAudio/VoiceOverQueue.h"

namespace ZarvoLib {

VoiceOverQueue::Counters VoiceOverQueue::mCounters;

void VoiceOverQueue::Construct()
{
    ++mCounters.miConstruct;
}

void VoiceOverQueue::Update()
{
    ++mCounters.miUpdate;
}

} // namespace ZarvoLib
