#pragma once
// One modal message box: a screen-wide dark backing that fades in over whatever is behind it, and
// a framed body (heading, title, text, optional error-code line and menu) that slides up from
// below the screen into its centre. It waits until the player chooses an answer, or until its poll
// function says it may close, then slides the body down, fades the backing out and reports itself
// finished: the body slides in 0.3 s and the backing fades over 0.5 s each way, so it reacts to
// input from 0.5 s after it opened and is finished 0.5 s after it began to close.
//
// The pop-up manager creates, stacks, updates and deletes pop-ups; nothing else holds one. It
// animates with the game timestep, so it runs while the simulation is paused. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibPopUps/PopUpBody.h"
#include "ZarvoLibWidgets/PopUpItems.h"

namespace ZarvoLib {

class PopUp : public CGt2dFrame {
public:
    // Widths of the body, and its least height, in layout pixels.
    static constexpr float KF_X_SIZE = 410.0f;
    static constexpr float KF_X_SIZE_WIDE = 900.0f;
    static constexpr float KF_MIN_Y_SIZE = 50.0f;
    // The backing's full opacity over the menus and during play.
    static constexpr float KF_MENU_BACKING_ALPHA = 0.9f;
    static constexpr float KF_PLAY_BACKING_ALPHA = 0.5f;
    // The fade-in key after which the pop-up waits for input.
    static constexpr const char* K_REACHED_IDLE = "reached_idle";

    enum EState : int { E_STATE_OPENING = 0, E_STATE_WAITING = 1, E_STATE_CLOSING = 2 };

    // The pop-up forms: wide pop-ups use the wide body width.
    // A localised title over a literal body text.
    PopUp(StringId::EStringId title, const vystl::wstring& body, const PopUpReplacements& replacements,
          const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
          const vystl::wstring& highlightId, PopUpCallback callback, void* userData, bool wide);
    // Localised title and body, answers with gestures, and a poll function.
    PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
          const vystl::vector<MotionOption>& options, const vystl::vector<PopupMenuItem>& items,
          const vystl::wstring& backId, const vystl::wstring& highlightId, PopUpCallback callback,
          PopUpPollFunction poll, void* userData, bool wide);
    // Localised title and body, answers with gestures (often none).
    PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
          const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
          const vystl::wstring& highlightId, PopUpCallback callback, void* userData, bool wide,
          const vystl::vector<MotionOption>& options);
    // A localised heading in its colour over localised title and body.
    PopUp(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
          const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
          const vystl::wstring& backId, const vystl::wstring& highlightId, PopUpCallback callback,
          void* userData, bool wide, Color headingColour);
    // Literal texts and answers; the answer at selectedIndex is highlighted.
    PopUp(const vystl::wstring& title, const vystl::wstring& body, const vystl::vector<PopupMenuItem2>& items,
          const vystl::wstring& backId, int selectedIndex, PopUpCallback callback, void* userData, bool wide);
    // A message without answers (normal width) that closes only when its poll function says so.
    PopUp(StringId::EStringId title, StringId::EStringId body, const PopUpReplacements& replacements,
          PopUpPollFunction poll, void* userData);
    // No body: the base of pop-ups that draw their own contents over the backing.
    PopUp();
    ~PopUp() override;
    PopUp(const PopUp&) = delete;
    PopUp& operator=(const PopUp&) = delete;

    // The backing, then the body; during play the pop-up moves by the hardware offset of pop-ups.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The 2D tree lets the pop-up's frames see the real input while it synchronises them.
    bool IsPopup() const override { return true; }

    // The four timelines (fade-in, slide-in, fade-out, slide-out); the backing's full opacity is
    // chosen here, from whether the game is in the menus.
    virtual void SetupAnimator();
    // One frame while the pop-up is the top of the stack.
    virtual void Update();
    // Closing, and the fade-out has ended.
    virtual bool getIsFinished();

    // The screen-wide dark backing, transparent until the fade-in moves it.
    void SetupBacking();
    // Where the body rests: the centre of the menus' layout area in the menus, else of the console.
    void SetupOriginalPosition();
    // Starts closing: the fade-out and slide-out play. Callers may close the top pop-up early this
    // way; its callback then receives an empty entry id.
    void StartClosing();
    // Calls the completion callback, if any, with the chosen entry's id and the user data.
    void OnFinished();
    // Shows the code under the body's text; a pop-up without a body drops it.
    void AddErrorCode(const vystl::wstring& code);

    EState getState() const { return meState; }
    const vystl::wstring& getSelectedItemName() const { return mSelectedItemName; }
    const vystl::wstring& getHighlightedItemName() const { return mHighlightedItemName; }
    Vector2 getCentrePosition() const { return mCentrePosition; }
    bool getHasBody() const { return mbHasBody; }
    PopUpBody& getBody() { return mBody; }
    const CGt2dObjectImage& getBacking() const { return mBacking; }

protected:
    EState meState = E_STATE_OPENING;
    vystl::wstring mSelectedItemName;
    vystl::wstring mHighlightedItemName;
    Animator mAnimator;
    int miFadeInTimeline = -1;
    int miSlideInTimeline = -1;
    int miFadeOutTimeline = -1;
    int miSlideOutTimeline = -1;
    Vector2 mCentrePosition;
    bool mbHasBody = false;
    PopUpBody mBody;
    CGt2dObjectImage mBacking;
    PopUpCallback mpCallback = nullptr;
    PopUpPollFunction mpPollFunction = nullptr;
    void* mpUserData = nullptr;

private:
    // Steps 2 and 3 of the body's construction: timelines and backing, then the body is built
    // (by build, given the width), centred, and placed one console height below its resting place.
    template <class Build>
    void Open(bool wide, Build build, PopUpCallback callback, PopUpPollFunction poll, void* userData);
    // The body's place for a slide offset.
    void PlaceBody(float offset);
};

} // namespace ZarvoLib
