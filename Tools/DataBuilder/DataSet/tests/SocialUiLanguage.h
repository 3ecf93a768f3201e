#pragma once
// The social UI's tests with the data set's own text tables: the tables the data builder writes in
// the bundle's folder, read by the string manager with the language given as current.

#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/SocialUiTexts.h"
#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "zelkui/WEXLA_StringManager.h"

namespace dataSetTest {

// The bundle (over the folder) must outlive the strings' use.
inline void UseSocialUiLanguage(TestSupport::TempDir& folder, const fnd::Bundle* bundle,
                                const std::string& code)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteSocialUiTextTables(folder.Path(), &error)) << error;
    zelk::WEXLA_StringManager::destroySharedInstance();
    zelk::WEXLA_StringManager::Sources sources;
    sources.currentLanguage = [code] { return code; };
    sources.bundle = bundle;
    zelk::WEXLA_StringManager::setSources(std::move(sources));
}

} // namespace dataSetTest
