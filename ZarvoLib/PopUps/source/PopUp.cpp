/*
 * Runs a modal pop-up through opening, waiting and closing: a dark backing fades in while the body
 * slides up from below, the player's answer or a poll function ends the wait, and both animations
 * then play out. The constructors all start the opening; those with a body do it through Open,
 * which differs between them just in how the body is built. Update moves the states on, and
 * getIsFinished turns true after the fade-out. OnFinished then hands the chosen item's id to the
 * callback, so it belongs after getIsFinished.
 */
#include "ZarvoLibPopUps/PopUp.h"

#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The backing overhangs the screen by this much above and below.
constexpr float K_BACKING_OVERHANG = 200.0f;
// The fade outlasts the slide by 0.2 s both ways, and the state changes follow the fade alone. The
// body is no longer placed once the opening state ends, so a slide longer than the fade would stop
// short of the centre.
constexpr float K_FADE_TIME = 0.5f;
constexpr float K_SLIDE_TIME = 0.3f;

} // namespace

// The build function is called once, before Open returns, which is why the constructors can pass
// lambdas that capture their arguments by reference. It receives the width chosen by the wide flag
// and must construct mBody, because the handle and the position are set on the result.
template <class Build>
void PopUp::Open(bool wide, Build build, PopUpCallback callback, PopUpPollFunction poll, void* userData)
{
    SetupAnimator();
    SetupBacking();
    mbHasBody = true;
    build(wide ? KF_X_SIZE_WIDE : KF_X_SIZE);
    mBody.setHandle(Vector2(0.5f, 0.5f));
    SetupOriginalPosition();
    // The body gets its slide-in place here already, so that it does not stand at an unset
    // position until the first Update.
    PlaceBody(mAnimator.GetFloat(miSlideInTimeline));
    mpCallback = callback;
    mpPollFunction = poll;
    mpUserData = userData;
    mSelectedItemName.clear();
    mHighlightedItemName.clear();
    meState = E_STATE_OPENING;
    mAnimator.Play(miFadeInTimeline);
    mAnimator.Play(miSlideInTimeline);
}

PopUp::PopUp(StringId::EStringId title, const vystl::wstring& body, const PopUpReplacements& replacements,
             const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
             const vystl::wstring& highlightId, PopUpCallback callback, void* userData, bool wide)
{
    Open(
        wide,
        [&](float width) { mBody.Construct(title, body, replacements, items, backId, highlightId, width); },
        callback, nullptr, userData);
}

PopUp::PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
             const vystl::vector<MotionOption>& options, const vystl::vector<PopupMenuItem>& items,
             const vystl::wstring& backId, const vystl::wstring& highlightId, PopUpCallback callback,
             PopUpPollFunction poll, void* userData, bool wide)
{
    Open(
        wide,
        [&](float width) {
            mBody.Construct(title, body, replacements, items, backId, highlightId, width, options);
        },
        callback, poll, userData);
}

PopUp::PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
             const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
             const vystl::wstring& highlightId, PopUpCallback callback, void* userData, bool wide,
             const vystl::vector<MotionOption>& options)
{
    Open(
        wide,
        [&](float width) {
            mBody.Construct(title, body, replacements, items, backId, highlightId, width, options);
        },
        callback, nullptr, userData);
}

PopUp::PopUp(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
             const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
             const vystl::wstring& backId, const vystl::wstring& highlightId, PopUpCallback callback,
             void* userData, bool wide, Color headingColour)
{
    Open(
        wide,
        [&](float width) {
            mBody.Construct(heading, title, body, replacements, items, backId, highlightId, width,
                            headingColour);
        },
        callback, nullptr, userData);
}

PopUp::PopUp(const vystl::wstring& title, const vystl::wstring& body,
             const vystl::vector<PopupMenuItem2>& items, const vystl::wstring& backId, int selectedIndex,
             PopUpCallback callback, void* userData, bool wide)
{
    Open(
        wide, [&](float width) { mBody.Construct(title, body, items, backId, selectedIndex, width); },
        callback, nullptr, userData);
}

// Gets no items and no callback. The poll function is asked in each Update while the pop-up waits,
// and the first true closes it.
PopUp::PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
             PopUpPollFunction poll, void* userData)
{
    Open(
        false, [&](float) { mBody.Construct(title, body, replacements, KF_X_SIZE); }, nullptr, poll,
        userData);
}

// For cards that bring their own content. With mbHasBody false the body is not put in the tree and
// error codes are ignored, but the backing and all four timelines work as usual.
PopUp::PopUp()
{
    SetupAnimator();
    SetupBacking();
    SetupOriginalPosition();
    mbHasBody = false;
    meState = E_STATE_OPENING;
    mAnimator.Play(miFadeInTimeline);
    mAnimator.Play(miSlideInTimeline);
}

PopUp::~PopUp()
{
    mAnimator.ClearAllTimelines();
    RemoveFromTree();
}

// The backing's strength is fixed here from whether the game is in the menus, and both fades use
// that one value, so the fade-out starts where the fade-in ended. The slides run between one
// console height below the centre and the centre itself. The fade-in's last key carries
// K_REACHED_IDLE, which Update watches for to end the opening.
void PopUp::SetupAnimator()
{
    const float alpha = MainScreenFlow::Get().IsInMenus() ? KF_MENU_BACKING_ALPHA : KF_PLAY_BACKING_ALPHA;
    const float height = static_cast<float>(View::getConsoleHeight());
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miFadeInTimeline);
    mAnimator.AddKey(miFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeInTimeline, K_FADE_TIME, alpha, K_REACHED_IDLE);
    mAnimator.CreateTimeline(miSlideInTimeline);
    mAnimator.AddKey(miSlideInTimeline, 0.0f, height);
    mAnimator.AddKey(miSlideInTimeline, K_SLIDE_TIME, 0.0f);
    mAnimator.CreateTimeline(miFadeOutTimeline);
    mAnimator.AddKey(miFadeOutTimeline, 0.0f, alpha);
    mAnimator.AddKey(miFadeOutTimeline, K_FADE_TIME, 0.0f);
    mAnimator.CreateTimeline(miSlideOutTimeline);
    mAnimator.AddKey(miSlideOutTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSlideOutTimeline, K_SLIDE_TIME, height);
}

// Starts fully transparent; Update raises the alpha. With a console height of 640 the backing is
// 1040 high and reaches from -200 to 840, so it still covers the screen when the pop-up is shifted
// a little.
void PopUp::SetupBacking()
{
    mBacking = CGt2dObjectImage(View::mDot);
    mBacking.setColour(Color(0, 0, 0, 0));
    mBacking.setPosition(Vector2(0.0f, -K_BACKING_OVERHANG));
    mBacking.setInnerSize(Vector2(static_cast<float>(View::getConsoleWidth()),
                                  static_cast<float>(View::getConsoleHeight()) + 2.0f * K_BACKING_OVERHANG));
}

void PopUp::SetupOriginalPosition()
{
    // The screen style decides which coordinate space the centre is taken from. The halves are
    // integer divisions, so a height of 641 gives 320 and the body stays on a whole pixel.
    const bool menus = MainScreenFlow::Get().IsIOSStyleScreen();
    const int width = menus ? View::getIOSWidth() : View::getConsoleWidth();
    const int height = menus ? View::getIOSHeight() : View::getConsoleHeight();
    mCentrePosition = Vector2(static_cast<float>(width / 2), static_cast<float>(height / 2));
}

void PopUp::PlaceBody(float offset)
{
    mBody.setPosition(Vector2(mCentrePosition.X, mCentrePosition.Y + offset));
}

// The fade-out begins at the full backing alpha, so calling this before the fade-in has ended
// would make the backing jump.
void PopUp::StartClosing()
{
    mAnimator.Play(miFadeOutTimeline);
    mAnimator.Play(miSlideOutTimeline);
    meState = E_STATE_CLOSING;
}

// The three state checks are separate ifs in state order, not an else chain: one call can end the
// opening, take an answer and already place the pieces for closing. Reordering them would delay
// each change by a step.
void PopUp::Update()
{
    mAnimator.Update(View::GetGameTimestep());
    if (meState == E_STATE_OPENING) {
        mBacking.setAlpha(mAnimator.GetFloat(miFadeInTimeline));
        PlaceBody(mAnimator.GetFloat(miSlideInTimeline));
        if (mAnimator.HasJustReachedKey(miFadeInTimeline, K_REACHED_IDLE)) {
            meState = E_STATE_WAITING;
            // Settled: only a touch that begins from now on answers (a finger that tapped what
            // lay under the pop-up as it opened, on the place of one of its answers, answers
            // nothing).
            mBody.getMenu().TakeTouchesBegunFromNow();
        }
    }
    if (meState == E_STATE_WAITING) {
        PopUpMenu& menu = mBody.getMenu();
        if (menu.getVisible()) {
            menu.Update(mBody.getSelectedId(), mBody.getHighlightedId(), true);
            mHighlightedItemName = mBody.getHighlightedId();
            // An empty selected id means no answer yet, so an item needs a non-empty id to be able
            // to close the pop-up.
            if (!mBody.getSelectedId().empty()) {
                mSelectedItemName = mBody.getSelectedId();
                StartClosing();
            }
        }
        // Asked even when the menu is hidden. Closing this way leaves mSelectedItemName as it is,
        // so without a player's choice the callback receives an empty id.
        if (mpPollFunction && mpPollFunction(mpUserData))
            StartClosing();
    }
    if (meState == E_STATE_CLOSING) {
        mBacking.setAlpha(mAnimator.GetFloat(miFadeOutTimeline));
        PlaceBody(mAnimator.GetFloat(miSlideOutTimeline));
    }
}

bool PopUp::getIsFinished()
{
    // Testing the fade-out is enough, as the shorter slide-out has ended by then. The state check
    // keeps a pop-up that has not begun closing from counting as finished.
    return meState == E_STATE_CLOSING && mAnimator.IsFinished(miFadeOutTimeline);
}

void PopUp::OnFinished()
{
    if (mpCallback)
        mpCallback(mSelectedItemName, mpUserData);
}

void PopUp::AddErrorCode(const vystl::wstring& code)
{
    if (mbHasBody)
        mBody.AddErrorCode(code);
}

void PopUp::OnAddToTree()
{
    AddChild(&mBacking, 0);
    if (mbHasBody)
        AddChild(&mBody, 0);
    // During play the whole pop-up, backing included, is shifted by the device's offset; in the
    // menus its position is left alone.
    if (!MainScreenFlow::Get().IsInMenus())
        setPosition(ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_POPUP));
}

void PopUp::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    if (mbHasBody)
        mBody.RemoveFromTree();
}

} // namespace ZarvoLib
