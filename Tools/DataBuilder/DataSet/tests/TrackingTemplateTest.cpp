#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/TrackingTemplate.h"
#include "TestSupport/TempDir.h"
#include "fnd/Conversions.h"
#include "fnd/Value.h"
#include "zelkcore/Telemetry.h"

namespace {

void Quiet(const std::string&) { }

TEST(TrackingTemplate, IsAnEmptyTableTheSdkStoreCopiesAndFills)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteTrackingTemplate(folder.Path() / "bundle", &error)) << error;
    const std::string made = (folder.Path() / "bundle" / "trackingdb.sqlite").string();

    // The store takes the template as its file and stores rows in its table.
    zelk::TrackingStore store((folder.Path() / "caches.sqlite").string(), made, Quiet);
    store.insertEvents({fnd::Dictionary{{"eventType", "30002"}, {"session", "s"}, {"step", "1"}}});
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(fnd::stringValue(store.selectEvents(1).at(0)["eventType"]), "30002");

    // The template itself holds no row, and a run over an old template that has rows starts it
    // afresh.
    zelk::TrackingStore reader(made, "", Quiet);
    EXPECT_EQ(reader.count(), 0);
    reader.insertEvents({fnd::Dictionary{{"eventType", "1"}}});
    ASSERT_EQ(reader.count(), 1);
    ASSERT_TRUE(DataBuilder::WriteTrackingTemplate(folder.Path() / "bundle", &error)) << error;
    zelk::TrackingStore again(made, "", Quiet);
    EXPECT_EQ(again.count(), 0);
}

TEST(TrackingTemplate, AnUnwritableBundleSaysSo)
{
    TestSupport::TempDir folder;
    folder.WriteFile("bundle", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(DataBuilder::WriteTrackingTemplate(folder.Path() / "bundle", &error));
    EXPECT_NE(error.find("trackingdb.sqlite"), std::string::npos) << error;
}

} // namespace
