// The storage of traffic vehicles: one slot fits the largest class deriving from TrafficVehicle.
// A level keeps at most a few dozen alive at once (parked ones included); past the pool's
// capacity new vehicles come from the heap.
#include <algorithm>
#include <initializer_list>

#include "VySTL/slot_pool.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"

namespace ZarvoLib {

namespace {

constexpr std::size_t KU_SLOT_SIZE = std::max(
    {sizeof(TrafficVehicle), sizeof(TrafficVehicleSplined), sizeof(TrafficSpecial), sizeof(ParkedVehicle),
     sizeof(TrafficAmbulance), sizeof(TrafficBankVan), sizeof(TrafficPizzaVan), sizeof(TrafficLimo),
     sizeof(TrafficGasTanker), sizeof(TrafficMissileTruck), sizeof(TrafficBulldozer), sizeof(TrafficGoodCop),
     sizeof(TrafficIceCreamVan), sizeof(TrafficTaxi), sizeof(TrafficVehicleBadCop)});
constexpr std::size_t KU_SLOTS = 64;

vystl::slot_pool<KU_SLOT_SIZE, KU_SLOTS> gPool;

} // namespace

void* TrafficVehicle::operator new(std::size_t size)
{
    return gPool.allocate(size);
}

void TrafficVehicle::operator delete(void* block) noexcept
{
    gPool.deallocate(block);
}

std::size_t TrafficVehicle::PooledVehicles()
{
    return gPool.in_use();
}

} // namespace ZarvoLib
