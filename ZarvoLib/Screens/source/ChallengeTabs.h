#pragma once
// The three pages of the challenge screen, each a full-page frame with a scrolling list of
// challenge lines and a pulsing text while the list is empty:
// - ChallengeTabStarts: the rivals that can be challenged; StartChallenge asks the server to start
//   a challenge with the current line's rival and, once it agrees, goes to the location select
//   screen; when another player is already starting one with that rival, a pop-up says so.
// - ChallengeTabYourTurns: the challenges where the rival has posted a score; StartChallenge asks
//   for the rival's result and, once it has arrived, goes straight to the challenge's event.
// - ChallengeTabTheirTurns: the challenges that wait for the rivals; lines are only selected.
// While a query is pending the list is frozen (no scrolling, taps or line updates) and
// IsInputAllowed is false; a query that fails returns to browsing without a message.
//
// The lists and the queries are the view-model manager's (View::mNetworkManager), which owns the
// challenge records; a tab owns its menu and text and the operation of its pending query, deleted
// once its result was read (one still pending when the tab is destructed goes back to the
// view-model manager, which lets the request queue delete it when it ends). Entering the screen
// again lets a pending compete query go, but the starts tab goes on waiting for its start, whose
// answer the server has acted on. Calling order: construct once; on each entry into the screen
// Construct, then PopulateList once the lists are filled; Update every frame; Destruct when the
// screen goes. Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "FerrobyMenu.h"

namespace ZarvoLib {

// What the three tabs share: the list, the empty-list text, building, touches and the current line.
class ChallengeTab : public CGt2dFrame {
public:
    // The level start location of a challenge level.
    static constexpr int KI_CHALLENGE_START_LOCATION = 4;
    enum EState : int {
        E_STATE_BROWSING = 0,
        E_STATE_WAITING = 1,
    };

    // A query still out (the starts tab keeps its start across visits) goes back to the view-model
    // manager, so that the screens' release at the program's end leaves nothing behind.
    ~ChallengeTab() override;
    ChallengeTab(const ChallengeTab&) = delete;
    ChallengeTab& operator=(const ChallengeTab&) = delete;

    using CGt2dFrame::Construct;
    // A fresh menu of three lines on layer 1, centred at the page's top; the empty-list text under
    // it; the page's size.
    void Construct() override;
    // One line per challenge of the tab's list, in list order, with the ids prefix0, prefix1, ...;
    // lines already listed stay.
    void PopulateList();
    // Whether a finger is held on the list.
    bool IsTouching() const;
    // The current line's challenge; null while the list is empty.
    Network::Challenge* getCurrentChallenge() const;
    // The menu's entries are destroyed, the text released and a pending query let go of.
    void Destruct();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const FerrobyMenu& getMenu() const { return mMenu; }
    FerrobyMenu& getMenu() { return mMenu; }
    const CGt2dObjectText& getNoChallengesText() const { return mNoChallengesText; }

protected:
    using ListGetter = const vystl::vector<Network::Challenge*>& (*)();
    ChallengeTab(const char16_t* idPrefix, StringId::EStringId emptyText, ListGetter list);

    // The empty-list text shows while the list is empty, pulsing between full and 105 % size.
    void UpdateNoChallengesText();
    void UpdateMenu(vystl::wstring& selection);
    // Sends the view-model manager's query for the current line's rival (storing the line's
    // challenge as the current one) while a server connection is possible; null when nothing was
    // sent.
    using Query = Network::HTTPServerOperation* (Network::NetworkViewModelManager::*)(std::int64_t);
    Network::HTTPServerOperation* SendQuery(Query query);

    FerrobyMenu mMenu;
    CGt2dObjectText mNoChallengesText;
    // The pending query's operation (null while browsing).
    Network::HTTPServerOperation* mpOperation = nullptr;

private:
    const char16_t* mpIdPrefix;
    StringId::EStringId meEmptyText;
    ListGetter mList;
};

class ChallengeTabStarts : public ChallengeTab {
public:
    ChallengeTabStarts();
    ~ChallengeTabStarts() override = default;

    // Empties selection; browsing, the list's tap goes into it; waiting, the start's answer.
    void Update(vystl::wstring& selection);
    // Sends the start query for the current line's rival while a server connection is possible.
    void StartChallenge();
    bool IsInputAllowed() const { return meState == E_STATE_BROWSING; }
    void SpawnPopup_OtherUserAlreadyCreating();
    int getState() const { return meState; }

private:
    int meState = E_STATE_BROWSING;
};

class ChallengeTabYourTurns : public ChallengeTab {
public:
    ChallengeTabYourTurns();
    ~ChallengeTabYourTurns() override = default;

    void Construct() override;
    // Browsing, the list's tap goes into selection; waiting, the rival's result.
    void Update(vystl::wstring& selection);
    // Sends the compete query for the current line's rival while a server connection is possible.
    void StartChallenge();
    bool IsInputAllowed() const { return meState == E_STATE_BROWSING; }
    int getState() const { return meState; }

private:
    int meState = E_STATE_BROWSING;
};

class ChallengeTabTheirTurns : public ChallengeTab {
public:
    ChallengeTabTheirTurns();
    ~ChallengeTabTheirTurns() override = default;

    // The list's tap goes into selection; always browsing.
    void Update(vystl::wstring& selection);
};

} // namespace ZarvoLib
