/*
 * Writes the resources into a temporary folder and reads them back through the bundle lookup, as
 * the catalogue and the UI would. The catalogue's test follows the chain of names from settings to
 * texts to offline page, so a broken link anywhere in it fails. The others compare the copied font
 * with the system's and check that a failed write is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "DataBuilder/MobileSdkResources.h"
#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "uik/Typeface.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing resource shows up later as a
// failed parse or comparison. Binary mode keeps the bytes exact for the font.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MobileSdkResourcesTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so each has its own freshly written folder. A failed
    // ASSERT here keeps the test's body from running.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteMobileSdkResources(mFolder.Path(), &error)) << error;
    }
    // The catalogue's reading: the settings name the texts file, whose "strings" hold one
    // dictionary per language; the first for the language.
    std::optional<fnd::Dictionary> CatalogueTexts(const char* settingsName, const std::string& language) const
    {
        const fnd::Bundle bundle(mFolder.Path().string());
        const std::optional<fnd::Value> settings =
            fnd::parseJson(Contents(bundle.pathForResource(settingsName, "")));
        if (!settings || !settings->asDictionary())
            return std::nullopt;
        // Taken from the settings and not from the constant, so the test also proves that the
        // settings lead to the texts file.
        const std::string textsName = fnd::stringValue((*settings->asDictionary())["StringsFile"]);
        const std::optional<fnd::Value> texts =
            fnd::parseJson(Contents(bundle.pathForResource(textsName, "")));
        const fnd::Array* strings =
            texts && texts->asDictionary() ? (*texts->asDictionary())["strings"].asArray() : nullptr;
        // The conditional yields a temporary array, which lives until the loop ends. The list
        // pointer below points into it, so the dictionary has to be returned as a copy.
        for (const fnd::Value& element : strings ? *strings : fnd::Array()) {
            const fnd::Array* list =
                element.asDictionary() ? (*element.asDictionary())[language].asArray() : nullptr;
            if (list && !list->empty() && list->front().asDictionary())
                return *list->front().asDictionary();
        }
        // Reached when the texts file is missing or malformed as well as when no element has the
        // language.
        return std::nullopt;
    }

    TestSupport::TempDir mFolder;
};

TEST_F(MobileSdkResourcesTest, EveryLanguageHasTheCatalogueTextsAndAnOfflinePageWithItsWayBack)
{
    const fnd::Bundle bundle(mFolder.Path().string());
    for (const char* settings :
         {DataBuilder::K_CATALOGUE_PHONE_SETTINGS, DataBuilder::K_CATALOGUE_TABLET_SETTINGS}) {
        for (const char* language : {"en", "fr", "de", "it", "es"}) {
            SCOPED_TRACE(std::string(settings) + " " + language);
            const std::optional<fnd::Dictionary> texts = CatalogueTexts(settings, language);
            ASSERT_TRUE(texts.has_value());
            for (const char* key : {"AlertMsgStr", "ServerErrMsg", "AlertButStr", "MoreStr", "GamesStr",
                                    "CatYouStr", "CatNewStr", "CatHotstr", "CatAllStr", "CatSoonStr"})
                EXPECT_FALSE(fnd::stringValue((*texts)[key]).empty()) << key;
            // The lookup gives an empty path for a page that is not in the folder, so the next
            // check catches a "StaticPage" name without its file.
            const std::string page = bundle.pathForResource(fnd::stringValue((*texts)["StaticPage"]), "");
            ASSERT_FALSE(page.empty()) << "the offline page is among the resources";
            EXPECT_NE(Contents(page).find("href=\"back()\""), std::string::npos) << "the page leads back";
            EXPECT_FALSE(
                bundle.pathForResource(std::string("pelmar_disabled_message_") + language, "html").empty());
        }
    }
    // The languages differ in their texts: no language is a copy of English.
    EXPECT_NE(
        fnd::stringValue((*CatalogueTexts(DataBuilder::K_CATALOGUE_PHONE_SETTINGS, "de"))["ServerErrMsg"]),
        fnd::stringValue((*CatalogueTexts(DataBuilder::K_CATALOGUE_PHONE_SETTINGS, "en"))["ServerErrMsg"]));
}

TEST_F(MobileSdkResourcesTest, TheBundleCarriesTheFontTheScreensAreDrawnIn)
{
    // The UI finds it by name in the bundle and reads it as an outline font.
    const fnd::Bundle bundle(mFolder.Path().string());
    const std::string path =
        bundle.pathForResource(uik::Typeface::K_BUNDLE_FONT_NAME, uik::Typeface::K_BUNDLE_FONT_TYPE);
    ASSERT_FALSE(path.empty());
    // Equal bytes show a whole copy of the system's font; loading it afterwards shows that the UI
    // can use it.
    EXPECT_EQ(Contents(path), Contents(uik::Typeface::K_SYSTEM_FONT_PATH));
    std::string error;
    const std::shared_ptr<uik::Typeface> typeface = uik::Typeface::fromFile(path, &error);
    ASSERT_NE(typeface, nullptr) << error;
    EXPECT_EQ(typeface->family(), u"DejaVu Sans");
}

TEST(MobileSdkResources, AnUnwritableBundleSaysSo)
{
    TestSupport::TempDir folder;
    // An ordinary file stands where the bundle folder should be. No path can exist beneath it, so
    // the very first settings file already fails to be written.
    std::ofstream(folder.Path() / "file") << "x";
    std::string error;
    EXPECT_FALSE(DataBuilder::WriteMobileSdkResources(folder.Path() / "file", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
