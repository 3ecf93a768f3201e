#pragma once
// Texts put straight into the language manager's table for a test: single rows, or the data
// builder's default texts of one language as its string file would load them. Every row is
// emptied again when the object goes.

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "DataBuilder/LangWriter.h"
#include "Z4Language/LanguageManager.h"

class LanguageTexts {
public:
    ~LanguageTexts()
    {
        for (auto& row : ZarvoLib::LanguageManager::Strings)
            row.mText.clear();
    }
    static void Set(ZarvoLib::StringId::EStringId id, const vystl::wstring& text)
    {
        ZarvoLib::LanguageManager::Strings[id].mText = text;
    }
    // The data builder's default texts of one language, as its string file would load them.
    static void UseDefaultLanguage(size_t language)
    {
        const std::vector<std::u16string> names = DataBuilder::StringIdNames();
        for (const DataBuilder::LangRecord& record : DataBuilder::MakeDefaultLangRecords(language, names))
            Set(StringIdNamed(record.name.c_str()), vystl::wstring(record.text.begin(), record.text.end()));
    }
};
