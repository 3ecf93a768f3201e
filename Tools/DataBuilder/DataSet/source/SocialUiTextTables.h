#pragma once
// The social UI's text tables, each language's in a file of its own: every key of the UI once, in
// key order, with its text in UTF-8 keeping the English text's placeholders.

#include <span>

#include "zelkui/WEXLA_StringManager.h"

namespace DataBuilder {

struct SocialUiTextEntry {
    zelk::WEXLA_StringKey key;
    const char* text;
};

std::span<const SocialUiTextEntry> EnglishSocialUiTexts();
std::span<const SocialUiTextEntry> FrenchSocialUiTexts();
std::span<const SocialUiTextEntry> GermanSocialUiTexts();
std::span<const SocialUiTextEntry> ItalianSocialUiTexts();
std::span<const SocialUiTextEntry> SpanishSocialUiTexts();

// The table of the UI's language number (English 2, French 3, German 4, Italian 5, Spanish 8);
// empty for a language that has none of its own.
std::span<const SocialUiTextEntry> SocialUiTextTable(int language);

} // namespace DataBuilder
