// The instruction card on a small instruction layout written with the data builder's writer: the
// picture, title, text and continue button in their layers' places, the title's and the text's
// fitting, the continue press ignored while the card opens, the layout's out section ending the
// card, and a pending error code swallowed by it.
#include "PopUpTestSupport.h"

#include "AnimationTestSupport.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibPopUps/TutorialPopUp.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace PopUpTest;
using ZarvoLib::PopUp;
using ZarvoLib::PopUpManager;
using ZarvoLib::TutorialPopUp;
namespace StringId = ZarvoLib::StringId;
using A = ZarvoLib::AnimationDictionary;

// The layout: idle from 1 s to 2 s, 3 s long, so the out section lasts 1 s.
constexpr float KF_IDLE_IN = 1.0f;
constexpr float KF_IDLE_OUT = 2.0f;
constexpr float KF_LENGTH = 3.0f;
// The card has no layer for its instruction text. The text takes its place from the picture layer,
// so this point is checked for both the picture and the text.
const Xna::Vector2 K_PICTURE_AT(640.0f, 300.0f);
const Xna::Vector2 K_TITLE_AT(640.0f, 100.0f);
const Xna::Vector2 K_CONTINUE_AT(900.0f, 600.0f);
// The image is found in two hops: K_IMAGE is the key the card is given, maImagePaths turns it into
// K_IMAGE_PATH, and the texture cell is registered under that path. SetUp has to supply both hops.
const char16_t* const K_IMAGE = u"tutorial_drive_in_pop_up";
const char16_t* const K_IMAGE_PATH = u"UI/ios_style/EVENT_DRIVE IN-INSTRUCTIONS";

// A layer that stands still at its place, centred on it, through the whole layout.
DataBuilder::AnimbinLayer StillLayer(const std::string& name, const char16_t* source, Xna::Vector2 at)
{
    DataBuilder::AnimbinLayer layer = AnimationTest::MakeLayer(name, TestSupport::Narrow(source), KF_LENGTH);
    // Each track gets the same value at time 0 and at KF_LENGTH, so whatever lies between them is
    // constant too. The tests can then compare positions at any layout time without working out an
    // interpolation.
    layer.position = {{0.0f, at.X, at.Y}, {KF_LENGTH, at.X, at.Y}};
    layer.rotation = {{0.0f, 0.0f}, {KF_LENGTH, 0.0f}};
    layer.scale = {{0.0f, 1.0f, 1.0f}, {KF_LENGTH, 1.0f, 1.0f}};
    layer.alpha = {{0.0f, 1.0f}, {KF_LENGTH, 1.0f}};
    return layer;
}

class TutorialPopUpTest : public PopUpFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it builds the view and the fonts. The layout, picture and
        // strings follow, and must be in place before a test creates a card, since the card reads
        // them as it is constructed.
        PopUpFixture::SetUp();
        DataBuilder::AnimbinSet layout;
        layout.idleIn = KF_IDLE_IN;
        layout.idleOut = KF_IDLE_OUT;
        layout.layers = {StillLayer("picture", TutorialPopUp::K_PICTURE_LAYER, K_PICTURE_AT),
                         StillLayer("title", TutorialPopUp::K_TITLE_LAYER, K_TITLE_AT),
                         StillLayer("continue", TutorialPopUp::K_CONTINUE_LAYER, K_CONTINUE_AT)};
        const vystl::wstring path = mRoot.Write("EVENT_INSTRUCTION.ANIMBIN", layout);
        auto* set = new ZarvoLib::AnimationSet(path);
        // The cache and the dictionary entry share one pointer. A card gets its layout through the
        // dictionary entry, so a test can take the layout away by clearing mpSet alone.
        A::gCache[path] = set;
        A::maAnimationData[A::E_ANIM_EVENT_INSTRUCTION].mpSet = set;
        mpPicture = AnimationTest::AddCell(K_IMAGE_PATH, 256.0f, 160.0f);
        ZarvoLib::UIImageDictionary::maImagePaths.insert({K_IMAGE, K_IMAGE_PATH});
        SetString(StringId::TUTORIAL_IOS_TITLE_1, u"DRIVE IN");
        SetString(StringId::TUTORIAL_IOS_BODY_1, u"DRIVE INTO THE JUNCTION");
        SetString(StringId::BUTTONPROMPT_CONTINUE, u"CONTINUE");
    }
    void TearDown() override
    {
        // Tests may end with pop-ups still stacked; the error code test leaves two. They are
        // released while the view and the fonts they use still exist, which the base then takes
        // down.
        PopUpManager::Release();
        PopUpFixture::TearDown();
    }
    // The cast is unchecked: it holds while the bottom pop-up of the stack is a tutorial card, so
    // the card has to be spawned before any other pop-up.
    TutorialPopUp* Card() { return static_cast<TutorialPopUp*>(PopUpManager::getPopUp(0)); }
    // Needs a card that has its layout, as getAnimationSet() is null for one built without it.
    const ZarvoLib::AnimationLayer* Layer(const char16_t* source)
    {
        return Card()->getAnimationSet()->GetLayerBySourceName(source);
    }
    // The centre of the continue button on the screen, as the last draw placed it.
    Xna::Vector2 ContinueCentre()
    {
        // Corner plus half the size. The box comes from drawing, so at least one Step() must
        // follow the spawn before a touch is aimed here.
        const ZarvoLib::Button& button = Card()->getContinueButton();
        return button.getWorldBoundingBoxPosition() + button.getWorldBoundingBoxSize() * 0.5f;
    }

    AnimationTest::DataRoot mRoot;
    // Compared by address with the picture layer's texture, which proves the lookup ended at this
    // very cell.
    ZarvoLib::CGtTexture* mpPicture = nullptr;
};

TEST_F(TutorialPopUpTest, TheCardFillsItsLayoutsPictureAndPlacesItsTextsBelowTheirLayers)
{
    PopUpManager::SpawnTutorialPopUp(K_IMAGE, StringId::TUTORIAL_IOS_TITLE_1, StringId::TUTORIAL_IOS_BODY_1);
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    TutorialPopUp& card = *Card();
    EXPECT_FALSE(card.getHasBody());
    ASSERT_NE(card.getAnimationSet(), nullptr);
    EXPECT_EQ(card.getAnimationSet()->getParentFrame(), &card);
    EXPECT_EQ(Layer(TutorialPopUp::K_PICTURE_LAYER)->getImage()->getImageTexture(), mpPicture);

    // In place before the first frame is drawn: the layout was updated once on construction.
    const auto at = [](const ZarvoLib::CGt2dFrame& frame) { return frame.getPosition(); };
    EXPECT_FLOAT_EQ(at(card.getTitle()).X, K_TITLE_AT.X);
    EXPECT_FLOAT_EQ(at(card.getTitle()).Y, K_TITLE_AT.Y + TutorialPopUp::KF_TITLE_DROP);
    EXPECT_FLOAT_EQ(at(card.getBodyText()).X, K_PICTURE_AT.X);
    EXPECT_FLOAT_EQ(at(card.getBodyText()).Y, K_PICTURE_AT.Y + TutorialPopUp::KF_BODY_DROP);
    // The text hangs from the middle of its top edge, so further lines extend downwards and leave
    // its position unchanged.
    EXPECT_EQ(card.getBodyText().getHandle().X, 0.5f);
    EXPECT_EQ(card.getBodyText().getHandle().Y, 0.0f);
    EXPECT_FLOAT_EQ(at(card.getContinueButton()).X, K_CONTINUE_AT.X);
    EXPECT_FLOAT_EQ(at(card.getContinueButton()).Y, K_CONTINUE_AT.Y);
    EXPECT_EQ(card.getContinueButton().mText.getText(), u"CONTINUE");
    EXPECT_EQ(card.getTitle().getColour().R, 0);
    EXPECT_EQ(card.getTitle().getColour().A, 255);

    // The offsets are taken from the layers each frame; they never add up.
    for (int step = 0; step < 20; ++step)
        Step();
    // Had each frame added the drop to the previous position, the title would now be some twenty
    // drops too low. The 20 steps take about 0.67 s, so the layout is still in its opening
    // section.
    EXPECT_FLOAT_EQ(at(card.getTitle()).Y, K_TITLE_AT.Y + TutorialPopUp::KF_TITLE_DROP);
    EXPECT_FLOAT_EQ(at(card.getBodyText()).Y, K_PICTURE_AT.Y + TutorialPopUp::KF_BODY_DROP);
    EXPECT_EQ(card.getTitle().getParentFrame(), &card);
    EXPECT_EQ(card.getContinueButton().getParentFrame(), &card);
}

// Both limits are bracketed by one character. Titles: 13 x 48.75 = 633.75 pixels stays large, 14 x
// 48.75 = 682.5 shrinks. Texts: 29 x 25 = 725 stays unwrapped, 30 x 25 = 750 wraps.
TEST_F(TutorialPopUpTest, ALongTitleIsDrawnSmallerAndALongTextWrapsInItsBox)
{
    // The test font is 10 pixels a character at height 16: 48.75 at the title's 78, 25 at the
    // text's 40.
    struct Case {
        const char16_t* title;
        const char16_t* body;
        float titleHeight;
        bool wrapped;
        size_t lines;
    };
    const Case cases[] = {
        {u"THIRTEEN CHAR", u"TWENTY NINE CHARACTERS OF TEX", TutorialPopUp::KF_TITLE_HEIGHT, false, 1},
        // 750 pixels: wrapped into the 760-pixel box, where it still fits one line.
        {u"FOURTEEN CHARS", u"THIRTY CHARACTERS OF TEXT HERE", TutorialPopUp::KF_TITLE_SMALL_HEIGHT, true, 1},
        {u"FOURTEEN CHARS", u"AN INSTRUCTION OF THIRTY SIX LETTERS", TutorialPopUp::KF_TITLE_SMALL_HEIGHT,
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TestSupport::Narrow(c.body));
        SetString(StringId::TUTORIAL_IOS_TITLE_2, c.title);
        SetString(StringId::TUTORIAL_IOS_BODY_2, c.body);
        // Built directly, not through PopUpManager, so nothing is stacked and no step is run: all
        // the fitting checked below happens in the constructor. The strings must therefore be set
        // first.
        TutorialPopUp card(K_IMAGE, StringId::TUTORIAL_IOS_TITLE_2, StringId::TUTORIAL_IOS_BODY_2);
        EXPECT_EQ(card.getTitle().getTextHeight(), c.titleHeight);
        const ZarvoLib::CGt2dObjectText& body = card.getBodyText();
        EXPECT_EQ(card.getBodyWrapped(), c.wrapped);
        EXPECT_EQ(body.getWordWrap(), c.wrapped);
        EXPECT_EQ(body.getTextHeight(), TutorialPopUp::KF_BODY_HEIGHT);
        // In the last case "AN INSTRUCTION OF THIRTY SIX" is 28 characters, 700 pixels, and fits
        // the box; adding " LETTERS" makes 900, so that word goes to a second line.
        EXPECT_EQ(body.getLines().size(), c.lines);
        // The drop follows the wrapping, not the number of lines: the 30-character text takes the
        // wrapped drop although it fills a single line.
        EXPECT_FLOAT_EQ(body.getPosition().Y,
                        K_PICTURE_AT.Y +
                            (c.wrapped ? TutorialPopUp::KF_BODY_WRAPPED_DROP : TutorialPopUp::KF_BODY_DROP));
        if (c.wrapped) {
            EXPECT_EQ(body.getBoxWidth(), TutorialPopUp::KF_BODY_BOX_WIDTH);
            EXPECT_EQ(body.getBoxHeight(), TutorialPopUp::KF_BODY_BOX_HEIGHT);
        }
    }
}

TEST_F(TutorialPopUpTest, AContinuePressClosesTheCardOnlyOnceItHasOpenedAndItsLayoutEndsIt)
{
    struct Case {
        const char* how;
        bool touch;
    };
    for (const Case& c : {Case{"a touch on the button", true}, Case{"the pad's A", false}}) {
        SCOPED_TRACE(c.how);
        PopUpManager::SpawnTutorialPopUp(K_IMAGE, StringId::TUTORIAL_IOS_TITLE_1,
                                         StringId::TUTORIAL_IOS_BODY_1);
        ZarvoLib::View::meLoadState = ZarvoLib::View::E_LOAD_STATE_LOADED;
        EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f) << "the simulation waits";
        // The second, empty step lets the button come up again, so that the next press counts as a
        // new one.
        const auto press = [&] {
            if (c.touch)
                Step(Xna::Input::Buttons::EButtons(0), {ContinueCentre()});
            else
                Step(Xna::Input::Buttons::A);
            Step();
        };
        // Opening: the first 0.5 s (15 steps) ignore the press.
        Step();
        // The step before this one has drawn the button, which the touch needs for its aim. With
        // the press's two steps, three of the 15 opening steps are used.
        press();
        EXPECT_EQ(Card()->getState(), PopUp::E_STATE_OPENING);
        const int steps = StepUntilWaiting();
        EXPECT_LE(steps, 14);
        EXPECT_FALSE(Card()->getAnimationSet()->IsStopped()) << "the layout idles while the card waits";
        // Opening took 0.5 s and these steps add 2 s. At 2.5 s a layout that played straight
        // through would be past KF_IDLE_OUT, so this also shows that it is held in its idle
        // section. The early press was dropped, not kept for later.
        for (int step = 0; step < 60; ++step)
            Step();
        EXPECT_EQ(Card()->getState(), PopUp::E_STATE_WAITING) << "nothing but the press closes it";

        press();
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        EXPECT_EQ(Card()->getState(), PopUp::E_STATE_CLOSING);
        // The out section lasts 1 s (30 steps); the card goes with its layout.
        const int closing = StepUntilNoPopUp();
        // The press has already used up to two of the 30 steps, and summing 1/30 s steps may round
        // either way, hence the range.
        EXPECT_GE(closing, 27);
        EXPECT_LE(closing, 31);
        EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 1.0f);
    }
}

TEST_F(TutorialPopUpTest, APendingErrorCodeIsSwallowedByTheCard)
{
    PopUpManager::SetErrorCode(0x1A2B);
    PopUpManager::SpawnTutorialPopUp(K_IMAGE, StringId::TUTORIAL_IOS_TITLE_1, StringId::TUTORIAL_IOS_BODY_1);
    EXPECT_TRUE(Card()->getBody().getErrorCode().getText().empty());
    // An ordinary pop-up stacked on the card would show a code that was still pending. Its empty
    // text shows that spawning the card used the code up.
    PopUpManager::SpawnPopUp(StringId::POP_UP_WARNING, StringId::EMPTY_STRING, {{u"ok", StringId::MENU_OK}},
                             u"ok", u"ok", nullptr, nullptr);
    ASSERT_EQ(PopUpManager::getNumPopUps(), 2);
    EXPECT_TRUE(PopUpManager::getPopUp(1)->getBody().getErrorCode().getText().empty())
        << "the code went with the card";
}

TEST_F(TutorialPopUpTest, WithoutItsLayoutTheCardStillClosesAtAPress)
{
    // Cleared before the spawn, because the card takes its layout when it is constructed.
    A::maAnimationData[A::E_ANIM_EVENT_INSTRUCTION].mpSet = nullptr;
    PopUpManager::SpawnTutorialPopUp(K_IMAGE, StringId::TUTORIAL_IOS_TITLE_1, StringId::TUTORIAL_IOS_BODY_1);
    EXPECT_EQ(Card()->getAnimationSet(), nullptr);
    StepUntilWaiting();
    Step(Xna::Input::Buttons::A);
    EXPECT_EQ(Card()->getState(), PopUp::E_STATE_CLOSING);
    const int closing = StepUntilNoPopUp();
    // With no out section to wait for, closing lasts as long as the fade: 15 steps, where the
    // layout would take 30.
    EXPECT_GE(closing, 14) << "the backing's fade-out, 0.5 s";
    EXPECT_LE(closing, 16);
}

} // namespace
