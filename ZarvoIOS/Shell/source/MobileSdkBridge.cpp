#include "ZarvoShell/MobileSdkBridge.h"

namespace ZarvoShell {

bool mbShowingPelmarUI = false;
bool mbDeroRurinReportPending = false;
bool mbDeroRurinInProgress = false;
int miMobileSdkEvents = 0;

void MTX_EventHandler(MTX_EventID /*event*/, int /*requestId*/, void* /*data*/)
{
    ++miMobileSdkEvents;
}

} // namespace ZarvoShell
