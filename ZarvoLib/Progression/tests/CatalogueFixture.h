#pragma once
// Tests that read the catalogue build it afresh and empty it afterwards, so no test sees
// another's levels.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport/NarrowText.h"
#include "Z4Strings/StringMap.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProgression/Levels.h"

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::Levels::Clear();
        ZarvoLib::LevelMakers::GiveCatalogue();
        ZarvoLib::Levels::Setup();
    }
    void TearDown() override { ZarvoLib::Levels::Clear(); }
};

// The id of a string-id name; fails the test for a name the string table does not have.
inline ZarvoLib::StringId::EStringId StringIdNamed(const char16_t* name)
{
    const ZarvoLib::StringMap* ids = ZarvoLib::StringMap::getStringIds();
    const auto found = ids->find(name);
    EXPECT_NE(found, ids->end()) << std::string(name, name + std::char_traits<char16_t>::length(name));
    return found == ids->end() ? ZarvoLib::StringId::K_NONE : found->second;
}

// Narrow text for failure messages (the names here are ASCII).
using TestSupport::Narrow;
