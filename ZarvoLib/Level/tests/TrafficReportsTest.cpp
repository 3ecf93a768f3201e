// The world screen's log of traffic reports keeps the latest KI_MAX_KEPT_REPORTS of them, however
// many more are made: the counts of each kind are those of the latest reports.
#include <gtest/gtest.h>

#include <cstddef>

#include "TestSupport/DefaultHooks.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"

namespace {

using ZarvoLib::WorldScreen;

TEST(TrafficReports, TheLogCountsOnlyTheLatestReports)
{
    constexpr int K_MAX = static_cast<int>(WorldScreen::KI_MAX_KEPT_REPORTS);
    struct Case {
        int miSlides;
        int miEscapes;
        int miSlidesKept;
        int miEscapesKept;
    };
    // Slides first, then ambulance escapes: the escapes push out the oldest slides once the log is full.
    const Case cases[] = {{0, 0, 0, 0},
                          {3, 2, 3, 2},
                          {K_MAX, 0, K_MAX, 0},
                          {K_MAX, 1, K_MAX - 1, 1},
                          {K_MAX + 40, 10, K_MAX - 10, 10},
                          {3 * K_MAX + 7, K_MAX - 1, 1, K_MAX - 1},
                          {5, 2 * K_MAX + 3, 0, K_MAX}};
    TestSupport::DefaultHooks hooks;
    ZarvoLib::TrafficVehicle car;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.miSlides << " slides, " << c.miEscapes << " escapes");
        WorldScreen::ClearReports();
        for (int i = 0; i < c.miSlides; ++i)
            EXPECT_FALSE(WorldScreen::OnSlide(&car)) << "no snow, no slide scored";
        for (int i = 0; i < c.miEscapes; ++i)
            WorldScreen::OnAmbulanceEscaped(&car);
        EXPECT_EQ(WorldScreen::CountTrafficReports(WorldScreen::E_REPORT_SLIDE), c.miSlidesKept);
        EXPECT_EQ(WorldScreen::CountTrafficReports(WorldScreen::E_REPORT_AMBULANCE_ESCAPED), c.miEscapesKept);
    }
    WorldScreen::ClearReports();
}

} // namespace
