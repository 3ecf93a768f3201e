// Reading the texture-sheet index: the rows into the manager's row list, one sheet record per
// distinct sheet name in the order the names first appear.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "VyStdC/Strlcpy3Class.h"
#include "VyText/StringHelpers.h"
#include "XnaSystem/StreamReader.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibPulse/HostGraphics.h"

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

// The largest coordinate or size a row may give: no texture sheet is larger. A rectangle beyond
// any sheet would be drawn from memory that is not the sheet's.
constexpr int KI_MAX_SHEET_COORDINATE = 16384;
const char* const KA_FIELD_NAMES[] = {"an x",     "a y",           "a width",
                                      "a height", "a drawn width", "a drawn height"};

// A number field as the index reads it: its leading number (0 for none). Refused when the number
// it starts with lies outside 0 to the largest coordinate, whether read whole or cut to an int.
bool ReadCoordinate(const vystl::wstring& field, int* value)
{
    const double number = Vy::Text::Strtod(field.c_str(), nullptr);
    *value = Vy::Text::AtoI32(field.c_str());
    return number >= 0.0 && number <= KI_MAX_SHEET_COORDINATE && *value >= 0 &&
           *value <= KI_MAX_SHEET_COORDINATE;
}

bool ReadSize(const vystl::wstring& field, float* value)
{
    const double number = Vy::Text::Atof(field.c_str());
    *value = static_cast<float>(number);
    return number >= 0.0 && number <= KI_MAX_SHEET_COORDINATE;
}

// Printable ASCII and tabs: the index is ASCII text, and anything else is damage.
bool IsText(const vystl::wstring& line)
{
    return std::all_of(line.begin(), line.end(),
                       [](char16_t c) { return c == u'\t' || (c >= u' ' && c <= u'~'); });
}

// The row of a line of at least eight fields, or null with the reason when a number is out of
// range.
TextureDataFromSheet* ReadRow(const vystl::vector<vystl::wstring>& fields, std::string* reason)
{
    vystl::wstring sheetName = fields[1];
    System::StringUtils::Trim(&sheetName);
    int coordinates[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!ReadCoordinate(fields[static_cast<size_t>(2 + i)], &coordinates[i])) {
            *reason = std::string("has ") + KA_FIELD_NAMES[i] + " that is not a whole number from 0 to " +
                      std::to_string(KI_MAX_SHEET_COORDINATE);
            return nullptr;
        }
    }
    float sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (!ReadSize(fields[static_cast<size_t>(6 + i)], &sizes[i])) {
            *reason = std::string("has ") + KA_FIELD_NAMES[4 + i] + " that is not a number from 0 to " +
                      std::to_string(KI_MAX_SHEET_COORDINATE);
            return nullptr;
        }
    }
    const TextureDataFromSheet::Rectangle rectangle(coordinates[0], coordinates[1], coordinates[2],
                                                    coordinates[3]);
    const TextureDataFromSheet::Vector2 size(sizes[0], sizes[1]);
    return new TextureDataFromSheet(std::move(sheetName), NormaliseIndexName(fields[0]), rectangle, size);
}

} // namespace

void TextureSheetManager::ReadIndex()
{
    System::IO::StreamReader reader(K_INDEX_PATH);
    vystl::vector<vystl::wstring> sheetNames;
    // Refused rows are skipped; the file is named once, with the first one's reason.
    int line = 0;
    int refused = 0;
    std::string firstRefusal;
    for (vystl::wstring text = reader.ReadLine(); !text.empty(); text = reader.ReadLine()) {
        ++line;
        const vystl::vector<vystl::wstring> fields = System::StringUtils::Split(text, u",");
        std::string reason;
        TextureDataFromSheet* row = nullptr;
        if (reader.LastLineUnended())
            reason = "is cut short: the file ends inside it";
        else if (!IsText(text))
            reason = "holds characters that are not text";
        else if (static_cast<int>(fields.size()) < KI_INDEX_FIELDS)
            reason = "has " + std::to_string(fields.size()) + " of the " + std::to_string(KI_INDEX_FIELDS) +
                     " fields a row needs";
        else if (!(row = ReadRow(fields, &reason)))
            reason = reason.empty() ? std::string("cannot be read") : reason;
        if (!row) {
            if (refused++ == 0)
                firstRefusal = "row " + std::to_string(line) + " " + reason;
            continue;
        }
        maTexturesFromSheets.push_back(row);
        if (std::find(sheetNames.begin(), sheetNames.end(), row->mSheetName) == sheetNames.end())
            sheetNames.push_back(row->mSheetName);
    }
    if (refused > 0)
        std::fprintf(stderr, "Texture-sheet index '%s': %d row%s skipped, the first: %s\n",
                     Vy::StdC::Strlcpy<vystl::string>(vystl::wstring(K_INDEX_PATH)).c_str(), refused,
                     refused == 1 ? "" : "s", firstRefusal.c_str());
    for (size_t i = 0; i < sheetNames.size(); ++i)
        maSheets.emplace(sheetNames[i], new TextureSheet(static_cast<int32_t>(i), sheetNames[i]));
    // The first slot after the sheets always holds the view's small white texture.
    CGtTextureArray::SetTexture(static_cast<int>(sheetNames.size()), HostGraphics::getDot());
}

} // namespace ZarvoLib
