#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/CaptionBuffers.h"

namespace {

using ZarvoLib::CaptionBuffers;
using ZarvoLib::CaptionLoan;
using ZarvoLib::CGt2dObjectText;

TEST(CaptionBuffers, LendsEachPairOnceUntilAllAreOutAndTakesThemBackEmpty)
{
    CaptionBuffers::Reserve();
    const int before = CaptionBuffers::getLent();
    std::vector<std::unique_ptr<CGt2dObjectText>> captions;
    std::vector<int> loans;
    for (int i = before; i < CaptionBuffers::KI_COUNT; ++i) {
        captions.push_back(std::make_unique<CGt2dObjectText>());
        loans.push_back(CaptionBuffers::Lend(*captions.back()));
        ASSERT_GE(loans.back(), 0);
    }
    EXPECT_EQ(CaptionBuffers::getLent(), CaptionBuffers::KI_COUNT);
    CGt2dObjectText extra;
    EXPECT_EQ(CaptionBuffers::Lend(extra), -1) << "every pair is out: the caption keeps its own storage";
    CaptionBuffers::Return(extra, -1);
    EXPECT_EQ(CaptionBuffers::getLent(), CaptionBuffers::KI_COUNT);

    // A caption on borrowed storage holds its text like any other.
    const vystl::wstring text = u"A CAPTION LONGER THAN A STRING'S INLINE ROOM";
    captions.front()->Construct(nullptr, text, 10.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    EXPECT_EQ(captions.front()->getText(), text);

    // The caption with the text gives its pair back last, so it is the next one lent.
    for (size_t i = captions.size(); i-- > 0;)
        CaptionBuffers::Return(*captions[i], loans[i]);
    EXPECT_EQ(CaptionBuffers::getLent(), before);

    // The pairs come back empty: a new caption finds no text of the last one.
    CGt2dObjectText next;
    {
        CaptionLoan loan(next);
        EXPECT_EQ(CaptionBuffers::getLent(), before + 1);
        EXPECT_TRUE(next.getText().empty());
    }
    EXPECT_EQ(CaptionBuffers::getLent(), before);
}

} // namespace
