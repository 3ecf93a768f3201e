/*
 * Checks how a bundle reads its folder. A temporary folder gets an Info file of key=value lines
 * and a few resources, and the bundle opened on it must give back the values, the link schemes and
 * the resource paths. A lookup that finds nothing gives a null value or an empty path.
 */
#include <gtest/gtest.h>

#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/Conversions.h"

namespace {

TEST(Bundle, InfoValuesAreTextsAndTheLinkSchemesAList)
{
    TestSupport::TempDir folder;
    // The scheme list has a space after one comma and ends in another; the two entries expected
    // below show that the space is trimmed and the empty last piece dropped.
    folder.WriteFile("Info", "CFBundleVersion=1.0.0\nCacheTime=300\nDebugEnabled=NO\n"
                             "CFBundleURLSchemes=vy45, vy123,\n");
    folder.WriteFile("trackingdb.sqlite", "template");
    folder.WriteFile("Other/inner.html", "x");
    const fnd::Bundle bundle(folder.Path().string());
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), fnd::Value("1.0.0"));
    EXPECT_EQ(fnd::intValue(bundle.objectForInfoDictionaryKey("CacheTime")), 300);
    EXPECT_FALSE(fnd::boolValue(bundle.objectForInfoDictionaryKey("DebugEnabled")));
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Missing").isNull());
    EXPECT_EQ(bundle.urlSchemes(), (std::vector<std::string>{"vy45", "vy123"}));

    EXPECT_EQ(bundle.pathForResource("trackingdb", "sqlite"), folder / "trackingdb.sqlite");
    EXPECT_EQ(bundle.pathForResource("trackingdb", "db"), "");
    EXPECT_EQ(bundle.pathForResource("Other", ""), "") << "a folder is no resource";
    EXPECT_EQ(bundle.pathForResource("Other/inner", "html"), "") << "names stay inside the bundle's folder";
    EXPECT_EQ(bundle.pathForResource("..", ""), "");
}

TEST(Bundle, AMissingInfoFileGivesNoValues)
{
    TestSupport::TempDir folder;
    const fnd::Bundle bundle(folder.Path().string());
    EXPECT_TRUE(bundle.infoDictionary().empty());
    EXPECT_TRUE(bundle.urlSchemes().empty());
}

} // namespace
