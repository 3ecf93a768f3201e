/*
 * Ties a named image to its rectangle on a texture sheet and derives the sheet's group from the
 * sheet's name alone; TextureSheet asks the same GetGroup, so a sheet and its images agree on
 * their group.
 */
#include "ZarvoLibResources/TextureDataFromSheet.h"

#include <utility>

namespace ZarvoLib {

namespace {

struct GroupKey {
    const char16_t* key;
    TextureDataFromSheet::EGroup group;
};

// Longest keys first, so that a name holding "UIHIRES16BIT" is not taken for "UIHIRES" or "UI".
constexpr GroupKey K_GROUP_KEYS[] = {
    {u"GLOBALHIRES16BIT", TextureDataFromSheet::E_GLOBALHIRES16BIT},
    {u"UIHIRES16BIT", TextureDataFromSheet::E_UIHIRES16BIT},
    {u"INGAMEHIRES16BIT", TextureDataFromSheet::E_INGAMEHIRES16BIT},
    {u"GLOBALHIRES", TextureDataFromSheet::E_GLOBALHIRES},
    {u"UIHIRES", TextureDataFromSheet::E_UIHIRES},
    {u"INGAMEHIRES", TextureDataFromSheet::E_INGAMEHIRES},
    {u"GLOBAL", TextureDataFromSheet::E_GLOBAL},
    {u"UI", TextureDataFromSheet::E_UI},
};

} // namespace

// The group is read from the member because the parameter has been moved from. Members are
// initialised in declaration order, so the class must declare mSheetName before meGroup.
TextureDataFromSheet::TextureDataFromSheet(vystl::wstring sheetName, vystl::wstring name,
                                           Rectangle sourceRectangle, Vector2 size)
    : mSheetName(std::move(sheetName)), mName(std::move(name)), mSourceRectangle(sourceRectangle),
      mSize(size), meGroup(GetGroup(mSheetName))
{
}

TextureDataFromSheet::EGroup TextureDataFromSheet::GetGroup(const vystl::wstring& sheetName)
{
    // The first key found anywhere in the name wins, and case counts: INGAME_EFFECTS holds none of
    // the keys and falls through to E_INGAME.
    for (const GroupKey& key : K_GROUP_KEYS)
        if (sheetName.find(key.key) != vystl::wstring::npos)
            return key.group;
    return E_INGAME;
}

} // namespace ZarvoLib
