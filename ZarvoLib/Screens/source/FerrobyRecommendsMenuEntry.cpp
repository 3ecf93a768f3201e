/*
 * Builds one row of the list from a recommendation record and attaches or detaches its parts as
 * the row enters or leaves the tree. Construct looks up the event's colour, the player's place and
 * the friend's score, then positions everything from the measured sizes of the button, band and
 * box textures. The headline, ticker, score, sign and one sheen hang under the box, while the
 * tint, place number and other sheen hang under the high-score button, so their positions are
 * relative to those two. Construct has to come before the row is attached or updated.
 */
#include "FerrobyRecommendsMenuEntry.h"

#include "DecimalText.h"
#include "XnaGraphics/Color.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The local player's 0-based place on the event's zudav wall, or -1.
int LocalPlayerPosition(int eventId)
{
    if (View::mNetworkManager == nullptr)
        return -1;
    // An event without an entry gives the same -1 as a missing network manager, so Construct has a
    // single case to test for.
    const auto& positions =
        View::mNetworkManager->GetNetworkViewModelManager()->getEventLocalPlayerPositionDictionary();
    const auto found = positions.find(eventId);
    return found == positions.end() ? -1 : found->second;
}

// Looks up the friend's personal best by gamertag and event; without a network manager the result
// is -1.
int FriendBestScore(const vystl::wstring& gamertag, int eventId)
{
    if (View::mNetworkManager == nullptr)
        return -1;
    return View::mNetworkManager->GetNetworkViewModelManager()->GetScoreForPlayerPersonalBest(gamertag,
                                                                                              eventId);
}

} // namespace

FerrobyRecommendsMenuEntry::FerrobyRecommendsMenuEntry(const vystl::wstring& id)
    : BaseMenuEntry(id, E_TYPE_FERROBY_LIST)
{
}

void FerrobyRecommendsMenuEntry::Construct(Network::Recommendation* recommendation)
{
    const int eventId = recommendation->getEventID();
    const Color eventColour = Progression::GetEventColour(eventId);

    mHighScoreButton = CGt2dObjectImage(TextureSheetManager::GetTexture(K_HIGH_SCORE_BUTTON));
    mHighScoreButton.setPressFeedback(true);
    // The button is measured first because the tint, the place number, the box and the button's
    // own position all depend on its size.
    const Vector2 button = mHighScoreButton.getInnerSize();

    mHighScoreTint = CGt2dObjectImage(TextureSheetManager::GetTexture(K_HIGH_SCORE_TINT));
    mHighScoreTint.setHandle(Vector2(0.5f, 0.0f));
    mHighScoreTint.setColour(eventColour);
    mHighScoreTint.setPosition(Vector2(button.X / 2.0f, 72.5f));

    // Places count from 0, so a stored 0 is shown as 1. Without a place the text is built empty
    // and hidden, which keeps it valid for OnAddToTree, where it is attached regardless.
    const int position = LocalPlayerPosition(eventId);
    const bool hasPosition = position != -1;
    mPositionText.Construct(Fonts::m2dHelveticaStdBd,
                            hasPosition ? DecimalText(position + 1) : vystl::wstring(), 80.0f,
                            CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // The handle at the bottom middle keeps the number centred on the button, whatever its digit
    // count, with its lower edge at 93.
    mPositionText.setHandle(Vector2(0.5f, 1.0f));
    mPositionText.setColour(Color::getBlack());
    mPositionText.setPosition(Vector2(button.X / 2.0f, 93.0f));
    mPositionText.setVisible(hasPosition);

    mPlayerPicture.Construct(recommendation->getGamertag());
    mPlayerPicture.setHandle(Vector2(0.0f, 0.0f));
    mPlayerPicture.setPosition(Vector2(20.0f, 0.0f));

    mBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_BOX));
    mBox.setHandle(Vector2(0.0f, 0.0f));
    // The picture's slot is as wide as the button. With a button 150 wide and a box 600 wide, the
    // box starts at 170 and the button, placed further down, at 600 + 150 + 20 = 770, directly
    // against the box's right edge.
    mBox.setPosition(Vector2(button.X + 20.0f, 0.0f));
    mBox.setPressFeedback(true);

    mColourBand = CGt2dObjectImage(TextureSheetManager::GetTexture(K_COLOUR_BAND));
    mColourBand.setHandle(Vector2(0.0f, 0.0f));
    mColourBand.setPosition(Vector2(0.0f, 0.0f));
    mColourBand.setColour(eventColour);
    // The headline and the ticker take their width from the band: a band 500 wide leaves 468 for
    // text, which from x = 18 ends 14 short of the band's right edge.
    const float bandWidth = mColourBand.getInnerSize().X;

    mHeadlineText.Construct(Fonts::m2dHelveticaStdCnBd, recommendation->getRecommendsHeadline(), 36.0f,
                            CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mHeadlineText.setColour(Color::getBlack());
    mHeadlineText.setWordWrap(true);
    mHeadlineText.setBoxWidth(bandWidth - 32.0f);
    mHeadlineText.setPosition(Vector2(18.0f, 12.0f));
    mHeadlineText.setIgnoreTags(true);

    // Story and call to action are joined with a space into one string, so they run through the
    // ticker as a single line.
    mStoryTicker.Construct(recommendation->getStory() + u" " + recommendation->getCallToAction(),
                           Fonts::m2dHelveticaStdCnBd, 36.0f, 60.0f, 30.0f, 0.0f, bandWidth - 32.0f, 0,
                           Vector2(), Vector2(), false);
    mStoryTicker.setTextColour(Color::getWhite());
    mStoryTicker.setPosition(Vector2(18.0f, 44.0f));
    mStoryTicker.setIgnoreTags(true);

    mScoreText.Construct(
        Fonts::m2dHelveticaStdCnBd,
        LanguageManager::FormatCurrency(FriendBestScore(recommendation->getGamertag(), eventId)), 50.0f,
        CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mScoreText.setColour(Color::getWhite());
    mScoreText.setWordWrap(true);
    mScoreText.setPosition(Vector2(23.0f, 78.0f));
    mScoreText.setIgnoreTags(true);

    mJunctionSign =
        CGt2dObjectImage(UIImageDictionary::GetTexture(Progression::GetJunctionSignForEventID(eventId)));
    mJunctionSign.setScaleFloat(0.4f);
    mJunctionSign.setPosition(Vector2(318.0f, 86.0f));

    const Vector2 box = mBox.getInnerSize();
    mHighScoreButton.setPosition(Vector2(box.X + button.X + 20.0f, 0.0f));
    // Only the box and the high-score button react to presses.
    setPressFeedback(false);

    // Each sheen is 12 narrower and 6 lower than its parent and centred on it, which leaves 6 free
    // at either side and 3 above and below. A button of 150 by 100 gets a sheen of 138 by 94
    // centred at (75, 50).
    mHighScoreSheen.setHandle(Vector2(0.5f, 0.5f));
    mHighScoreSheen.Construct(Vector2(button.X - 12.0f, button.Y - 6.0f));
    mHighScoreSheen.setPosition(button * 0.5f);
    mBoxSheen.setHandle(Vector2(0.5f, 0.5f));
    mBoxSheen.Construct(Vector2(box.X - 12.0f, box.Y - 6.0f));
    mBoxSheen.setPosition(box * 0.5f);

    mpRecommendation = recommendation;
}

void FerrobyRecommendsMenuEntry::Destruct()
{
    mHeadlineText.Destruct();
    mStoryTicker.Destruct();
    mScoreText.Destruct();
    mPlayerPicture.mGamerPic.Destruct();
}

// The list calls this for its detached entries too, so a story's ticker is also updated while its
// row is scrolled out of the window.
void FerrobyRecommendsMenuEntry::Update()
{
    MeasureSizes();
    Arrange();
    mStoryTicker.Update();
}

// Runs again whenever the list scrolls the row back into its window, so it just links parts that
// Construct has already built. The ticker takes layer 1 inside the box, where the other parts
// share layer 0.
void FerrobyRecommendsMenuEntry::OnAddToTree()
{
    BaseMenuEntry::OnAddToTree();
    AddChild(&mBox, 0);
    AddChild(&mPlayerPicture, 0);
    mBox.AddChild(&mColourBand, 0);
    mBox.AddChild(&mHeadlineText, 0);
    mBox.AddChild(&mStoryTicker, 1);
    mBox.AddChild(&mScoreText, 0);
    mBox.AddChild(&mBoxSheen, 0);
    mBox.AddChild(&mJunctionSign, 0);
    AddChild(&mHighScoreButton, 0);
    mHighScoreButton.AddChild(&mHighScoreTint, 0);
    mHighScoreButton.AddChild(&mPositionText, 0);
    mHighScoreButton.AddChild(&mHighScoreSheen, 0);
    MeasureSizes();
    Arrange();
}

// Undoes OnAddToTree, taking the parts inside the box and the button out before the box and the
// button themselves. A part attached there needs its removal here as well, since a row can come
// and go many times while the list scrolls.
void FerrobyRecommendsMenuEntry::OnRemoveFromTree()
{
    BaseMenuEntry::OnRemoveFromTree();
    mColourBand.RemoveFromTree();
    mHeadlineText.RemoveFromTree();
    mStoryTicker.RemoveFromTree();
    mScoreText.RemoveFromTree();
    mBoxSheen.RemoveFromTree();
    mJunctionSign.RemoveFromTree();
    mBox.RemoveFromTree();
    mPlayerPicture.RemoveFromTree();
    mHighScoreTint.RemoveFromTree();
    mPositionText.RemoveFromTree();
    mHighScoreSheen.RemoveFromTree();
    mHighScoreButton.RemoveFromTree();
}

} // namespace ZarvoLib
