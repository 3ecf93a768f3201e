#include "ZarvoLibResources/TextureSheetManager.h"

#include <string_view>

#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"

namespace ZarvoLib {

vystl::map<vystl::wstring, CGtTexture*> TextureSheetManager::mDictionary;
vystl::vector<TextureSheetManager::Texture2D*> TextureSheetManager::maLooseTextures;

namespace {

void RemoveAll(vystl::wstring& text, std::u16string_view part)
{
    for (size_t at = text.find(part.data(), 0, part.size()); at != vystl::wstring::npos;
         at = text.find(part.data(), at, part.size()))
        text.erase(at, part.size());
}

} // namespace

vystl::wstring TextureSheetManager::NormaliseName(vystl::wstring path)
{
    for (char16_t& c : path) {
        if (c == u'/')
            c = u'\\';
        else if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    RemoveAll(path, u".png");
    RemoveAll(path, u".tga");
    return path;
}

CGtTexture* TextureSheetManager::GetTexture(vystl::wstring path)
{
    return mDictionary[NormaliseName(std::move(path))];
}

CGtTexture* TextureSheetManager::AddTexture(const vystl::wstring& path, CGtTexture* cell)
{
    CGtTexture*& entry = mDictionary[NormaliseName(path)];
    if (entry == nullptr)
        entry = cell;
    else if (entry != cell)
        delete cell;
    return entry;
}

CGtTexture* TextureSheetManager::LoadTextureFile(const vystl::wstring& path)
{
    const auto found = mDictionary.find(NormaliseName(path));
    if (found != mDictionary.end() && found->second != nullptr)
        return found->second;
    auto* texture = new Texture2D(path);
    if (texture->getHandle() < 0) {
        delete texture;
        return nullptr;
    }
    const auto& slots = CGtTextureArray::maTextures;
    CGtTextureArray::SetTexture(slots.empty() ? 0 : slots.rbegin()->first + 1, texture);
    maLooseTextures.push_back(texture);
    return AddTexture(path, new CGtTexture(texture));
}

void TextureSheetManager::Release()
{
    for (auto& entry : mDictionary)
        delete entry.second;
    mDictionary.clear();
    for (Texture2D* texture : maLooseTextures) {
        const int slot = CGtTextureArray::GetIndexOfTexture(texture);
        if (slot >= 0)
            CGtTextureArray::maTextures.erase(slot);
        delete texture;
    }
    maLooseTextures.clear();
}

} // namespace ZarvoLib
