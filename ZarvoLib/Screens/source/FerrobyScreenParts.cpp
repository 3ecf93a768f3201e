/*
 * Builds, places and refreshes the widgets of a Ferroby screen, and times the wait for one network
 * page. The Build functions set up a widget the caller owns, detach it from its parent and add it
 * to the given screen. PlaceTitle, UpdateEmptyText and Step then belong to the screen's frame
 * update, while FerrobyPageWait holds at most one operation, from Request or Wait until Release.
 */
#include "FerrobyScreenParts.h"

#include "XnaGraphics/Color.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibView/View.h"

#include "ReleaseRequest.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

void FerrobyScreenParts::BuildTitle(Button& title, StringId::EStringId caption, AnimationSetInstance* layout,
                                    CGt2dFrame& screen, int layer)
{
    title.Construct(1.0f);
    // A title only: a held touch must not shrink it.
    title.setPressFeedback(false);
    title.SetText(caption, Button::E_STYLE_TITLE_NAME, false);
    // Without a layout, or without a signpost layer in it, the plate is still built and added but
    // follows nothing.
    if (layout != nullptr) {
        if (AnimationLayer* post = layout->GetLayerBySourceName(K_SIGNPOST_LAYER))
            post->AddFollowerFrame(&title);
    }
    title.RemoveFromTree();
    screen.AddChild(&title, layer);
}

void FerrobyScreenParts::PlaceTitle(Button& title, Vector2 offset)
{
    // Adds to the current position, so the layout's update must have put the plate back at the
    // signpost first; a second call without one would shift it twice. With K_TITLE_OFFSET a
    // signpost place of (600, 500) gives (530, 60).
    title.setPosition(title.getPosition() + offset);
    title.setHandle(Vector2(0.0f, 0.0f));
}

void FerrobyScreenParts::PutBackdropUnder(AnimationSetInstance* layout, int baseLayer)
{
    if (layout == nullptr)
        return;
    // A base layer of 10 puts these layers at -10.
    for (AnimationLayer* layer : layout->GetAllLayersWithSourceNameContaining(K_TEXTURE_PASS_PART))
        layer->setLayer(-baseLayer);
    if (AnimationLayer* road = layout->GetLayerBySourceName(K_ROAD_LAYER))
        road->setLayer(-baseLayer);
}

void FerrobyScreenParts::BuildConnectingPanel(SignInMenu& panel, CGt2dFrame& screen, int layer)
{
    panel.Construct();
    panel.RemoveFromTree();
    screen.AddChild(&panel, layer);
    panel.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CONNECT);
    panel.SetMode(SignInMenu::E_MODE_BUSY);
    panel.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_TITLE);
    panel.AnimateIn();
}

void FerrobyScreenParts::BuildEmptyText(CGt2dObjectText& text, StringId::EStringId id, CGt2dFrame& screen,
                                        Vector2 at, int layer)
{
    text.Construct(Fonts::m2dHelveticaStdMedCn, id, KF_EMPTY_TEXT_HEIGHT,
                   CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setHandle(Vector2(0.5f, 0.0f));
    text.setPosition(at);
    text.RemoveFromTree();
    screen.AddChild(&text, layer);
    text.setVisible(false);
}

void FerrobyScreenParts::UpdateEmptyText(CGt2dObjectText& text, bool listEmpty)
{
    text.setVisible(listEmpty);
    if (listEmpty)
        text.ScaleWithHandle(Pulse::PulseTime(KF_EMPTY_PULSE_RATE, KF_EMPTY_PULSE_LOW, KF_EMPTY_PULSE_HIGH),
                             Vector2(0.5f, 0.5f));
}

bool FerrobyScreenParts::BackPressed()
{
    return InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                           Microsoft::Xna::Framework::Input::Buttons::B);
}

void FerrobyScreenParts::SpawnTutorial(int page, StringId::EStringId body, PopUpCallback callback,
                                       void* screen)
{
    // Neither the default nor the back item names the one entry: any answer closes it.
    PopUpManager::SpawnPopUp(StringId::FERROBY_FERROBY, StringId::EMPTY_STRING, body, PopUpReplacements(),
                             {{u"continue", StringId::MENU_CONTINUE_UPPER}}, u"yes", u"yes", callback, screen,
                             Color::getOrange(), false);
    Profile::SetHasSeenFerrobyTutorial(page);
    Profile::SavePlayerProfiles();
}

void FerrobyPageWait::Request(Network::EPageContents page)
{
    Network::NetworkManager* network = View::mNetworkManager;
    // Without a network manager the operation is null, which Step counts as finished.
    Wait(network != nullptr ? network->GetNetworkViewModelManager()->GeneratePageViewModels(page) : nullptr);
}

void FerrobyPageWait::Wait(Network::HTTPServerOperation* operation)
{
    // Must come before the pointer is overwritten, otherwise the earlier operation would be lost
    // without being handed back.
    Release();
    mpOperation = operation;
    mfTimer = 0.0f;
}

bool FerrobyPageWait::Step(float seconds)
{
    mfTimer += seconds;
    // Strictly greater: with steps of 0.5 seconds the fourth brings the timer to 2.0 and still
    // gives false, the fifth gives true.
    return (mpOperation == nullptr || mpOperation->IsFinished()) && mfTimer > KF_MIN_SECONDS;
}

void FerrobyPageWait::Release()
{
    ReleaseRequest(mpOperation);
    // Cleared so that a second Release, or the destructor after one, does not hand the same
    // operation back again.
    mpOperation = nullptr;
}

} // namespace ZarvoLib
