#include "ZarvoLibFonts/Fonts.h"

#include "XnaDevice/SpriteFont.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

constexpr int64_t KI_TICKS_PER_SECOND = 10000000;
// A call stops loading once more than this much real time has passed since it began.
constexpr double KD_LOAD_BUDGET_SECONDS = 0.2;

// The font objects of the process, one per face Initialise makes (the ten listed faces, then
// the italic face), never freed.
constexpr int KI_NUM_FACES = 11;

CGt2dFont& Face(int index)
{
    static CGt2dFont faces[KI_NUM_FACES];
    return faces[index];
}

void Empty(CGt2dFont& font)
{
    // The font object does not own its sprite font.
    delete font.getSpriteFont();
    font.setSpriteFont(nullptr);
}

} // namespace

void Fonts::EmptyOwned(CGt2dFont*& font)
{
    for (auto it = maOwned.begin(); it != maOwned.end(); ++it) {
        if (*it == font) {
            Empty(*font);
            maOwned.erase(it);
            font = nullptr;
            return;
        }
    }
}

void Fonts::Load(CGt2dFont* font, const vystl::wstring& path)
{
    if (mpLoader)
        mpLoader(font, path);
    else if (auto* content = mpContentSource != nullptr ? mpContentSource() : nullptr)
        font->LoadContent(content, path); // a view made without a content manager loads nothing
}

void Fonts::FontToLoad::Load()
{
    if (!IsLoaded(mpFont))
        Fonts::Load(mpFont, msPath);
}

void Fonts::Initialise()
{
    for (FontToLoad* entry : mFontsToLoad)
        delete entry;
    mFontsToLoad.clear();
    struct Row {
        CGt2dFont** mpMember;
        const char16_t* mPath;
    };
    const Row rows[] = {
        {&m2dHelveticaStdBd, u"Fonts/HelveticaStdBd"},
        {&m2dHelveticaStdCnBd, u"Fonts/HelveticaStdCnBold"},
        {&m2dHUDMessageFont, u"Fonts/HUDMessage"},
        {&m2dTorvaneFont, u"Fonts/HUDMessageBrush"},
        {&m2dHelveticaStdMedCn, u"Fonts/HelveticaStdMedCn"},
        {&m2dFuturaFont, u"Fonts/FrontEndFutura"},
        {&m2dFuturaBoldFont, u"Fonts/FuturaBold"},
        {&m2dFuturaStdCnBold, u"Fonts/FuturaStdCnBld"},
        {&m2dDigitalFont, u"Fonts/Digital"},
        {&m2dHelveticaCondensedBoldItalicFont, u"Fonts/HelveticaCondensedBoldItalic"},
    };
    // An object still handed out from an earlier Initialise keeps its sprite font.
    const auto handOut = [](CGt2dFont*& member, int face) {
        member = &Face(face);
        for (const CGt2dFont* owned : maOwned)
            if (owned == member)
                return;
        maOwned.push_back(member);
    };
    int face = 0;
    for (const Row& row : rows) {
        handOut(*row.mpMember, face++);
        mFontsToLoad.push_back(new FontToLoad(*row.mpMember, vystl::wstring(row.mPath)));
    }
    handOut(m2dHelveticaStdMedCnItalic, face);
    m2dBonusFont = m2dRewardsFont = m2dHelveticaCondensedBoldItalicFont;
    // The account screens' condensed italic face has no font of its own to load: they draw with
    // the condensed italic face, which is loaded first of all.
    mVySSanConItaFont = m2dHelveticaStdMedCnItalic;
    m2dMenuFont = m2dHelveticaStdCnBd;
    mMenuFont = nullptr;
}

void Fonts::LoadInitialFont()
{
    Load(m2dHelveticaStdMedCnItalic, u"Fonts/HelveticaStdMedCnItalic");
}

bool Fonts::LoadContent()
{
    const int64_t start = FrameClock::GetRealElapsedTime().getTicks();
    for (FontToLoad* entry : mFontsToLoad) {
        entry->Load();
        const int64_t now = FrameClock::GetRealElapsedTime().getTicks();
        if (static_cast<double>(now - start) / static_cast<double>(KI_TICKS_PER_SECOND) >
            KD_LOAD_BUDGET_SECONDS)
            return false;
    }
    if (!mMenuFont && m2dHelveticaStdCnBd)
        mMenuFont = m2dHelveticaStdCnBd->getSpriteFont();
    return true;
}

void Fonts::UnloadContent()
{
    if (mVySSanConItaFont == m2dHelveticaStdMedCnItalic)
        mVySSanConItaFont = nullptr;
    for (CGt2dFont** member :
         {&m2dHelveticaStdBd, &m2dHighScoreTableFont, &m2dHUDMessageFont, &m2dHelveticaStdMedCn,
          &m2dHelveticaStdMedCnItalic, &m2dZeruReziHeading, &m2dFuturaFont, &m2dFuturaBoldFont,
          &m2dFuturaStdCnBold, &m2dHelveticaStdCnBd, &m2dDotMatrixFont, &m2dTorvaneFont, &mVySSanConRegFont})
        EmptyOwned(*member);
    mMenuFont = nullptr;
    m2dMenuFont = nullptr;
    m2dBonusFont = nullptr;
    // The load list points at freed objects now: it goes too.
    for (FontToLoad* entry : mFontsToLoad)
        delete entry;
    mFontsToLoad.clear();
}

void Fonts::Release()
{
    UnloadContent();
    if (m2dRewardsFont == m2dHelveticaCondensedBoldItalicFont)
        m2dRewardsFont = nullptr;
    EmptyOwned(m2dDigitalFont);
    EmptyOwned(m2dHelveticaCondensedBoldItalicFont);
    // Objects a test or tool replaced by its own font, emptied all the same.
    for (CGt2dFont* font : maOwned)
        Empty(*font);
    maOwned.clear();
}

} // namespace ZarvoLib
