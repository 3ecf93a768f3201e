#pragma once
// One friend suggestion in the Ferroby list: a box with the suggested player's name and a line
// naming the friends the player shares with them, and the suggested player's picture against the
// box's right edge. The whole entry reacts to presses. Names from the server are shown as typed.
//
// Built once by Construct from a record the view-model manager owns, which must outlive the entry.
// Destruct releases the texts and withdraws the picture request; the owning menu calls it before
// deleting the entry. Main thread only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibNetwork/FriendRecommendation.h"
#include "PlayerPicture.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class FerrobyFriendRecommendMenuEntry : public BaseMenuEntry {
public:
    static constexpr const char16_t* K_COLOUR_BLOCK = u"UI\\ios_style\\FERROBY_FRIENDS_COLOUR_BLOCK";
    static constexpr const char16_t* K_BOX = u"UI\\ios_style\\FERROBY_RECOMMENDS_BOX";

    explicit FerrobyFriendRecommendMenuEntry(const vystl::wstring& id);
    ~FerrobyFriendRecommendMenuEntry() override = default;

    using BaseMenuEntry::Construct;
    // Builds every part from the record (not null), which the entry keeps and never writes.
    void Construct(Network::FriendRecommendation* recommendation);
    void Destruct() override;
    void Update() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    Network::FriendRecommendation* getCurrentFriendRecommend() const { return mpFriendRecommendation; }
    const CGt2dObjectText& getNameText() const { return mNameText; }
    const CGt2dObjectText& getMutualFriendsText() const { return mMutualFriendsText; }
    PlayerPicture& getPlayerPicture() { return mPlayerPicture; }

private:
    CGt2dObjectImage mColourBlock;
    CGt2dObjectImage mBox;
    CGt2dObjectText mNameText;
    ButtonSheen mBoxSheen;
    PlayerPicture mPlayerPicture;
    CGt2dObjectText mMutualFriendsText;
    Network::FriendRecommendation* mpFriendRecommendation = nullptr;
};

} // namespace ZarvoLib
