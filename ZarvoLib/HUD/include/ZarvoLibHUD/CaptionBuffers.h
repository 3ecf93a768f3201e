#pragma once
// Text storage for the captions and score lines of the score pop-ups and the lines of the HUD
// message, made when the HUD is built for a level: a pop-up or message made during play borrows a
// pair for each of its texts (the text and its layout scratch) and gives them back as it goes, so
// a text longer than a string's own inline room makes no heap call. When every pair is out, a text keeps storage of its own, as before.

#include <array>
#include <cstddef>

#include "VySTL/string.h"

namespace ZarvoLib {

class CGt2dObjectText;

class CaptionBuffers {
public:
    // Pairs to lend: the texts on screen at once that borrow storage (a pop-up's score line and
    // caption, two captions for a skill shot: 96), the five texts of the HUD message shown, the
    // level end message's two buttons and the numbers of the feature score panels (one for each
    // bonus type: 18).
    static constexpr int KI_COUNT = 96 + 5 + 2 + 18;
    // Characters each string holds without growing.
    static constexpr std::size_t KU_CHARACTERS = 64;

    // Gives every pair its room (once; later calls find it made).
    static void Reserve();
    // Lends a free pair to the caption; the loan's number, or -1 when none is free.
    static int Lend(CGt2dObjectText& caption);
    // Takes the loan back from the caption (emptied, its room kept); -1 does nothing.
    static void Return(CGt2dObjectText& caption, int loan);
    // Pairs lent and not yet given back.
    static int getLent();

private:
    struct Pair {
        vystl::wstring mText;
        vystl::wstring mScratch;
    };
    static std::array<Pair, KI_COUNT> maPairs;
    static std::array<int, KI_COUNT> maiFree;
    static int miFreeCount;
    static bool mbReserved;
};

// A caption's loan for as long as the caption lives. Declared just after the caption it serves:
// it lends before the caption is first laid out, and takes the pair back before the caption goes.
class CaptionLoan {
public:
    explicit CaptionLoan(CGt2dObjectText& caption) : mCaption(caption), miLoan(CaptionBuffers::Lend(caption))
    {
    }
    ~CaptionLoan() { CaptionBuffers::Return(mCaption, miLoan); }
    CaptionLoan(const CaptionLoan&) = delete;
    CaptionLoan& operator=(const CaptionLoan&) = delete;

private:
    CGt2dObjectText& mCaption;
    int miLoan;
};

} // namespace ZarvoLib
