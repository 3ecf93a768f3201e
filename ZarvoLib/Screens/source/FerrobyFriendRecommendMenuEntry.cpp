/*
 * Fills one friend suggestion: a box with the suggested player's name and a line about mutual
 * friends, and that player's picture to its right. Construct does all the building from the record
 * and hangs nearly everything on the box's size, so the box's texture is loaded first. Afterwards
 * Update only measures and arranges, while the tree methods attach and detach the same six parts.
 * Destruct releases the two texts and the picture's image.
 */
#include "FerrobyFriendRecommendMenuEntry.h"

#include "DecimalText.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

FerrobyFriendRecommendMenuEntry::FerrobyFriendRecommendMenuEntry(const vystl::wstring& id)
    : BaseMenuEntry(id, E_TYPE_FERROBY_LIST)
{
}

void FerrobyFriendRecommendMenuEntry::Construct(Network::FriendRecommendation* recommendation)
{
    mBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX));
    mBox.setHandle(Vector2(0.0f, 0.0f));
    mBox.setPosition(Vector2(0.0f, 0.0f));
    const Vector2 box = mBox.getInnerSize();

    mColourBlock = CGt2dObjectImage(TextureSheetManager::GetTexture(K_COLOUR_BLOCK));
    mColourBlock.setHandle(Vector2(0.0f, 0.0f));
    mColourBlock.setPosition(Vector2(0.0f, 0.0f));

    mBoxSheen.setHandle(Vector2(0.5f, 0.5f));
    // Centred on the box, the sheen stays 6 pixels inside its sides and 3 inside its top and
    // bottom: a box of 600 by 120 gives 588 by 114 around (300, 60).
    mBoxSheen.Construct(Vector2(box.X - 12.0f, box.Y - 6.0f));
    mBoxSheen.setPosition(mBox.getPosition() + box * 0.5f);

    mNameText.Construct(Fonts::m2dHelveticaStdCnBd, recommendation->getFriendToAdd(), 36.0f,
                        CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mNameText.setColour(Microsoft::Xna::Framework::Graphics::Color::getBlack());
    mNameText.setWordWrap(true);
    // The text starts at 18, so a width of box - 32 leaves 14 pixels free on the right: in a box
    // of 600 a line may run from 18 to 586.
    mNameText.setBoxWidth(box.X - 32.0f);
    mNameText.setPosition(Vector2(18.0f, 12.0f));
    mNameText.setIgnoreTags(true);

    // One and two mutual friends are named; any other count (none, or a count the reply did not
    // carry) takes the longer form with both names and the number of further friends. A reply that
    // names no mutual friend gets no line ("Friends with , and 0 more" would say nothing true).
    const int mutual = recommendation->getMutualFriends();
    const StringId::EStringId id = mutual == 1   ? StringId::FRIENDS_REC_ONE
                                   : mutual == 2 ? StringId::FRIENDS_REC_TWO
                                                 : StringId::FRIENDS_REC_MORE_THAN_TWO;
    if (recommendation->getFriend1().empty()) {
        // An empty text is still constructed, so the settings after the branch and Destruct apply
        // in both cases.
        mMutualFriendsText.Construct(Fonts::m2dHelveticaStdCnBd, vystl::wstring(), 36.0f,
                                     CGt2dObjectText::E_TEXT_EFFECT_NONE);
    } else {
        mMutualFriendsText.Construct(Fonts::m2dHelveticaStdCnBd, id, 36.0f,
                                     CGt2dObjectText::E_TEXT_EFFECT_NONE);
        // The parameters filled match the form chosen above: a count of 1 fills only 0, a count of
        // 2 fills 0 and 1, and a count of 5 fills 0, 1 and 2. The last number is the record's own
        // figure for further friends, not the count less two.
        mMutualFriendsText.SetStringParam(0, recommendation->getFriend1());
        if (mutual != 1)
            mMutualFriendsText.SetStringParam(1, recommendation->getFriend2());
        if (mutual != 1 && mutual != 2)
            mMutualFriendsText.SetStringParam(2, DecimalText(recommendation->getOtherMutualFriends()));
    }
    mMutualFriendsText.setIgnoreTags(true);
    mMutualFriendsText.setPosition(Vector2(18.0f, 55.0f));
    mMutualFriendsText.setBoxWidth(box.X - 32.0f);
    mMutualFriendsText.setWordWrap(true);

    mPlayerPicture.Construct(recommendation->getFriendToAdd());
    mPlayerPicture.setHandle(Vector2(0.0f, 0.0f));
    // The picture begins exactly where the box ends, so the line is wider than the box by the
    // picture's width.
    mPlayerPicture.setPosition(Vector2(box.X, 0.0f));

    // Only the pointer is kept, so the record has to live as long as anything reads it through
    // this entry.
    mpFriendRecommendation = recommendation;
}

void FerrobyFriendRecommendMenuEntry::Destruct()
{
    mNameText.Destruct();
    mMutualFriendsText.Destruct();
    mPlayerPicture.mGamerPic.Destruct();
}

void FerrobyFriendRecommendMenuEntry::Update()
{
    MeasureSizes();
    Arrange();
}

void FerrobyFriendRecommendMenuEntry::OnAddToTree()
{
    BaseMenuEntry::OnAddToTree();
    AddChild(&mBox, 0);
    AddChild(&mColourBlock, 0);
    AddChild(&mNameText, 0);
    AddChild(&mMutualFriendsText, 1);
    AddChild(&mPlayerPicture, 0);
    AddChild(&mBoxSheen, 0);
    MeasureSizes();
    Arrange();
}

// Mirrors OnAddToTree part by part: a part added there needs its own call here, or it would not be
// detached with the entry.
void FerrobyFriendRecommendMenuEntry::OnRemoveFromTree()
{
    BaseMenuEntry::OnRemoveFromTree();
    mBox.RemoveFromTree();
    mColourBlock.RemoveFromTree();
    mNameText.RemoveFromTree();
    mMutualFriendsText.RemoveFromTree();
    mPlayerPicture.RemoveFromTree();
    mBoxSheen.RemoveFromTree();
}

} // namespace ZarvoLib
