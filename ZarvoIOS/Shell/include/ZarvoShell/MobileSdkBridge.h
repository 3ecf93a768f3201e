#pragma once
// The shell's side of the mobile SDK: the event handler it registers and the flags the frame
// step reads. Events are not acted on yet; the handler only counts them.

#include "zelk/Zelk.h"

namespace ZarvoShell {

// The social UI is on screen (rotation is refused meanwhile).
extern bool mbShowingPelmarUI;
// An auto-login report waiting for the next frame, and its value.
extern bool mbDeroRurinReportPending;
extern bool mbDeroRurinInProgress;
// Events received so far.
extern int miMobileSdkEvents;

void MTX_EventHandler(MTX_EventID event, int requestId, void* data);

} // namespace ZarvoShell
