#pragma once
// One page of the event strip: it decorates the layout's three event buttons of an intersection
// with the event's name and won stars, a lock while the event is locked and a NEW badge while it is
// open but not yet played, and the row's leaderboard button with the player's zudav-wall place on
// a strip in the event's colour; a sheen lies over each of the six buttons.
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibWidgets/Button.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class EventSelectIntersection : public CGt2dFrame {
public:
    // The three events of an intersection, in the order of the card's rows (top to bottom).
    enum EEvent { E_ZIDIZUDI = 0, E_VOVARA = 1, E_ROADBLOCK = 2, KI_NUM_EVENTS = 3 };
    static constexpr int KI_NUM_STARS = 5;
    // The six layout layers of an intersection; not owned.
    struct Layers {
        AnimationLayer* mpVovaRa = nullptr;
        AnimationLayer* mpRoadBlock = nullptr;
        AnimationLayer* mpZidiZudi = nullptr;
        AnimationLayer* mpVovaRaHighScore = nullptr;
        AnimationLayer* mpRoadBlockHighScore = nullptr;
        AnimationLayer* mpZidiZudiHighScore = nullptr;
    };

    // Room for the longest level name ("endless18") in each of the card's level names and for its
    // event's name in each name text, which it writes anew on each build.
    EventSelectIntersection();
    ~EventSelectIntersection() override;
    using CGt2dFrame::Construct;
    // Builds the card of the intersection (0 to 17) on its layers (a missing layer leaves its
    // pieces off).
    void Construct(int intersection, const Layers& layers);
    void setVisible(bool visible) override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Destruct();
    // Per frame: the NEW badges' glints.
    void Update();
    // Hides the NEW badges while the leaderboard panel is open over the page (its back arrow stands
    // where the first badge is), and shows the open events' badges again when it has gone.
    void ShowNewBadges(bool show);
    // The three zudav-wall place texts read again from the view's positions dictionary.
    void SetupIntersectionPostions();
    // The place text of a level: its stored zudav-wall place counted from 1, or empty when the
    // level is unknown or no place is stored.
    static vystl::wstring LevelPositionText(const vystl::wstring& levelName);

    // The text of a stored zudav-wall position (counted from 0): the place counted from 1, or
    // empty for none (-1).
    static vystl::wstring PositionText(int storedPosition);

    const CGt2dObjectText& getName(EEvent event) const { return maNames[event]; }
    const CGt2dObjectImage& getLock(EEvent event) const { return maLocks[event]; }
    const Button& getNewBadge(EEvent event) const { return maNewBadges[event]; }
    const CGt2dObjectImage& getStar(EEvent event, int star) const { return maStars[event][star]; }
    const vystl::wstring& getLevelName(EEvent event) const { return maLevelNames[event]; }
    const CGt2dObjectImage& getTint(EEvent event) const { return maTints[event]; }
    const ButtonSheen& getSheen(EEvent event) const { return maSheens[event]; }
    const ButtonSheen& getHighScoreSheen(EEvent event) const { return maHighScoreSheens[event]; }
    const CGt2dObjectText& getPosition(EEvent event) const { return maPositions[event]; }

private:
    bool StarWon(EEvent event, int star) const;
    void Detach();

    CGt2dObjectImage maStars[KI_NUM_EVENTS][KI_NUM_STARS];
    CGt2dObjectImage maLocks[KI_NUM_EVENTS];
    CGt2dObjectText maNames[KI_NUM_EVENTS];
    CGt2dObjectText maPositions[KI_NUM_EVENTS];
    Button maNewBadges[KI_NUM_EVENTS];
    // The events open and not yet played, which show a NEW badge.
    bool mabNew[KI_NUM_EVENTS] = {};
    CGt2dObjectImage maTints[KI_NUM_EVENTS];
    ButtonSheen maSheens[KI_NUM_EVENTS];
    ButtonSheen maHighScoreSheens[KI_NUM_EVENTS];
    vystl::wstring maLevelNames[KI_NUM_EVENTS];
    int miIntersectionIndex = 0;
};

} // namespace ZarvoLib
