// Traffic vehicles of every class share the fixed pool of slots: a vehicle that leaves hands its
// slot back and the next to arrive, of whatever class, takes it.
#include <gtest/gtest.h>

#include "VySTL/slot_pool.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"

namespace ZarvoLib {
namespace {

TEST(TrafficVehiclePool, VehiclesOfEveryClassTakeSlotsAndTheLastFreedIsReusedFirst)
{
    if (vystl::kSlotPoolUsesHeapOnly)
        GTEST_SKIP() << "the sanitizer builds use the heap only";
    const std::size_t before = TrafficVehicle::PooledVehicles();
    TrafficVehicle* splined = new TrafficVehicleSplined();
    TrafficVehicle* special = new TrafficSpecial();
    TrafficVehicle* taxi = new TrafficTaxi();
    TrafficVehicle* parked = new ParkedVehicle();
    EXPECT_EQ(TrafficVehicle::PooledVehicles(), before + 4);

    void* slot = special;
    delete special;
    EXPECT_EQ(TrafficVehicle::PooledVehicles(), before + 3);
    TrafficVehicle* cop = new TrafficVehicleBadCop();
    EXPECT_EQ(static_cast<void*>(cop), slot) << "the freed slot is taken by the next vehicle";

    for (TrafficVehicle* vehicle : {splined, taxi, parked, cop})
        delete vehicle;
    EXPECT_EQ(TrafficVehicle::PooledVehicles(), before);
}

} // namespace
} // namespace ZarvoLib
