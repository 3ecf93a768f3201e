/*
 * Runs the sign-in menu as a small state machine: AnimateIn slides it up from below the screen, an
 * overlong list settles to its top, idle takes input, and AnimateOutMenu slides it down again.
 * Construct builds the parts and ends in SetMode, which picks what is shown and sizes the menu.
 * Titles and headings come next and entries last, because AddEntry measures the room left below
 * the texts. The texts, options and server indicator share one content frame, so scrolling moves
 * that frame alone.
 */
#include "ZarvoLibScreens/SignInMenu.h"

#include <algorithm>

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibPopUps/PopUpBodyBacking.h"
#include "SignInCheckBoxMenuEntry.h"
#include "SignInEditBoxMenuEntry.h"
#include "SignInProfileMenuEntry.h"
#include "SignInSeparatorMenuEntry.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

constexpr float K_TITLE_HEIGHT = 60.0f;
constexpr float K_TITLE_SUB_HEIGHT = 35.0f;
constexpr float K_HEADING_HEIGHT = 40.0f;
constexpr float K_HEADING_SUB_HEIGHT = 33.0f;
constexpr float K_TEXT_BOX_WIDTH = 740.0f;
constexpr float K_TEXT_BOX_HEIGHT = 123.0f;
constexpr float K_TEXT_X = 40.0f;
constexpr float K_TITLE_Y = 19.0f;
constexpr float K_FADE_X = 397.5f;
constexpr float K_TOP_FADE_Y = 10.0f;
// The Y of the lower fade's bottom edge, as its handle is at (0.5, 1). Without a backing it sits
// 59 pixels higher.
constexpr float K_BOTTOM_FADE_Y = 567.0f;
constexpr float K_NO_BACKING_BOTTOM_FADE_Y = 508.0f;
const Microsoft::Xna::Framework::Vector2 K_FADE_SIZE(730.0f, 30.0f);
// The busy mode's backing is the indicator's height and this much more.
constexpr float K_BUSY_MARGIN = 70.0f;
constexpr float K_INDICATOR_INSET = 20.0f;
constexpr float K_SCROLL_ELASTICITY = 50.0f;
// The in animation overshoots by this much before it settles; the out animation lifts by it first.
constexpr float K_OVERSHOOT = 10.0f;
constexpr float K_FADE_TIME = 0.5f;
constexpr float K_FADE_ALPHA = 0.9f;
// The Y in the content frame that the list may reach before it has to scroll; AddEntry measures
// against it.
constexpr float K_LIST_LIMIT = 580.0f;
// An edit box's ticker lies this many layers plus the number of entries before it over the
// fades' layer.
constexpr int KI_TICKER_LAYER_OFFSET = 1;

float ScreenWidth()
{
    return static_cast<float>(View::getIOSWidth());
}

float ScreenHeight()
{
    return static_cast<float>(View::getIOSHeight());
}

// The handle is at the top left, so that ArrangeComponents can stack the texts by adding heights
// to a Y.
void SetUpText(CGt2dObjectText& text, float height)
{
    text.Construct();
    text.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, height,
                   CGt2dObjectText::E_TEXT_EFFECT_NONE);
    text.setHandle(SignInMenu::Vector2(0.0f, 0.0f));
    text.setColour(Color(255, 255, 255, 255));
    text.setWordWrap(true);
    text.setBoxWidth(K_TEXT_BOX_WIDTH);
    text.setBoxHeight(K_TEXT_BOX_HEIGHT);
}

} // namespace

SignInMenu::SignInMenu() = default;

SignInMenu::~SignInMenu()
{
    // Detached first, then freed: the backing must be off the tree before it is deleted. After
    // Destruct the pointer is null and the delete does nothing.
    SignInMenu::OnRemoveFromTree();
    SignInMenu::RemoveAllEntries();
    delete mpBacking;
}

void SignInMenu::Construct()
{
    // Construct may run again on the same menu, so the timelines of an earlier run go before new
    // ones are created below.
    mAnimator.ClearAllTimelines();
    miButtonPromptTimeline = -1;
    BaseMenu::Construct();
    mfEntriesHeight = 0.0f;
    miMenuState = E_MENU_STATE_ANIMATING_IN;

    mServerIndicator.Construct(true);
    mServerIndicator.setHandle(Vector2(0.5f, 0.0f));

    // A menu built again without Destruct drops its backing; the destructor still frees the last.
    delete mpBacking;
    mpBacking = new PopUpBodyBacking(false);
    mpBacking->ArrangeBacking(Vector2(KF_WIDTH, KF_HEIGHT));
    mpBacking->setHandle(Vector2(0.0f, 0.0f));
    mpBacking->setPosition(Vector2(0.0f, 0.0f));

    mTopFade.setImageTexture(UIImageDictionary::GetTexture(u"ios_vignette"));
    mTopFade.setHandle(Vector2(0.5f, 0.0f));
    mTopFade.setPosition(Vector2(K_FADE_X, K_TOP_FADE_Y));
    mTopFade.setInnerSize(K_FADE_SIZE);
    // Both fades share one texture; the upper one is flipped so that it fades the other way.
    mTopFade.setSpriteEffect(SE::FlipVertically);
    UpdateTopFade();
    mBottomFade.setImageTexture(UIImageDictionary::GetTexture(u"ios_vignette"));
    mBottomFade.setHandle(Vector2(0.5f, 1.0f));
    mBottomFade.setPosition(Vector2(K_FADE_X, K_BOTTOM_FADE_Y));
    mBottomFade.setInnerSize(K_FADE_SIZE);
    mBottomFade.setSpriteEffect(SE::None);

    mScreenOverlay.setTexture(View::mDot);
    mScreenOverlay.setInnerSize(Vector2(ScreenWidth(), ScreenHeight()));
    // The in and out animations drive the overlay's alpha, not its visibility.
    mScreenOverlay.setVisible(false);

    mServerIndicator.setPosition(Vector2(mpBacking->getBoundingBoxSize().X - K_INDICATOR_INSET,
                                         mpBacking->getBoundingBoxSize().Y * 0.5f));

    SetUpText(mTitleText, K_TITLE_HEIGHT);
    SetUpText(mTitleSubText, K_TITLE_SUB_HEIGHT);
    SetUpText(mHeadingText, K_HEADING_HEIGHT);
    SetUpText(mHeadingSubText, K_HEADING_SUB_HEIGHT);
    // Of these places the title's is the one that lasts. The other two start at 79 and 114 (19 +
    // 60, then + 35), and SetMode below restacks them by their measured sizes.
    mTitleText.setPosition(Vector2(K_TEXT_X, K_TITLE_Y));
    mTitleSubText.setPosition(Vector2(K_TEXT_X, K_TITLE_Y + K_TITLE_HEIGHT));
    mHeadingText.setPosition(Vector2(K_TEXT_X, mTitleSubText.getPosition().Y + K_TITLE_SUB_HEIGHT));
    mTitleSubText.setIndent(0.0f);
    mHeadingSubText.setIndent(0.0f);

    mOptionsFrame = CGt2dFrame();
    mOptionsFrame.setPosition(Vector2(KF_OPTIONS_X, KF_OPTIONS_GAP));

    SetUpScroller();

    mClipFrame.Construct();
    mClipFrame.setHandle(Vector2(0.5f, 0.0f));
    mClipFrame.setPosition(Vector2(K_FADE_X, 11.0f));
    mClipFrame.setInnerSize(Vector2(750.0f, 556.0f));
    mClipFrame.setIsClipFrame(true);

    mfEntryX = 0.0f;
    mfEntriesHeight = 0.0f;
    mfOffsetX = 0.0f;
    mfOffsetY = 0.0f;
    mbScrollable = false;
    setHandle(Vector2(0.5f, 0.5f));
    setPosition(Vector2(ScreenWidth() * 0.5f, ScreenHeight() * 0.5f));
    meDefaultHeadingSubTitle = StringId::K_NONE;

    mAnimator.CreateTimeline(miInTimeline);
    mAnimator.CreateTimeline(miOutTimeline);
    mAnimator.CreateTimeline(miFadeInTimeline);
    mAnimator.CreateTimeline(miFadeOutTimeline);
    mAnimator.SetType(miInTimeline, Timeline::E_SMOOTH);
    mAnimator.SetType(miOutTimeline, Timeline::E_SMOOTH);
    // Last, because it fills the timelines just created and measures the backing, the indicator
    // and the texts set up above.
    SetMode(E_MODE_FULL);
}

// A new scroller forgets the minimum position that earlier entries pushed down; AddEntry lowers it
// again as the list grows.
void SignInMenu::SetUpScroller()
{
    mScroller = ScrollHelper();
    mScroller.Construct(K_SCROLL_ELASTICITY, 0.0f, 0.0f, 0.0f, ScrollHelper::E_SCROLL_VERTICAL, {});
    mScroller.setTouchArea(ScrollHelper::Vector4(0.0f, 0.0f, static_cast<float>(View::miScreenWidth),
                                                 static_cast<float>(View::miScreenHeight)));
}

// Clears the old keys first, so that a second SetMode does not add to them. The slide values are
// the menu's Y without the mode's offset, which Update adds. On a screen 720 high with a backing,
// the menu comes up from 720 + KF_OFFSCREEN to 350 at 0.8 seconds and settles at 360; on the way
// out it rises to 350 before it drops. Without a backing both slides go straight.
void SignInMenu::CreateAnimations(EMode mode)
{
    const float h = ScreenHeight();
    for (int timeline : {miInTimeline, miOutTimeline, miFadeInTimeline, miFadeOutTimeline})
        mAnimator.ClearKeyframesSafe(timeline);
    mAnimator.AddKey(miFadeInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFadeInTimeline, K_FADE_TIME, K_FADE_ALPHA);
    mAnimator.AddKey(miFadeOutTimeline, 0.0f, K_FADE_ALPHA);
    mAnimator.AddKey(miFadeOutTimeline, K_FADE_TIME, 0.0f);
    mAnimator.AddKey(miInTimeline, 0.0f, h + KF_OFFSCREEN);
    mAnimator.AddKey(miOutTimeline, 0.0f, h * 0.5f);
    if (mode != E_MODE_NO_BACKING) {
        mAnimator.AddKey(miInTimeline, 0.8f, h * 0.5f - K_OVERSHOOT);
        mAnimator.AddKey(miOutTimeline, 0.1f, h * 0.5f - K_OVERSHOOT);
    }
    mAnimator.AddKey(miInTimeline, KF_IN_TIME, h * 0.5f);
    mAnimator.AddKey(miOutTimeline, KF_OUT_TIME, h + KF_OFFSCREEN);
}

void SignInMenu::SetMode(EMode mode)
{
    meMode = mode;
    CreateAnimations(mode);
    if (mode == E_MODE_BUSY) {
        mTitleText.setVisible(false);
        mTitleSubText.setVisible(false);
    }
    const bool heading = mode == E_MODE_FULL || mode == E_MODE_BUSY;
    mHeadingText.setVisible(heading);
    mHeadingSubText.setVisible(heading);
    // The indicator's own step keeps its visibility to the flag from now on.
    mServerIndicator.setShowRequest(mode == E_MODE_BUSY);
    mServerIndicator.setVisible(mode == E_MODE_BUSY);
    // Comes after the visibility changes above, since a hidden text takes no room in the stack.
    ArrangeComponents();
    if (mpBacking) {
        mpBacking->setVisible(mode != E_MODE_NO_BACKING);
        // In the busy mode the backing shrinks to fit the indicator: one 64 high gives 64 + 70 =
        // 134.
        const float height =
            mode == E_MODE_BUSY ? mServerIndicator.getInnerSize().Y + K_BUSY_MARGIN : KF_HEIGHT;
        mpBacking->ArrangeBacking(Vector2(KF_WIDTH, height));
        // ArrangeBacking may have moved the backing's right edge and middle, so the indicator is
        // placed again from the new size.
        mServerIndicator.setPosition(Vector2(mpBacking->getBoundingBoxSize().X - K_INDICATOR_INSET,
                                             mpBacking->getBoundingBoxSize().Y * 0.5f));
    }
    if (mode != E_MODE_NO_BACKING)
        mBottomFade.setPosition(Vector2(K_FADE_X, K_BOTTOM_FADE_Y));
    mfOffsetX = mode == E_MODE_NO_BACKING ? KF_NO_BACKING_OFFSET_X : 0.0f;
    mfOffsetY = mode == E_MODE_NO_BACKING ? KF_NO_BACKING_OFFSET_Y : 0.0f;
    // The menu's handle is its centre, so its size has to follow the backing: with the full height
    // a short busy box would sit above the middle of the screen.
    const float height = mode == E_MODE_BUSY && mpBacking ? mpBacking->getBoundingBoxSize().Y : KF_HEIGHT;
    setInnerSize(Vector2(KF_WIDTH, height));
    setPosition(Vector2(ScreenWidth() * 0.5f + mfOffsetX, ScreenHeight() * 0.5f + mfOffsetY));
    if (mode == E_MODE_NO_BACKING)
        mBottomFade.setPosition(Vector2(K_FADE_X, K_NO_BACKING_BOTTOM_FADE_Y));
    Arrange();
}

// Stacks the four texts downwards from the title, skips hidden ones and starts the options below
// the last. With a title 60 high at Y 19 the subtitle goes to 80; if that is 35 high, the heading
// goes to 135. A text that changes its height or visibility needs a new call, as nothing restacks
// by itself.
void SignInMenu::ArrangeComponents()
{
    Vector2 at = mTitleText.getPosition();
    if (mTitleText.getVisible())
        at.Y += mTitleText.getInnerSize().Y + 1.0f;
    mTitleSubText.setPosition(at);
    if (mTitleSubText.getVisible())
        at.Y += mTitleSubText.getInnerSize().Y + 20.0f;
    mHeadingText.setPosition(at);
    if (mHeadingText.getVisible())
        at.Y += mHeadingText.getInnerSize().Y + 1.0f;
    mHeadingSubText.setPosition(at);
    if (mHeadingSubText.getVisible())
        at.Y += mHeadingSubText.getInnerSize().Y;
    SetOptionsStartYPos(at.Y);
}

// AddEntry reads this position when it works out the scroll limit and does not look again, so the
// texts should be set before the entries are added.
void SignInMenu::SetOptionsStartYPos(float y)
{
    mOptionsFrame.setPosition(Vector2(KF_OPTIONS_X, y + KF_OPTIONS_GAP));
}

void SignInMenu::SetTitleText(StringId::EStringId title, StringId::EStringId subTitle)
{
    mTitleText.setStringID(title);
    mTitleSubText.setStringID(subTitle);
    ArrangeComponents();
}

void SignInMenu::SetHeading(StringId::EStringId heading)
{
    mHeadingText.setStringID(heading);
    mHeadingSubText.setStringID(StringId::EMPTY_STRING);
    ArrangeComponents();
}

void SignInMenu::SetHeading(StringId::EStringId heading, StringId::EStringId subTitle)
{
    mHeadingText.setStringID(heading);
    // Kept as well as shown: Update goes back to it when the highlighted entry has no subtitle of
    // its own.
    meDefaultHeadingSubTitle = subTitle;
    mHeadingSubText.setStringID(subTitle);
    ArrangeComponents();
}

void SignInMenu::SetHeading(StringId::EStringId heading, StringId::EStringId subTitle,
                            const vystl::map<int, vystl::wstring>& parameters)
{
    SetHeading(heading, subTitle);
    for (const auto& [key, text] : parameters)
        mHeadingSubText.SetStringParam(key, text);
    // SetHeading measured the text before it was filled in; the parameters can make it wrap to
    // more lines, so the stack is arranged again.
    ArrangeComponents();
}

// Both timelines are rewound, so the menu can come in more than once. A scrollable list starts
// scrolled past its end: with a minimum position of -120 the content begins at -120 -
// KF_SCROLL_START_OVERRUN, and Update glides it down to 0 after the slide.
void SignInMenu::AnimateIn()
{
    for (int timeline : {miInTimeline, miFadeInTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
    miMenuState = E_MENU_STATE_ANIMATING_IN;
    mContentFrame.setPosition(
        Vector2(0.0f, mbScrollable ? mScroller.getMinPosition() - KF_SCROLL_START_OVERRUN : 0.0f));
}

// Moves nothing itself. Update plays the slide and sets the state back to idle at its end, so the
// menu must go on being updated until then.
void SignInMenu::AnimateOutMenu()
{
    for (int timeline : {miOutTimeline, miFadeOutTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
    miMenuState = E_MENU_STATE_ANIMATING_OUT;
}

void SignInMenu::Update(vystl::wstring& selected, vystl::wstring& current, bool allowInput)
{
    // Worked out before the state changes below, so the frame in which the menu comes to rest
    // still ignores input.
    const bool input = allowInput && miMenuState == E_MENU_STATE_IDLE;
    BaseMenu::Update(selected, current, input, input);
    const float dt = View::GetGameTimestep();
    mAnimator.Update(dt);
    const float restX = ScreenWidth() * 0.5f + mfOffsetX;
    switch (miMenuState) {
    case E_MENU_STATE_ANIMATING_IN:
        mScreenOverlay.setAlpha(mAnimator.GetFloat(miFadeInTimeline));
        setPosition(Vector2(restX, mAnimator.GetFloat(miInTimeline) + mfOffsetY));
        if (mAnimator.IsFinished(miInTimeline)) {
            // Puts the menu exactly at rest; a long list then settles before input is taken.
            setPosition(Vector2(restX, ScreenHeight() * 0.5f + mfOffsetY));
            miMenuState = mbScrollable ? E_MENU_STATE_SETTLING_LIST : E_MENU_STATE_IDLE;
        }
        break;
    case E_MENU_STATE_SETTLING_LIST: {
        // A step that would pass 0 is cut to 0, so the content cannot come to rest below its
        // place.
        const float y = mContentFrame.getPosition().Y + dt * KF_SETTLE_SPEED;
        if (y >= 0.0f) {
            mContentFrame.setPosition(Vector2(0.0f, 0.0f));
            miMenuState = E_MENU_STATE_IDLE;
        } else {
            mContentFrame.setPosition(Vector2(0.0f, y));
        }
        break;
    }
    case E_MENU_STATE_IDLE:
        // The scroller moves the content from here on. While the list settles it is left alone, or
        // the two would both set the frame's position.
        if (mbScrollable) {
            mScroller.Update();
            mContentFrame.setPosition(Vector2(0.0f, mScroller.GetCurrentPosition()));
        }
        // The subtitle follows the highlight. It is set on a change alone, and the texts are not
        // restacked, so the options keep their place as the highlight moves.
        if (SignInMenuEntry* entry = SignInEntryAt(miHighlightIndex)) {
            const StringId::EStringId wanted = entry->meHeadingSubTitle == StringId::K_NONE
                                                   ? meDefaultHeadingSubTitle
                                                   : entry->meHeadingSubTitle;
            if (mHeadingSubText.getStringID() != wanted)
                mHeadingSubText.setStringID(wanted);
        }
        break;
    case E_MENU_STATE_ANIMATING_OUT:
        mScreenOverlay.setAlpha(mAnimator.GetFloat(miFadeOutTimeline));
        // X keeps its present value; the slide changes Y alone.
        setPosition(Vector2(getPosition().X, mAnimator.GetFloat(miOutTimeline) + mfOffsetY));
        if (mAnimator.IsFinished(miOutTimeline))
            miMenuState = E_MENU_STATE_IDLE;
        break;
    default:
        break;
    }
    // Runs after the switch because the fade depends on this frame's content position.
    UpdateTopFade();
}

void SignInMenu::UpdateTopFade()
{
    // The top fade lies over the title: at rest nothing is above it to fade, and the fade would
    // hide the title's upper half. It comes in as the content scrolls up under it, whole once the
    // content has moved up by its height.
    const float scrolled = -mContentFrame.getPosition().Y;
    // Content moved up by 15 of the fade's 30 pixels gives 0.5. Content pulled below its rest
    // position gives a negative value, which is clamped to 0.
    mTopFade.setAlpha(std::clamp(scrolled / K_FADE_SIZE.Y, 0.0f, 1.0f));
}

// Places the entry under the earlier ones and works out whether the list still fits. With the
// options at Y 300 and entries 260 high including a new one of 40, the limit is 580 - (300 + 260 +
// 40) = -20, less one more KF_ENTRY_GAP, so the content may scroll up by that much.
void SignInMenu::AddEntry(BaseMenuEntry* entry)
{
    BaseMenu::AddEntry(entry);
    entry->setPosition(Vector2(mfEntryX, mfEntriesHeight));
    const float height = entry->getHeight();
    mfEntriesHeight += height + KF_ENTRY_GAP;
    mOptionsFrame.AddChild(entry, 1);
    // The last entry counts twice, as the list always has.
    const float limit =
        K_LIST_LIMIT - (mOptionsFrame.getPosition().Y + mfEntriesHeight + height + KF_ENTRY_GAP);
    if (limit < 0.0f) {
        // The lowest limit wins, so a later, shorter entry cannot take scrolling room back.
        mScroller.setMinPosition(std::min(mScroller.getMinPosition(), limit));
        mbScrollable = true;
    }
}

void SignInMenu::AddEntry(StringId::EStringId caption, const vystl::wstring& id)
{
    AddEntry(new SignInMenuEntry(caption, id, getNumEntries()));
}

void SignInMenu::AddEntry(StringId::EStringId caption, const vystl::wstring& id, float textHeight)
{
    AddEntry(new SignInMenuEntry(caption, id, getNumEntries(), textHeight));
}

// A separator adds one gap to the list and none of its own height: AddEntry counts height and gap,
// then the height is taken off again and the separator is moved up by a gap. After entries ending
// at 100, with a gap of 6, it sits at 94 and the next entry at 106, whatever its height.
void SignInMenu::AddSeparatorEntry(const vystl::wstring& id)
{
    SignInSeparatorMenuEntry* separator = new SignInSeparatorMenuEntry(id, getNumEntries());
    AddEntry(separator);
    separator->setPosition(separator->getPosition() - Vector2(0.0f, KF_ENTRY_GAP));
    mfEntriesHeight -= separator->getHeight();
}

void SignInMenu::AddProfileEntry(StringId::EStringId caption, int count, const vystl::wstring& id)
{
    AddEntry(new SignInProfileMenuEntry(caption, count, id, getNumEntries()));
}

void SignInMenu::AddProfileEntry(const vystl::wstring& caption, int count, const vystl::wstring& id)
{
    AddEntry(new SignInProfileMenuEntry(caption, count, id, getNumEntries()));
}

// The layer is worked out before the entry joins the list: after two others it is 2 + 1 = 3.
void SignInMenu::AddEditBoxEntry(StringId::EStringId caption, const vystl::wstring& id,
                                 const vystl::wstring& text, StringId::EStringId prompt,
                                 OSKB::OnscreenKeyboard::EEntryBoxType type, int maxCharacters)
{
    // Each edit box's ticker gets a layer of its own above the fades': on the fades' layer the
    // first edit box's clip frame would cut the fades away to its own box.
    AddEntry(new SignInEditBoxMenuEntry(caption, id, getNumEntries() + KI_TICKER_LAYER_OFFSET, text, prompt,
                                        type, maxCharacters));
}

void SignInMenu::AddCheckBoxEntry(StringId::EStringId caption, const vystl::wstring& id, bool isTrue)
{
    AddEntry(new SignInCheckBoxMenuEntry(caption, id, getNumEntries(), isTrue));
}

// Also undoes what AddEntry built up (the next position, the scroll limit and the scrollable
// flag), so new entries start at the top of an unscrolled list.
void SignInMenu::RemoveAllEntries()
{
    BaseMenu::RemoveAllEntries();
    mfEntryX = 0.0f;
    mfEntriesHeight = 0.0f;
    SetUpScroller();
    mContentFrame.setPosition(Vector2(0.0f, 0.0f));
    mbScrollable = false;
}

// Null for an index outside the list and for an entry of another class, so callers can pass
// miHighlightIndex unchecked.
SignInMenuEntry* SignInMenu::SignInEntryAt(int index) const
{
    if (index < 0 || index >= getNumEntries())
        return nullptr;
    return dynamic_cast<SignInMenuEntry*>(GetEntryAt(index));
}

// A missing id or an entry of another type gives null, which the callers below turn into an empty
// string, false or no action.
template <class Entry>
Entry* SignInMenu::FindEntry(const vystl::wstring& id, BaseMenuEntry::EType type) const
{
    BaseMenuEntry* entry = GetEntry(id);
    if (entry == nullptr || entry->getType() != type)
        return nullptr;
    return dynamic_cast<Entry*>(entry);
}

vystl::wstring SignInMenu::GetEnteredText(const vystl::wstring& id) const
{
    const SignInEditBoxMenuEntry* entry =
        FindEntry<SignInEditBoxMenuEntry>(id, BaseMenuEntry::E_SIGN_IN_EDIT_BOX);
    return entry ? entry->getEnteredText() : vystl::wstring();
}

bool SignInMenu::GetCheckBoxIsTrue(const vystl::wstring& id) const
{
    const SignInCheckBoxMenuEntry* entry =
        FindEntry<SignInCheckBoxMenuEntry>(id, BaseMenuEntry::E_SIGN_IN_CHECK_BOX);
    return entry && entry->getIsTrue();
}

void SignInMenu::SetCheckBoxTrue(const vystl::wstring& id, bool isTrue)
{
    if (SignInCheckBoxMenuEntry* entry =
            FindEntry<SignInCheckBoxMenuEntry>(id, BaseMenuEntry::E_SIGN_IN_CHECK_BOX))
        entry->setIsTrue(isTrue);
}

void SignInMenu::SetIsSelectable(const vystl::wstring& id, bool selectable)
{
    // Walks the list rather than calling GetEntry, so entries that share an id all change.
    for (BaseMenuEntry* entry : maEntries)
        if (entry->getId() == id)
            entry->setSelectable(selectable);
}

void SignInMenu::SetEntryHeadingSubTitle(const vystl::wstring& id, StringId::EStringId subTitle)
{
    if (SignInMenuEntry* entry = dynamic_cast<SignInMenuEntry*>(GetEntry(id)))
        entry->meHeadingSubTitle = subTitle;
}

// Opens the shared keyboard for the highlighted edit box and returns at once. The text comes back
// later through mOnscreenKeyboard_EnabledChanged, which gets this menu as its argument, so the
// menu must stay alive until then.
void SignInMenu::SetupKeyboard(StringId::EStringId prompt, OSKB::OnscreenKeyboard::EEntryBoxType type)
{
    OSKB::OnscreenKeyboard* keyboard = View::mOnscreenKeyboard;
    const SignInEditBoxMenuEntry* entry =
        dynamic_cast<const SignInEditBoxMenuEntry*>(SignInEntryAt(miHighlightIndex));
    if (keyboard == nullptr || entry == nullptr)
        return;
    keyboard->setVisible(true);
    keyboard->setEnabled(true);
    keyboard->setMaxCharacters(entry->getMaxCharacters());
    keyboard->setChangeCallback(&SignInMenu::mOnscreenKeyboard_EnabledChanged, this);
    // This is the real text, not the masked one, so editing a password starts from its true
    // characters.
    keyboard->setText(entry->getEnteredText());
    keyboard->setPrompt(LanguageManager::FindString(prompt));
    keyboard->setEntryBoxType(type);
    keyboard->ResetCursorLocation();
}

// Static because the keyboard takes a plain function and a pointer. A call while the keyboard is
// still enabled is ignored; the rest runs once it has closed.
void SignInMenu::mOnscreenKeyboard_EnabledChanged(void* menu)
{
    OSKB::OnscreenKeyboard* keyboard = View::mOnscreenKeyboard;
    SignInMenu* self = static_cast<SignInMenu*>(menu);
    if (keyboard == nullptr || self == nullptr || keyboard->getEnabled())
        return;
    // After any other exit state the entry keeps its old text.
    if (keyboard->getExitState() == 1) {
        // The entry current now; when it is no edit box (the list changed meanwhile) the text goes
        // nowhere.
        if (auto* entry = dynamic_cast<SignInEditBoxMenuEntry*>(self->SignInEntryAt(self->miHighlightIndex)))
            entry->setEnteredText(keyboard->getText());
    }
    keyboard->setVisible(false);
    // Unhooked once closed, so that a later use of the shared keyboard does not write into this
    // menu.
    keyboard->setChangeCallback(nullptr, nullptr);
}

// Check boxes and edit boxes are dealt with here and leave the selection empty, so the caller sees
// no choice made; other entries go to the base class with it.
void SignInMenu::EntrySelected(vystl::wstring& selection)
{
    selection.clear();
    BaseMenuEntry* entry = getNumEntries() > 0 ? GetEntryAt(miHighlightIndex) : nullptr;
    if (entry == nullptr)
        return;
    switch (entry->getType()) {
    case BaseMenuEntry::E_SIGN_IN_CHECK_BOX:
        if (auto* box = dynamic_cast<SignInCheckBoxMenuEntry*>(entry))
            box->setIsTrue(!box->getIsTrue());
        View::PlayMenuSelect();
        break;
    case BaseMenuEntry::E_SIGN_IN_EDIT_BOX:
        if (auto* box = dynamic_cast<SignInEditBoxMenuEntry*>(entry))
            SetupKeyboard(box->getPrompt(), box->getEntryBoxType());
        View::PlayMenuSelect();
        break;
    default:
        BaseMenu::EntrySelected(selection);
        break;
    }
}

void SignInMenu::UpdateButtonPrompt()
{
    const BaseMenuEntry* entry = getNumEntries() > 0 ? GetEntryAt(miHighlightIndex) : nullptr;
    if (entry == nullptr)
        return;
    mButtonPrompt.setVisible(true);
    mButtonPrompt.setScaleFloat(0.8f);
    mButtonPrompt.setHandle(Vector2(0.0f, 0.5f));
    // For an entry 40 high with its corner at (100, 200) the prompt goes to (75, 220).
    mButtonPrompt.setPosition(
        Vector2(entry->getTopLeft().X - 25.0f, entry->getTopLeft().Y + entry->getHeight() * 0.5f));
}

void SignInMenu::Destruct()
{
    delete mpBacking;
    // Null, so that the destructor or the next Construct does not free it a second time.
    mpBacking = nullptr;
    mAnimator.ClearAllTimelines();
    mScroller.Destruct();
    mTitleText.Destruct();
    mTitleSubText.Destruct();
    mHeadingText.Destruct();
    mHeadingSubText.Destruct();
    // Goes through SetUpScroller, so the scroller destructed above is built afresh for an empty
    // list.
    RemoveAllEntries();
    mAnimator.ClearAllTimelines();
    // The ids mean nothing once their timelines are cleared; Construct must run and create new
    // ones before the menu can animate again.
    miInTimeline = miOutTimeline = miFadeInTimeline = miFadeOutTimeline = -1;
    miButtonPromptTimeline = -1;
}

// What scrolls goes under mContentFrame, and what stays put goes under the menu itself. The fades,
// at layer 5, lie over the content at 1, and the overlay and backing lie behind it at 0.
void SignInMenu::OnAddToTree()
{
    AddChild(&mScreenOverlay, 0);
    if (mpBacking)
        AddChild(mpBacking, 0);
    AddChild(&mContentFrame, 1);
    mContentFrame.AddChild(&mOptionsFrame, 1);
    mContentFrame.AddChild(&mTitleText, 3);
    mContentFrame.AddChild(&mTitleSubText, 3);
    mContentFrame.AddChild(&mHeadingText, 3);
    mContentFrame.AddChild(&mHeadingSubText, 3);
    mContentFrame.AddChild(&mServerIndicator, 3);
    AddChild(&mClipFrame, 4);
    AddChild(&mTopFade, 5);
    AddChild(&mBottomFade, 5);
    mButtonPrompt.RemoveFromTree();
    setInnerSize(Vector2(KF_WIDTH, KF_HEIGHT));
    Arrange();
}

// The entries stay on mOptionsFrame, since AddEntry and not OnAddToTree put them there; they
// return with that frame when the menu is added again.
void SignInMenu::OnRemoveFromTree()
{
    mScreenOverlay.RemoveFromTree();
    mContentFrame.RemoveFromTree();
    mOptionsFrame.RemoveFromTree();
    if (mpBacking)
        mpBacking->RemoveFromTree();
    mServerIndicator.RemoveFromTree();
    mClipFrame.RemoveFromTree();
    mTitleText.RemoveFromTree();
    mTitleSubText.RemoveFromTree();
    mHeadingText.RemoveFromTree();
    mHeadingSubText.RemoveFromTree();
    mTopFade.RemoveFromTree();
    mBottomFade.RemoveFromTree();
}

} // namespace ZarvoLib
