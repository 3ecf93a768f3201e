/*
 * Draws the "contacting server" sign: a pulsing, turning emblem with a bar that slides out to the
 * left and carries the caption. Construct resets the state, OnAddToTree builds and measures the
 * parts, and UpdateAnimation then decides on each call whether the sign shows and how far the bar
 * is out. In manual mode mbShowRequest decides the visibility; otherwise the network activity
 * does.
 */
#include "ZarvoLibScreens/ServerCommunicationComponent.h"

#include <algorithm>
#include <cmath>

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;

void SetImage(CGt2dObjectImage& image, const char16_t* key)
{
    image.Construct();
    image.setImageTexture(UIImageDictionary::GetTexture(key));
}

} // namespace

ServerCommunicationComponent::ServerCommunicationComponent()
{
    ServerCommunicationComponent::Construct(false);
}

ServerCommunicationComponent::~ServerCommunicationComponent()
{
    // The parts are members, so they must be out of the tree before they are destroyed; the second
    // call detaches them whatever RemoveFromTree did.
    RemoveFromTree();
    ServerCommunicationComponent::OnRemoveFromTree();
}

void ServerCommunicationComponent::Construct(bool manualMode)
{
    CGt2dFrame::Construct();
    mfFullBarScale = 100.0f;
    mfBarFill = mfPulsePhase = mfSpinTimer = 0.0f;
    mbExtend = mbShowRequest = false;
    mbManualMode = manualMode;
}

void ServerCommunicationComponent::OnAddToTree()
{
    SetImage(mBar, K_BAR_IMAGE);
    SetImage(mEndCap, K_END_CAP_IMAGE);
    SetImage(mDiamond, K_DIAMOND_IMAGE);
    SetImage(mDark, K_DARK_IMAGE);
    SetImage(mBright, K_BRIGHT_IMAGE);
    SetImage(mRing, K_RING_IMAGE);
    mCaption.Construct(Fonts::m2dHelveticaCondensedBoldItalicFont, StringId::CONTACTING_SERVER, 22.0f,
                       CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mCaption.setColour(Color(0, 0, 0, 255));
    mClipFrame.Construct();

    mBar.setHandle(Vector2(1.0f, 0.5f));
    mEndCap.setHandle(Vector2(1.0f, 0.5f));
    mCaption.setHandle(Vector2(0.0f, 0.5f));
    mClipFrame.setHandle(Vector2(1.0f, 0.5f));
    for (CGt2dObjectImage* image : {&mDiamond, &mDark, &mBright, &mRing})
        image->setHandle(Vector2(0.5f, 0.5f));

    // Needs the caption and the images built above. A caption 150 wide and a diamond 60 wide give
    // 150 + 20 + 30 = 200, so a bar image 50 wide gets a full scale of 4. An image without width
    // gives 0 instead of a division by zero.
    const float span = mCaption.getContentWidth() + 20.0f + mDiamond.getInnerSize().X * 0.5f;
    const float barWidth = mBar.getOriginalSize().X;
    mfFullBarScale = barWidth > 0.0f ? span / barWidth : 0.0f;

    setInnerSize(mDiamond.getInnerSize());
    setOriginalSize(mDiamond.getInnerSize());
    // The height comes from this frame's own inner size, which is why that is set first.
    mClipFrame.setInnerSize(Vector2(span, getInnerSize().Y));
    mClipFrame.setIsClipFrame(true);

    AddChild(&mBar, 0);
    AddChild(&mEndCap, 0);
    AddChild(&mCaption, 1);
    AddChild(&mClipFrame, 1);
    for (CGt2dObjectImage* image : {&mDiamond, &mDark, &mBright, &mRing})
        AddChild(image, 2);
}

void ServerCommunicationComponent::OnRemoveFromTree()
{
    for (CGt2dFrame* part : {static_cast<CGt2dFrame*>(&mBar), static_cast<CGt2dFrame*>(&mEndCap),
                             static_cast<CGt2dFrame*>(&mCaption), &mClipFrame,
                             static_cast<CGt2dFrame*>(&mDiamond), static_cast<CGt2dFrame*>(&mDark),
                             static_cast<CGt2dFrame*>(&mBright), static_cast<CGt2dFrame*>(&mRing)})
        part->RemoveFromTree();
}

bool ServerCommunicationComponent::UpdateAnimation(float dt)
{
    bool visible = mbShowRequest;
    if (!mbManualMode) {
        const FlowManager::EScreenState screen = FlowManager::GetCurrentMainScreen();
        // These two screens suppress the sign even while an operation runs.
        const bool ownProgress = screen == FlowManager::E_SCREEN_INITIAL_CONNECT ||
                                 screen == FlowManager::E_SCREEN_CONNECT_TO_FERROBY;
        visible = !ownProgress && View::mNetworkManager && View::mNetworkManager->IsNetworkOperationActive();
    }
    setVisible(visible);
    // Hiding also clears mbExtend, so the sign comes back with its bar closed until mbExtend is
    // set again.
    if (!getVisible()) {
        mfPulsePhase = mfSpinTimer = mfBarFill = 0.0f;
        mbExtend = false;
    }

    mfPulsePhase += dt;
    // Keeps the remainder so the pulse stays even. The alpha rises and falls in a triangle: phase
    // 0 gives 0, 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
    if (mfPulsePhase > 1.0f)
        mfPulsePhase -= 1.0f;
    mBright.setAlpha(1.0f - std::fabs(2.0f * mfPulsePhase - 1.0f));

    mfSpinTimer += dt;
    // The ring turns in steps, at most one per call, and the time left over counts towards the
    // next.
    if (mfSpinTimer > KF_SPIN_STEP_TIME) {
        mfSpinTimer -= KF_SPIN_STEP_TIME;
        mRing.setRotation(mRing.getRotation() + KF_SPIN_STEP_DEGREES);
    }

    mfBarFill = mbExtend ? std::min(1.0f, mfBarFill + KF_FILL_RATE * dt)
                         : std::max(0.0f, mfBarFill - KF_FILL_RATE * dt);
    mBar.setScale(Vector2(mfBarFill * mfFullBarScale, 1.0f));
    // Each position builds on the one before, so the order matters. The bar is anchored at its
    // right end: with the bar at 0 and 100 wide, the cap goes to -100 and the caption to -90.
    mEndCap.setPosition(Vector2(mBar.getPosition().X - mBar.getBoundingBoxSize().X, 0.0f));
    mCaption.setPosition(Vector2(mEndCap.getPosition().X + 10.0f, mEndCap.getPosition().Y));
    CGt2dFrame::UpdateAnimation(dt);
    return false;
}

} // namespace ZarvoLib
