/*
 * Keeps one table of gameplay tips, each with its text, title and optional level gate, and picks a
 * random one that suits a mode. Construct expands compact runs of text ids into maTips;
 * GetRandomTip then asks GetCandidates for the indices that fit the type and whose gate is open,
 * and draws from those. The gate check goes through a profile pointer shared by the file, so
 * SetProfile has to come before gated tips can appear.
 */
#include "ZarvoLibProgression/Tips.h"

#include "ZarvoLibView/View.h"

namespace ZarvoLib {

vystl::vector<Tips::Tip> Tips::maTips;

namespace {

namespace S = StringId;

// Types without a case of their own, E_TIP_MISC among them, take the default title.
StringId::EStringId TitleOf(Tips::ETipType type)
{
    switch (type) {
    case Tips::E_TIP_VOVARA:
        return S::TIPS_TITLE_VOVARA_TIP;
    case Tips::E_TIP_ZERUREZI:
        return S::TIPS_TITLE_ZERUREZI_TIP;
    case Tips::E_TIP_ZIDIZUDI:
        return S::TIPS_TITLE_ZIDIZUDI_TIP;
    default:
        return S::TIPS_TITLE_ZUDAV_TIP;
    }
}

// A run of consecutive text ids of one type behind one level ("" for none).
struct TipRun {
    S::EStringId meFirst;
    S::EStringId meLast;
    Tips::ETipType meType;
    const char16_t* mLevel;
};

// Both ends of a run are inclusive, and a text's position here becomes its index in maTips. A gate
// may come back in a later run of the same type, as arcade4 does for ZERUREZI.
constexpr TipRun KA_RUNS[] = {
    {S::TIPS_MISC_01, S::TIPS_MISC_15, Tips::E_TIP_MISC, u""},
    {S::TIPS_MISC_16, S::TIPS_MISC_23, Tips::E_TIP_MISC, u"arcade4"},
    {S::TIPS_MISC_24, S::TIPS_MISC_39, Tips::E_TIP_MISC, u"arcade7"},
    {S::TIPS_MISC_40, S::TIPS_MISC_55, Tips::E_TIP_MISC, u"arcade10"},
    {S::TIPS_MISC_56, S::TIPS_MISC_56, Tips::E_TIP_MISC, u""},
    {S::TIPS_VOVARA_01, S::TIPS_VOVARA_02, Tips::E_TIP_VOVARA, u""},
    {S::TIPS_VOVARA_03, S::TIPS_VOVARA_06, Tips::E_TIP_VOVARA, u"arcade4"},
    {S::TIPS_VOVARA_07, S::TIPS_VOVARA_09, Tips::E_TIP_VOVARA, u"arcade7"},
    {S::TIPS_VOVARA_10, S::TIPS_VOVARA_14, Tips::E_TIP_VOVARA, u"arcade10"},
    {S::TIPS_ZERUREZI_01, S::TIPS_ZERUREZI_02, Tips::E_TIP_ZERUREZI, u""},
    {S::TIPS_ZERUREZI_03, S::TIPS_ZERUREZI_08, Tips::E_TIP_ZERUREZI, u"arcade4"},
    {S::TIPS_ZERUREZI_09, S::TIPS_ZERUREZI_13, Tips::E_TIP_ZERUREZI, u"arcade7"},
    {S::TIPS_ZERUREZI_14, S::TIPS_ZERUREZI_19, Tips::E_TIP_ZERUREZI, u"arcade10"},
    {S::TIPS_ZERUREZI_20, S::TIPS_ZERUREZI_20, Tips::E_TIP_ZERUREZI, u"arcade2"},
    {S::TIPS_ZERUREZI_21, S::TIPS_ZERUREZI_22, Tips::E_TIP_ZERUREZI, u"arcade3"},
    {S::TIPS_ZERUREZI_23, S::TIPS_ZERUREZI_24, Tips::E_TIP_ZERUREZI, u"arcade4"},
    {S::TIPS_ZERUREZI_25, S::TIPS_ZERUREZI_27, Tips::E_TIP_ZERUREZI, u"arcade5"},
    {S::TIPS_ZERUREZI_28, S::TIPS_ZERUREZI_29, Tips::E_TIP_ZERUREZI, u"arcade6"},
    {S::TIPS_ZERUREZI_30, S::TIPS_ZERUREZI_32, Tips::E_TIP_ZERUREZI, u"arcade8"},
    {S::TIPS_ZERUREZI_33, S::TIPS_ZERUREZI_33, Tips::E_TIP_ZERUREZI, u"arcade2"},
    {S::TIPS_ZERUREZI_34, S::TIPS_ZERUREZI_35, Tips::E_TIP_ZERUREZI, u"arcade11"},
    {S::TIPS_ZERUREZI_36, S::TIPS_ZERUREZI_37, Tips::E_TIP_ZERUREZI, u"arcade15"},
    {S::TIPS_ZERUREZI_38, S::TIPS_ZERUREZI_38, Tips::E_TIP_ZERUREZI, u"arcade14"},
    {S::TIPS_ZERUREZI_39, S::TIPS_ZERUREZI_39, Tips::E_TIP_ZERUREZI, u"arcade3"},
    {S::TIPS_ZIDIZUDI_01, S::TIPS_ZIDIZUDI_01, Tips::E_TIP_ZIDIZUDI, u""},
    {S::TIPS_ZIDIZUDI_02, S::TIPS_ZIDIZUDI_04, Tips::E_TIP_ZIDIZUDI, u"arcade4"},
    {S::TIPS_ZIDIZUDI_05, S::TIPS_ZIDIZUDI_08, Tips::E_TIP_ZIDIZUDI, u"arcade7"},
    {S::TIPS_ZIDIZUDI_09, S::TIPS_ZIDIZUDI_09, Tips::E_TIP_ZIDIZUDI, u"arcade10"},
    {S::TIPS_ZIDIZUDI_10, S::TIPS_ZIDIZUDI_10, Tips::E_TIP_ZIDIZUDI, u"arcade7"},
    {S::TIPS_ZIDIZUDI_11, S::TIPS_ZIDIZUDI_11, Tips::E_TIP_ZIDIZUDI, u"arcade4"},
};

// Construct counts from meFirst to meLast as integers, so a foreign id inserted between two tips
// would be shown as a tip. The runs add up to the same total: 56 + 14 + 39 + 11 = 120.
static_assert(S::TIPS_ZIDIZUDI_11 - S::TIPS_MISC_01 + 1 == 120, "the tip texts run without gaps");

// Borrowed, not owned: nothing here deletes it, so the profile must outlive its use or be replaced
// through SetProfile.
const ITipsProfile* gpProfile = nullptr;

// Whether the gate's level is open for the current profile player (never without the profile).
bool IsOpen(const vystl::wstring& level)
{
    return gpProfile != nullptr && gpProfile->IsLevelOpen(level);
}

} // namespace

// Hands back the previous profile, which lets a caller put it back later; null closes the gated
// tips.
const ITipsProfile* Tips::SetProfile(const ITipsProfile* profile)
{
    const ITipsProfile* replaced = gpProfile;
    gpProfile = profile;
    return replaced;
}

void Tips::AddTip(ETipType type, StringId::EStringId text, vystl::wstring levelName)
{
    maTips.push_back(Tip{type, text, TitleOf(type), std::move(levelName)});
}

void Tips::AddTip(ETipType type, StringId::EStringId text)
{
    AddTip(type, text, vystl::wstring());
}

void Tips::Construct()
{
    // Emptying first keeps a repeated call from doubling the tips.
    maTips.clear();
    for (const TipRun& run : KA_RUNS)
        for (int id = run.meFirst; id <= run.meLast; ++id) {
            if (run.mLevel[0] == u'\0')
                AddTip(run.meType, static_cast<S::EStringId>(id));
            else
                AddTip(run.meType, static_cast<S::EStringId>(id), run.mLevel);
        }
}

vystl::vector<int> Tips::GetCandidates(ETipType type)
{
    // Holds indices into maTips. Without a profile, E_TIP_VOVARA yields 18: the 16 ungated misc
    // tips and its own 2.
    vystl::vector<int> candidates;
    for (std::size_t i = 0; i < maTips.size(); ++i) {
        const Tip& tip = maTips[i];
        if (tip.meType != type && tip.meType != E_TIP_MISC)
            continue;
        if (tip.mLevelName.empty() || IsOpen(tip.mLevelName))
            candidates.push_back(static_cast<int>(i));
    }
    return candidates;
}

const Tips::Tip* Tips::GetRandomTip(ETipType type)
{
    const vystl::vector<int> candidates = GetCandidates(type);
    if (candidates.empty())
        return nullptr;
    // The result indexes candidates directly, so it must stay below the size passed here.
    const int r = View::mRNG.Next(0, static_cast<int>(candidates.size()));
    // Points into maTips, so a later Construct or AddTip can leave it dangling.
    return &maTips[static_cast<std::size_t>(candidates[static_cast<std::size_t>(r)])];
}

} // namespace ZarvoLib
