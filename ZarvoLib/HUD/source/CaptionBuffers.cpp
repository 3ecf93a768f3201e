/*
 * Keeps a fixed pool of string pairs, reserved once, that captions borrow by swapping storage.
 * Reserve fills a stack of free indices, Lend pops one and Return pushes it back. Before Reserve
 * has run, Lend finds nothing free and returns -1.
 */
#include "ZarvoLibHUD/CaptionBuffers.h"

#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

std::array<CaptionBuffers::Pair, CaptionBuffers::KI_COUNT> CaptionBuffers::maPairs;
std::array<int, CaptionBuffers::KI_COUNT> CaptionBuffers::maiFree;
int CaptionBuffers::miFreeCount = 0;
bool CaptionBuffers::mbReserved = false;

void CaptionBuffers::Reserve()
{
    if (mbReserved)
        return;
    for (int i = 0; i < KI_COUNT; ++i) {
        maPairs[static_cast<std::size_t>(i)].mText.reserve(KU_CHARACTERS);
        maPairs[static_cast<std::size_t>(i)].mScratch.reserve(KU_CHARACTERS);
        // Lent from the first pair on.
        maiFree[static_cast<std::size_t>(i)] = KI_COUNT - 1 - i;
    }
    miFreeCount = KI_COUNT;
    mbReserved = true;
}

int CaptionBuffers::Lend(CGt2dObjectText& caption)
{
    if (miFreeCount == 0)
        return -1;
    const int loan = maiFree[static_cast<std::size_t>(--miFreeCount)];
    Pair& pair = maPairs[static_cast<std::size_t>(loan)];
    caption.SwapTextStorage(pair.mText, pair.mScratch);
    return loan;
}

void CaptionBuffers::Return(CGt2dObjectText& caption, int loan)
{
    // The -1 from a failed Lend can be passed here and changes nothing.
    if (loan < 0 || loan >= KI_COUNT)
        return;
    Pair& pair = maPairs[static_cast<std::size_t>(loan)];
    // This swap undoes the one in Lend, so a loan has to come back once, with the caption it went
    // to.
    caption.SwapTextStorage(pair.mText, pair.mScratch);
    pair.mText.clear();
    pair.mScratch.clear();
    maiFree[static_cast<std::size_t>(miFreeCount++)] = loan;
}

int CaptionBuffers::getLent()
{
    return mbReserved ? KI_COUNT - miFreeCount : 0;
}

} // namespace ZarvoLib
