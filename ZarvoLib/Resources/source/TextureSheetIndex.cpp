// Reading the texture-sheet index: the rows into the manager's row list, one sheet record per
// distinct sheet name in the order the names first appear.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "VyStdC/Strlcpy3Class.h"
#include "VyText/StringHelpers.h"
#include "XnaSystem/StreamReader.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// Image names are found whatever the slashes and the case of A to Z; the index's own names are
// stored with backslashes and lowered (no extension is removed).
vystl::wstring NormaliseIndexName(vystl::wstring name)
{
    System::StringUtils::Trim(&name);
    name = System::StringUtils::Replace(name, u"/", u"\\");
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return name;
}

// The row of a line of at least eight fields.
TextureDataFromSheet* ReadRow(const vystl::vector<vystl::wstring>& fields)
{
    vystl::wstring sheetName = fields[1];
    System::StringUtils::Trim(&sheetName);
    const auto integer = [&](int field) { return Vy::Text::AtoI32(fields[field].c_str()); };
    const auto number = [&](int field) { return static_cast<float>(Vy::Text::Atof(fields[field].c_str())); };
    const TextureDataFromSheet::Rectangle rectangle(integer(2), integer(3), integer(4), integer(5));
    const TextureDataFromSheet::Vector2 size(number(6), number(7));
    return new TextureDataFromSheet(std::move(sheetName), NormaliseIndexName(fields[0]), rectangle, size);
}

} // namespace

void TextureSheetManager::ReadIndex()
{
    System::IO::StreamReader reader(K_INDEX_PATH);
    vystl::vector<vystl::wstring> sheetNames;
    int line = 0;
    for (vystl::wstring text = reader.ReadLine(); !text.empty(); text = reader.ReadLine()) {
        ++line;
        const vystl::vector<vystl::wstring> fields = System::StringUtils::Split(text, u",");
        if (static_cast<int>(fields.size()) < KI_INDEX_FIELDS) {
            std::fprintf(stderr,
                         "Texture-sheet index '%s': row %d has %zu of the %d fields a row needs; skipped\n",
                         Vy::StdC::Strlcpy<vystl::string>(vystl::wstring(K_INDEX_PATH)).c_str(), line,
                         fields.size(), KI_INDEX_FIELDS);
            continue;
        }
        TextureDataFromSheet* row = ReadRow(fields);
        maTexturesFromSheets.push_back(row);
        if (std::find(sheetNames.begin(), sheetNames.end(), row->mSheetName) == sheetNames.end())
            sheetNames.push_back(row->mSheetName);
    }
    for (size_t i = 0; i < sheetNames.size(); ++i)
        maSheets.emplace(sheetNames[i], new TextureSheet(static_cast<int32_t>(i), sheetNames[i]));
    // The first slot after the sheets always holds the view's small white texture.
    CGtTextureArray::SetTexture(static_cast<int>(sheetNames.size()), View::mDot);
}

} // namespace ZarvoLib
