#pragma once
// Texts a test puts in the game's language table in place of a language file. Each comes back to
// what it was when the test ends, in the reverse order of the puts, so a text put twice gets its
// first value back.

#include <utility>
#include <vector>

#include "Z4Language/LanguageManager.h"

namespace TestSupport {

class TestStrings {
public:
    TestStrings() = default;
    TestStrings(const TestStrings&) = delete;
    TestStrings& operator=(const TestStrings&) = delete;
    ~TestStrings() { Restore(); }

    void Put(ZarvoLib::StringId::EStringId id, const vystl::wstring& text)
    {
        mSaved.emplace_back(id, ZarvoLib::LanguageManager::Strings[id].mText);
        ZarvoLib::LanguageManager::Strings[id].mText = text;
    }

    // Gives back every text put so far (a test may do this before resets that read them).
    void Restore()
    {
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it)
            ZarvoLib::LanguageManager::Strings[it->first].mText = it->second;
        mSaved.clear();
    }

private:
    std::vector<std::pair<ZarvoLib::StringId::EStringId, vystl::wstring>> mSaved;
};

} // namespace TestSupport
