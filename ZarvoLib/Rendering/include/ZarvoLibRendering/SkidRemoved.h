#pragma once
// Who is told of a skid about to be removed, so that no vehicle keeps pointing at it (its slot in
// the pool is handed out again). The vehicles, which sit above the skid marks, hold the skids; the
// world screen's handler, which makes every vehicle forget the skid, is given once, when the
// program starts, by the game's binding of the drawing layer's up-calls (RenderingUpCalls).

namespace ZarvoLib {

class Skid;

using SkidRemovedHandler = void (*)(Skid* skid);

// The handler told from now on, answering the one it replaces; null (the start) tells nobody.
// Given through RenderingUpCalls::Bind. Main thread only.
SkidRemovedHandler SetSkidRemovedHandler(SkidRemovedHandler handler);
// Tells the handler given, if any, that the skid is about to be removed.
void TellSkidRemoved(Skid* skid);

} // namespace ZarvoLib
