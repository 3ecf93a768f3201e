/*
 * Fills the static list of credit groups, in scrolling order, with headings, lines of names and
 * blank blocks. Construct empties the list and then drives a local Builder: Begin opens a group,
 * the chained calls append blocks to it, and AddSpace puts a spacer group between two sections.
 * Builder and CreditsContent share mBlockGroupDef, a plain pointer to the group being filled,
 * while the list owns the groups. A block can be added only after Begin or AddSpace has set that
 * pointer.
 */
#include "ZarvoLibProgression/CreditsContent.h"

namespace ZarvoLib {

namespace {

using S = StringId::EStringId;

// The people credited: every pairing of a first name with a family name is used at most once, so
// each line of the roll names someone else. A pairing's family name steps by 7 per line and by
// one more each time the first names start over.
constexpr const char16_t* K_FIRST_NAMES[] = {
    u"Ada",  u"Bruno",  u"Céline", u"Dario", u"Elin", u"Fabián", u"Greta", u"Hugo",  u"Inès",  u"Jonas",
    u"Kaja", u"Lorenz", u"Maëlle", u"Nils",  u"Oona", u"Pietro", u"Rosa",  u"Sören", u"Tilde", u"Umberto",
};
constexpr const char16_t* K_FAMILY_NAMES[] = {
    u"Almqvist", u"Brandão",    u"Castell", u"Duval",  u"Eklund",      u"Ferreira", u"Grünwald",
    u"Halloran", u"Ibáñez",     u"Jokela",  u"Kovač",  u"Lindahl",     u"Moreau",   u"Nørgaard",
    u"Ortega",   u"Pellegrini", u"Quist",   u"Rautio", u"Søndergaard", u"Travers",
};
// Both counts are 20, and the pairing rule in Names depends on it. For first name f on pass q the
// family index is (7f + 141q) % 20, which equals (7f + q) % 20, so a first name meets a new family
// name on each of 20 passes: 400 pairings. With 21 first names the step per pass would be 148 % 20
// = 8, and pairings would come round again after five passes.
constexpr int KI_FIRST_NAME_COUNT = sizeof K_FIRST_NAMES / sizeof K_FIRST_NAMES[0];
constexpr int KI_FAMILY_NAME_COUNT = sizeof K_FAMILY_NAMES / sizeof K_FAMILY_NAMES[0];

// Builds the groups one block at a time.
class Builder {
public:
    void Begin()
    {
        // The list holds the group through a unique_ptr, so the raw pointer taken next stays valid
        // when the list grows.
        CreditsContent::maBlocksGroupDefsToScrollInCode.push_back(
            std::make_unique<CreditsBlockGroupDefinition>());
        CreditsContent::mBlockGroupDef = CreditsContent::maBlocksGroupDefsToScrollInCode.back().get();
    }
    // A heading with lines of names under it; no lines: the heading alone.
    Builder& Heading(S id, int lines = 0) { return Add(id, Names(lines)); }
    Builder& NamesOnly(int lines) { return Add(StringId::EMPTY_STRING, Names(lines)); }
    Builder& Line(const char16_t* text)
    {
        CreditsContent::mBlockGroupDef->maBlocks.push_back(std::make_unique<CreditsBlockDefinition>(text));
        return *this;
    }
    Builder& Blank() { return Line(u" "); }
    // A heading-only block for each id, in the order given.
    Builder& Headings(std::initializer_list<S> ids)
    {
        // These blocks take no names, so miNext does not move.
        for (S id : ids)
            Heading(id);
        return *this;
    }

private:
    Builder& Add(S id, vystl::wstring body)
    {
        CreditsContent::mBlockGroupDef->maBlocks.push_back(
            std::make_unique<CreditsBlockDefinition>(id, body));
        return *this;
    }
    vystl::wstring Names(int lines)
    {
        vystl::wstring text;
        for (int i = 0; i < lines; ++i, ++miNext) {
            const int first = miNext % KI_FIRST_NAME_COUNT;
            // For example, miNext 1 gives Bruno and index 7, Halloran. miNext 20 is back at Ada
            // with (140 + 1) % 20 = 1, Brandão, where miNext 0 gave her Almqvist.
            const int family = (miNext * 7 + miNext / KI_FIRST_NAME_COUNT) % KI_FAMILY_NAME_COUNT;
            // The break goes before every line but the first, so the body has no trailing newline;
            // zero lines give an empty body.
            if (i > 0)
                text += u'\n';
            text += K_FIRST_NAMES[first];
            text += u' ';
            text += K_FAMILY_NAMES[family];
        }
        return text;
    }

    // Runs on across headings and groups, which keeps the pairings from repeating. A new Builder
    // starts at 0, so each Construct yields the same names.
    int miNext = 0;
};

} // namespace

void CreditsContent::Reset()
{
    // Dropped first, because clearing the list destroys the group it points at.
    mBlockGroupDef = nullptr;
    maBlocksGroupDefsToScrollInCode.clear();
}

void CreditsContent::AddSpace()
{
    maBlocksGroupDefsToScrollInCode.push_back(std::make_unique<CreditsBlockGroupDefinition>());
    // The spacer is now the current group: without a Begin after AddSpace, the next section's
    // blocks would land in it.
    mBlockGroupDef = maBlocksGroupDefsToScrollInCode.back().get();
    mBlockGroupDef->maBlocks.push_back(std::make_unique<CreditsBlockDefinition>(u" "));
    mBlockGroupDef->maBlocks.push_back(std::make_unique<CreditsBlockDefinition>(u" "));
}

void CreditsContent::Construct()
{
    using namespace StringId;
    // Makes a repeated call rebuild the roll instead of appending a second one.
    Reset();
    Builder b;

    b.Begin();
    b.Blank();
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_1_QUENLARIS, 2).Blank().Heading(CREDITS_TITLE_2_QUENLARIS, 2);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_3_QUENLARIS, 1).Blank().Heading(CREDITS_TITLE_4_QUENLARIS, 1);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_5_QUENLARIS, 10);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_6_QUENLARIS, 2).Blank().Heading(CREDITS_TITLE_7_QUENLARIS, 2).Blank();
    b.Heading(CREDITS_TITLE_8_QUENLARIS, 2);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_9_QUENLARIS, 4).Blank().Heading(CREDITS_TITLE_10_QUENLARIS, 2);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_11_QUENLARIS, 7);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_12_QUENLARIS, 1).Blank().Heading(CREDITS_TITLE_13_QUENLARIS, 3);
    AddSpace();
    b.Begin();
    b.Heading(CREDITS_TITLE_14_QUENLARIS, 5);
    AddSpace();
    b.Begin();
    b.Line(u"With special thanks").Line(u"to the families and friends of the team").NamesOnly(3).Blank();
    b.Heading(CREDITS_TITLE_15_QUENLARIS, 2).Blank().Heading(CREDITS_TITLE_16_QUENLARIS, 9);
    AddSpace();

    // From here to the voices everything goes into one group, parted by blank blocks and not by
    // spacer groups.
    b.Begin();
    // Quality assurance.
    b.Heading(CREDITS_TITLE_17_QA).Heading(CREDITS_TITLE_18_QA, 1).Heading(CREDITS_TITLE_19_QA, 1);
    b.Heading(CREDITS_TITLE_20_QA, 3).Heading(CREDITS_TITLE_21_QA, 6).Heading(CREDITS_TITLE_22_QA, 1);
    b.Heading(CREDITS_TITLE_23_QA, 1).Heading(CREDITS_TITLE_24_QA, 1).Heading(CREDITS_TITLE_25_QA, 1);
    b.Heading(CREDITS_TITLE_26_QA, 2).Heading(CREDITS_TITLE_27_QA, 5).Heading(CREDITS_TITLE_28_QA, 1);
    b.Heading(CREDITS_TITLE_29_QA, 19).Heading(CREDITS_TITLE_30_QA, 1).Heading(CREDITS_TITLE_31_QA, 1);
    b.Heading(CREDITS_TITLE_32_QA, 2).Blank();
    // Localisation.
    b.Heading(CREDITS_TITLE_33_LOC).Heading(CREDITS_TITLE_34_LOC, 2).Heading(CREDITS_TITLE_35_LOC, 2);
    b.Heading(CREDITS_TITLE_36_LOC, 1).Heading(CREDITS_TITLE_37_LOC, 4).Heading(CREDITS_TITLE_38_LOC, 3);
    b.Heading(CREDITS_TITLE_39_LOC, 1).Heading(CREDITS_TITLE_40_LOC, 1).Heading(CREDITS_TITLE_41_LOC, 6);
    b.Heading(CREDITS_TITLE_42_LOC, 1).Heading(CREDITS_TITLE_43_LOC, 6).Blank();
    // Online.
    b.Heading(CREDITS_TITLE_44_ONLINE, 4).Heading(CREDITS_TITLE_45_ONLINE, 12);
    b.Heading(CREDITS_TITLE_46_ONLINE, 3).Heading(CREDITS_TITLE_47_ONLINE, 1).Blank();
    b.Heading(CREDITS_TITLE_48_LEGAL, 2).Blank();
    // Music.
    b.Heading(CREDITS_TITLE_49_MUSIC).Heading(CREDITS_TITLE_50_MUSIC, 1).Heading(CREDITS_TITLE_51_MUSIC, 1);
    b.Heading(CREDITS_TITLE_52_MUSIC, 1);
    b.Headings({CREDITS_TITLE_53_MUSIC, CREDITS_TITLE_54_MUSIC, CREDITS_TITLE_55_MUSIC,
                CREDITS_TITLE_56_MUSIC, CREDITS_TITLE_57_MUSIC, CREDITS_TITLE_58_MUSIC,
                CREDITS_TITLE_59_MUSIC, CREDITS_TITLE_60_MUSIC});
    b.Blank().Blank().Blank();
    b.Headings({CREDITS_TITLE_61_MUSIC, CREDITS_TITLE_62_MUSIC, CREDITS_TITLE_63_MUSIC});
    b.Heading(CREDITS_TITLE_64_MUSIC, 1).Blank();
    // Voices.
    b.Heading(CREDITS_TITLE_65_VO).Heading(CREDITS_TITLE_66_VO, 1).Heading(CREDITS_TITLE_67_VO, 1);
    b.Heading(CREDITS_TITLE_68_VO, 1).Blank();
    b.Heading(CREDITS_TITLE_69_LEGAL_2).Heading(CREDITS_TITLE_70_LEGAL_2).Blank().Blank().Blank();
    // The finished groups stay in the list; only the pointer for adding is dropped. The roll has
    // used 160 of the 400 pairings.
    mBlockGroupDef = nullptr;
}

} // namespace ZarvoLib
