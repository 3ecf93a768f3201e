/*
 * Builds the credits as a vertical stack and rolls it up the screen until it has passed the top. A
 * block lays out a title above a body, a group stacks blocks, and Credits stacks the groups from
 * the bottom edge of the view downwards. Positions and sizes are fixed while building, so each
 * update only shifts the groups and hides blocks outside the visible band. The objects own their
 * children while the scene tree refers to them by plain pointer, so they are detached before they
 * are freed.
 */
#include "Credits.h"

#include <algorithm>

#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProgression/CreditsContent.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Text = CGt2dObjectText;

CGt2dFont* CreditsFont()
{
    // Null while the font isn't loaded; both texts of a block are constructed with whatever this
    // returns.
    return Fonts::IsLoaded(Fonts::m2dHelveticaStdMedCn) ? Fonts::m2dHelveticaStdMedCn : nullptr;
}

} // namespace

CreditsTextBlock::~CreditsTextBlock()
{
    mUpperText.RemoveFromTree();
    mLowerText.RemoveFromTree();
    mUpperText.Destruct();
    mLowerText.Destruct();
}

void CreditsTextBlock::Construct(const CreditsBlockDefinition& definition)
{
    mUpperText.Construct(CreditsFont(), StringId::EMPTY_STRING, KF_UPPER_HEIGHT, Text::E_TEXT_EFFECT_NONE);
    mUpperText.setWordWrap(true);
    mUpperText.setBoxWidth(KF_UPPER_BOX_WIDTH);
    mLowerText.Construct(CreditsFont(), StringId::EMPTY_STRING, KF_LOWER_HEIGHT, Text::E_TEXT_EFFECT_NONE);

    float height = 0.0f;
    bool upper = true;
    // A string id takes precedence over literal text, and with neither the title takes no room at
    // all, leaving the body at the top of the block.
    if (definition.meTitleStringId != StringId::EMPTY_STRING)
        mUpperText.setStringID(definition.meTitleStringId);
    else if (!definition.mTitleText.empty())
        mUpperText.setText(definition.mTitleText);
    else
        upper = false;
    if (upper) {
        // The text layout gives a line of spaces no height; a blank block still holds one line.
        height = std::max(mUpperText.getInnerSize().Y, KF_UPPER_HEIGHT);
        mLowerText.setPosition(Vector2(0.0f, height));
    }

    bool lower = true;
    if (definition.meBodyStringId != StringId::EMPTY_STRING)
        mLowerText.setStringID(definition.meBodyStringId);
    else if (!definition.mBodyText.empty())
        mLowerText.setText(definition.mBodyText);
    else
        lower = false;
    // The body adds its measured height to the title's: a title of 60 and a body of 135 put the
    // body at 60 and make the block 195 high.
    if (lower)
        height += mLowerText.getInnerSize().Y;
    // A text draws only the lines whose tops lie more than one text height above its box's foot; a
    // long list of names (nineteen lines of 45 are 855 pixels) would lose its last four names to
    // the default 720-pixel box, so the box grows to hold every line.
    for (Text* text : {&mUpperText, &mLowerText})
        text->setBoxHeight(std::max(text->getBoxHeight(), text->getContentHeight() + text->getTextHeight()));

    const Vector2 size(std::max(mUpperText.getInnerSize().X, mLowerText.getInnerSize().X), height);
    setInnerSize(size);
    setOriginalSize(size);
}

void CreditsTextBlock::OnAddToTree()
{
    AddChild(&mUpperText, 0);
    AddChild(&mLowerText, 0);
}

void CreditsTextBlock::OnRemoveFromTree()
{
    mUpperText.RemoveFromTree();
    mLowerText.RemoveFromTree();
}

CreditsTextBlockGroup::~CreditsTextBlockGroup()
{
    for (const auto& block : maBlocks)
        block->RemoveFromTreeRecursively();
}

void CreditsTextBlockGroup::Construct(const CreditsBlockGroupDefinition& definition)
{
    mfStackHeight = 0.0f;
    mfStackWidth = 0.0f;
    // Constructing again replaces the earlier blocks, which must leave the tree before clear
    // destroys them.
    for (const auto& block : maBlocks)
        block->RemoveFromTreeRecursively();
    maBlocks.clear();
    for (const auto& blockDefinition : definition.maBlocks) {
        auto block = std::make_unique<CreditsTextBlock>();
        block->Construct(*blockDefinition);
        AddTextBlock(std::move(block));
    }
    const Vector2 size(mfStackWidth, mfStackHeight);
    setInnerSize(size);
    setOriginalSize(size);
}

void CreditsTextBlockGroup::AddTextBlock(std::unique_ptr<CreditsTextBlock> block)
{
    block->setPosition(Vector2(0.0f, mfStackHeight));
    // The gap is added after the last block too, so it also separates this group from the next.
    // Blocks of 60 and 100 with a gap of 10 sit at 0 and 70 and give a height of 180.
    mfStackHeight += block->getInnerSize().Y + KF_BLOCK_GAP;
    mfStackWidth = std::max(mfStackWidth, block->getInnerSize().X);
    maBlocks.push_back(std::move(block));
}

void CreditsTextBlockGroup::Centre()
{
    for (const auto& block : maBlocks) {
        for (Text* text : {&block->getLowerText(), &block->getUpperText()}) {
            text->setHandle(Vector2(0.5f, 0.0f));
            // The box is narrowed to the measured text, so that centring on the handle centres the
            // words and not a wider, partly empty box.
            text->setBoxWidth(text->getInnerSize().X);
            text->setLineJustification(Text::E_JUSTIFY_CENTRE);
        }
    }
}

void CreditsTextBlockGroup::OnlyShowOnScreenBlocks(Vector4 band)
{
    // The group's screen top from its current placement, so the test sees this step's move.
    const CGt2dFrame* parent = getParentFrame();
    const float groupTop = (parent ? parent->getWorldTopLeft().Y : 0.0f) + getTopLeft().Y;
    for (const auto& block : maBlocks) {
        const float top = groupTop + block->getTopLeft().Y;
        const float height = block->getInnerSize().Y;
        // Both comparisons are strict, so a block that merely touches an edge is hidden. For a
        // band from 100 to 570, a block at 60 with height 40 ends at 100 and is hidden; at 61 it
        // shows.
        block->setVisible(top + height > band.Y && top < band.W);
    }
}

void CreditsTextBlockGroup::OnAddToTree()
{
    for (const auto& block : maBlocks)
        AddChild(block.get(), 0);
}

void CreditsTextBlockGroup::OnRemoveFromTree()
{
    for (const auto& block : maBlocks)
        block->RemoveFromTree();
}

Credits::~Credits()
{
    mClipFrame.RemoveFromTree();
    ReleaseGroups();
}

void Credits::ReleaseGroups()
{
    for (const auto& group : maGroups)
        group->RemoveFromTreeRecursively();
    maGroups.clear();
}

void Credits::Construct()
{
    // Puts the stack back below the view, so together with clearing miFinished another Construct
    // restarts the roll.
    SetupBlocksThatScroll();
    miFinished = 0;
    const float width = static_cast<float>(View::getIOSWidth());
    const float height = static_cast<float>(View::getIOSHeight());
    mClipFrame.setIsClipFrame(true);
    mClipFrame.setHandle(Vector2(0.5f, 0.0f));
    mClipFrame.setPosition(Vector2(width * 0.5f, KF_BAND_TOP));
    mClipFrame.setInnerSize(Vector2(width, height - 250.0f));
    const Vector2 topLeft = mClipFrame.getTopLeft();
    const Vector2 size = mClipFrame.getInnerSize();
    // Kept as left, top, right and bottom, the order in which OnlyShowOnScreenBlocks reads Y and
    // W. It is a copy, so a later change to the clip frame needs it computed again.
    mVisibleBand = Vector4(topLeft.X, topLeft.Y, topLeft.X + size.X, topLeft.Y + size.Y);
    setInnerSize(Vector2(width, height));
    setOriginalSize(Vector2(width, height));
}

void Credits::SetupBlocksThatScroll()
{
    // A roll rebuilt while in the tree attaches its new groups at once.
    const bool attached = IsInTree();
    ReleaseGroups();
    const float width = static_cast<float>(View::getIOSWidth());
    float y = static_cast<float>(View::getIOSHeight());
    for (const auto& definition : CreditsContent::maBlocksGroupDefsToScrollInCode) {
        auto group = std::make_unique<CreditsTextBlockGroup>();
        group->Construct(*definition);
        group->setPosition(Vector2(width * 0.5f, y));
        group->Centre();
        // Each group starts where the one before ends. In a view 720 high, groups of 300 and 500
        // start at 720 and 1020, and the stack's bottom is 1520.
        y += group->getInnerSize().Y;
        // Hidden until the first scrolling step, which also decides which of its blocks lie in the
        // band.
        group->setVisible(false);
        if (attached)
            AddChild(group.get(), 0);
        maGroups.push_back(std::move(group));
    }
    mfStackBottom = y;
}

void Credits::Update()
{
    if (miFinished == 0)
        UpdateScrolling();
}

void Credits::UpdateScrolling()
{
    const float step = View::GetGameTimestep() * KF_SCROLL_SPEED;
    // Moves by the same step as the groups, so it keeps marking the end of the stack without
    // measuring them again. With no groups it starts at the view's height and the roll still ends.
    mfStackBottom -= step;
    const float x = static_cast<float>(View::getIOSWidth() / 2);
    for (const auto& group : maGroups) {
        group->setPosition(Vector2(x, group->getPosition().Y - step));
        group->setVisible(true);
        group->OnlyShowOnScreenBlocks(mVisibleBand);
    }
    // Checked after the move: the step on which the last group's bottom passes the top of the
    // screen is the last that scrolls.
    if (mfStackBottom < 0.0f)
        miFinished = 1;
}

void Credits::OnAddToTree()
{
    // The clip frame shares layer 0 with the groups and is not their parent, so groups must stay
    // on that layer to be clipped by it.
    AddChild(&mClipFrame, 0);
    for (const auto& group : maGroups)
        AddChild(group.get(), 0);
}

void Credits::OnRemoveFromTree()
{
    mClipFrame.RemoveFromTree();
    for (const auto& group : maGroups)
        group->RemoveFromTree();
}

} // namespace ZarvoLib
