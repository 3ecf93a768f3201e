#pragma once
// The up-calls of the flow layer (View, Menus, PopUps, Progression, Profile, Rewards, Screens,
// Level) given once, when the program starts: what a lower area of the layer asks of a higher one,
// each through a handler of its own, listed here (the highest area that sees every one of them)
// and given together through FlowUpCalls::Bind by the game's binding (GameUpCalls, in Level):
// - IViewFlow (View::SetFlow): the screens' game flow (GameFlow);
// - IPlayScreen (View::SetPlayScreen): the level's world screen;
// - ITipsProfile (Tips::SetProfile): the profile;
// - Levels::StagePreparation (Levels::SetStagePreparation): the stage's own Prepare;
// - IWorldScreenRequests (WorldScreenRequests::SetHandler): the level's world screen;
// - Profile::SelectionReset (Profile::SetVehicleSelectionReset): the flow manager's vehicle select
//   screen, while it exists.
// Not listed: the level's makers (LevelScreens, Levels::SetCatalogueLevelMaker), which each
// program that makes the flow or builds the catalogue gives itself (LevelMakers::Give).

#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/ITipsProfile.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibProgression/Tips.h"
#include "ZarvoLibScreens/IWorldScreenRequests.h"
#include "ZarvoLibScreens/WorldScreenRequests.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

// The handlers; a null one gives none, so that up-call answers as its own header says.
struct FlowUpCalls {
    const IViewFlow* mpViewFlow = nullptr;
    const IPlayScreen* mpPlayScreen = nullptr;
    const ITipsProfile* mpTipsProfile = nullptr;
    Levels::StagePreparation mpStagePreparation = nullptr;
    IWorldScreenRequests* mpWorldScreenRequests = nullptr;
    Profile::SelectionReset mpVehicleSelectionReset = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static FlowUpCalls Bind(const FlowUpCalls& calls);
};

} // namespace ZarvoLib
