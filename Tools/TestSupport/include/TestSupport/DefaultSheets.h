#pragma once
// For the render tests on a prepared game: the data builder's default texture sheets written into
// the game's data root and loaded as the game loads them, with the UI image table; and their
// release.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport/PreparedGame.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "TestSupport/DefaultDataSet.h"

namespace WidgetTest {

inline testing::AssertionResult LoadDefaultSheets()
{
    std::string error;
    if (!TestSupport::CopyDefaultTextureSheets(GameTest::PreparedGame::GetDataRoot(), &error))
        return testing::AssertionFailure() << error;
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    for (int calls = 0; !ZarvoLib::TextureSheetManager::Load(); ++calls)
        if (calls >= 50)
            return testing::AssertionFailure() << "the sheets did not load in 50 calls";
    ZarvoLib::UIImageDictionary::LoadContent();
    return testing::AssertionSuccess();
}

inline void ReleaseDefaultSheets()
{
    ZarvoLib::UIImageDictionary::maImagePaths.clear();
    ZarvoLib::TextureSheetManager::Release();
    ZarvoLib::CGtTextureArray::maTextures.clear();
    System::IO::FileStream::mBuildFilePathDelegate = nullptr;
}

} // namespace WidgetTest
