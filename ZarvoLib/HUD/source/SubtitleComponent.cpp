/*
 * Plays a queue of timed subtitle lines through a single text object. Construct prepares the text
 * and its place, Play takes the lines over and puts the text in the 2D scene, and Update advances
 * a clock that decides when the next line replaces the current one or the text is hidden. The
 * component owns the line on screen and those still queued; Stop ends the playing and takes the
 * text out of the scene.
 */
#include "ZarvoLibHUD/SubtitleComponent.h"

#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibPulse/ViewLayout.h"

namespace ZarvoLib {

namespace {

// Per anchor: the fraction of the area's width and height where the text sits, which is also the
// text box's handle, and whether a level adds the screen's bottom margin.
struct Anchor {
    float mfX;
    float mfY;
    bool mbHardwareOffset;
};

// Indexed directly by EPosition, so the rows have to keep the order of the enumerators from
// E_TOP_LEFT to E_BOTTOM_CENTRE.
constexpr Anchor KA_ANCHORS[] = {
    {0.0f, 0.0f, false}, {1.0f, 0.0f, false}, {0.5f, 0.0f, false}, {0.0f, 0.5f, false}, {1.0f, 0.5f, false},
    {0.5f, 0.5f, false}, {0.0f, 1.0f, true},  {1.0f, 1.0f, true},  {0.5f, 1.0f, true},
};

} // namespace

SubtitleComponent::~SubtitleComponent()
{
    if (mText.IsInTree())
        mText.RemoveFromTree();
    delete mpCurrent;
}

void SubtitleComponent::Construct(CGt2dFont* font, float textHeight, EPosition position)
{
    delete mpCurrent;
    mpCurrent = nullptr;
    mbPlaying = false;
    mbShowing = false;
    mText.Construct(font, vystl::wstring(), true, textHeight, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mText.setWordWrap(true);
    mText.setVisible(false);
    // Without a main flow no menu screen is current: the play area's.
    const bool menus = MainScreenFlow::IsGiven() && MainScreenFlow::Get().IsIOSStyleScreen();
    const Vector4 area = menus ? SafeAreaMenus : SafeArea;
    SetPosition(position, area);
    mText.setBoxWidth(area.Z);
    mText.setBoxHeight(area.W);
}

// A position outside the table leaves the text where it was. In an area starting at x = 100 and
// 1000 wide, a centred anchor gives x = 100 + 1000 * 0.5 = 600, and the handle of 0.5 puts the
// middle of the box there.
void SubtitleComponent::SetPosition(EPosition position, Vector4 area)
{
    if (position < E_TOP_LEFT || position > E_BOTTOM_CENTRE)
        return;
    const Anchor& anchor = KA_ANCHORS[position];
    Vector2 place(area.X + area.Z * anchor.mfX, area.Y + area.W * anchor.mfY);
    if (anchor.mbHardwareOffset && MainScreenFlow::Get().IsInGame())
        place = place + ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_SUBTITLE);
    mText.setPosition(place);
    mText.setHandle(Vector2(anchor.mfX, anchor.mfY));
}

void SubtitleComponent::SetSize(Vector2 box)
{
    mText.setBoxWidth(box.X);
    mText.setBoxHeight(box.Y);
}

void SubtitleComponent::SetBackground(Color colour, float alpha, float margin)
{
    mText.setTopLeftMargin(Vector2(margin, margin));
    mText.setBottomRightMargin(Vector2(margin, margin));
    mText.setBackgroundColour(colour);
    mText.setBackgroundAlpha(alpha);
}

// Lines still queued from an earlier Play are dropped first. Those beyond this queue's capacity
// stay in the caller's queue, and a null queue just leaves nothing to show.
void SubtitleComponent::Play(SimpleQueue<Subtitle>* lines)
{
    mQueue.Clear();
    // The lines taken leave the caller's queue, so that each has one owner.
    while (lines != nullptr && !lines->IsEmpty() && mQueue.getCount() < mQueue.getCapacity())
        mQueue.Push(lines->Pop());
    if (!mText.IsInTree() && ViewLayout::m2DScene != nullptr)
        ViewLayout::m2DScene->AddChild(&mText, KI_SCENE_LAYER);
    mbPlaying = true;
}

// Only the head of the queue is looked at, so lines have to be queued by start time. A line that
// is due replaces the current one even before its end time, and one line at most is taken per
// call.
void SubtitleComponent::Update(float dt)
{
    if (!mbPlaying)
        return;
    mfClock += dt;
    const Subtitle* next = mQueue.Peek();
    if (next != nullptr && next->mfStart <= mfClock) {
        delete mpCurrent;
        mpCurrent = mQueue.Pop();
        mText.setText(mpCurrent->mText);
        mText.setIsLocalised(true);
        mText.setVisible(true);
        // Set only once mpCurrent holds a line, which is why the end-time test below can use
        // mpCurrent without a null check.
        mbShowing = true;
    } else if (mbShowing && mpCurrent->mfEnd <= mfClock) {
        mText.setText(vystl::wstring());
        mText.setVisible(false);
        mbShowing = false;
    }
}

void SubtitleComponent::Stop()
{
    mbPlaying = false;
    if (mText.IsInTree())
        mText.RemoveFromTree();
    mQueue.Clear();
}

} // namespace ZarvoLib
