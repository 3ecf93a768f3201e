#pragma once
// The pop-up the challenge screen opens when the player picks a challenge: the challenge body
// slides up over the dimmed backing, the head-to-head history with the rival is asked for, the
// body's statistics show in the first idle frame after the history has arrived, and the player
// then goes back, forfeits or plays. The choice reaches the caller's callback as an item name: the
// back item name it gave, "forfeit" or "play"; an empty name when the history request failed or
// the connection was lost (the pop-up then goes at once, whatever its state).
//
// Until the history is there the pop-up takes no input. The B button goes back silently; touches
// are read from the frame's touch point 0 (back, then forfeit, then play; a button the body does
// not show takes none); B wins over a touch in the same frame. The pop-up opens in 0.5 s of game
// time and has finished 0.5 s after a choice.
//
// Open it with Spawn: the pop-up manager owns, updates and deletes it. It owns its history request
// and hands one still pending back to the view-model manager when it goes. Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ChallengePopUpBody.h"

namespace ZarvoLib {

namespace Network {
class HTTPServerOperation;
}

class ChallengeHistoryPopUp : public PopUp {
public:
    static constexpr const char16_t* K_FORFEIT = u"forfeit";
    static constexpr const char16_t* K_PLAY = u"play";

    // Builds the pop-up for the rival (64-bit online id) and stacks it on the pop-up manager.
    // backItemName is the result of going back; eventName is the challenge's level (empty for
    // none); showPlay and showForfeit choose the action buttons the body offers.
    static void Spawn(const vystl::wstring& backItemName, std::int64_t rivalId, PopUpCallback callback,
                      void* userData, bool showPlay, bool showForfeit, const vystl::wstring& eventName);

    ChallengeHistoryPopUp(const vystl::wstring& backItemName, std::int64_t rivalId, PopUpCallback callback,
                          void* userData, bool showPlay, bool showForfeit, const vystl::wstring& eventName);
    ~ChallengeHistoryPopUp() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Update() override;
    // Closed and faded out, or the history failed, or the connection was lost.
    bool getIsFinished() override;

    const ChallengePopUpBody& getChallengeBody() const { return mChallengeBody; }
    bool getStatsShown() const { return mbStatsShown; }

private:
    // The body's place for a slide offset.
    void PlaceBody(float offset);
    // The choice made this frame, if any (empty for none).
    vystl::wstring TakeInput();

    ChallengePopUpBody mChallengeBody;
    vystl::wstring mBackItemName;
    bool mbHistoryFailed = false;
    bool mbHistoryReady = false;
    bool mbStatsShown = false;
    Network::HTTPServerOperation* mpHistoryOperation = nullptr;
};

} // namespace ZarvoLib
