#pragma once
// What the final credits roll shows: an ordered list of block groups, each an ordered list of
// blocks, each block an upper line (a heading from the string table or a literal line) and a
// lower text of names (literal, the same in every language, lines separated by line feeds).
// Built once at start-up and read by the credits roll. Main thread only.

#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class CreditsBlockDefinition {
public:
    // A heading from the string table with literal names under it; with EMPTY_STRING as the id,
    // names without a heading; with an empty text, the heading alone.
    CreditsBlockDefinition(StringId::EStringId titleId, vystl::wstring bodyText)
        : meTitleStringId(titleId), mBodyText(std::move(bodyText))
    {
    }
    // A single literal line, shown in the upper line's place.
    explicit CreditsBlockDefinition(vystl::wstring titleText) : mTitleText(std::move(titleText)) { }

    // EMPTY_STRING: the upper line is mTitleText (absent when that is empty).
    StringId::EStringId meTitleStringId = StringId::EMPTY_STRING;
    // EMPTY_STRING: the lower line is mBodyText (absent when that is empty).
    StringId::EStringId meBodyStringId = StringId::EMPTY_STRING;
    vystl::wstring mBodyText;
    vystl::wstring mTitleText;
};

// The blocks the roll creates and moves as one unit, top first.
struct CreditsBlockGroupDefinition {
    vystl::vector<std::unique_ptr<CreditsBlockDefinition>> maBlocks;
};

class CreditsContent {
public:
    // Rebuilds the list: 21 groups of 114 blocks in all, spacer groups between the sections.
    static void Construct();
    // Appends a spacer group of two blank blocks and makes it the group being filled.
    static void AddSpace();
    // Empties the list.
    static void Reset();

    // The whole roll from top to bottom.
    static inline vystl::vector<std::unique_ptr<CreditsBlockGroupDefinition>> maBlocksGroupDefsToScrollInCode;
    // The group being filled; null outside Construct.
    static inline CreditsBlockGroupDefinition* mBlockGroupDef = nullptr;
};

} // namespace ZarvoLib
