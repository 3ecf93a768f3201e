// Type table costs. BM_BuildCatalogues builds the vehicle catalogue (82 rows) and the prop
// catalogue (121 table rows turned into 960 entries) from empty, against copying the finished
// records into fresh containers: the ratio is the price of the carry-over table and the rotation
// pass over plain copying. BM_FindVehicle looks up every vehicle name once (the table walks its
// rows in order) and BM_FindPropType every prop name (an ordered map), each against a hash index
// of the same names. BM_MakeTypeModels generates the vehicles', buildings' and props' models
// against serialising the same models into .CXM bytes, the two halves of the data builder's work
// for these tables on every run.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/CxmWriter.h"
#include "DataBuilder/PropModels.h"
#include "DataBuilder/VehicleModels.h"
#include "Ratio.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using ZarvoLib::PropType;
using ZarvoLib::PropTypes;
using ZarvoLib::VehicleType;
using ZarvoLib::VehicleTypes;

struct WideHash {
    size_t operator()(const vystl::wstring& text) const
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text.data(), text.size()));
    }
};

void BuildCatalogues()
{
    VehicleTypes::SetPlayerVehicles();
    PropTypes::maTypes.clear();
    PropTypes::mType = PropType();
    PropTypes::Construct();
}

void BM_BuildCatalogues(benchmark::State& state)
{
    BuildCatalogues();
    const vystl::vector<VehicleType> vehicles = VehicleTypes::maTypes;
    const vystl::map<vystl::wstring, PropType> props = PropTypes::maTypes;
    RunRatio(
        state, [] { BuildCatalogues(); },
        [&] {
            vystl::vector<VehicleType> vehicleCopy = vehicles;
            vystl::map<vystl::wstring, PropType> propCopy = props;
            benchmark::DoNotOptimize(vehicleCopy.data());
            benchmark::DoNotOptimize(&propCopy);
        });
    state.counters["prop_entries"] = static_cast<double>(PropTypes::maTypes.size());
}
BENCHMARK(BM_BuildCatalogues)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every name looked up once by the table's own lookup and once in a hash index of the names.
template <class Type, class Find>
void CompareLookups(benchmark::State& state, const vystl::vector<std::pair<vystl::wstring, Type*>>& entries,
                    Find find)
{
    std::unordered_map<vystl::wstring, Type*, WideHash> index(entries.begin(), entries.end());
    const auto lookUp = [&](auto&& one) {
        size_t sum = 0;
        for (const auto& entry : entries)
            sum += reinterpret_cast<size_t>(one(entry.first));
        return sum;
    };
    RunRatio(
        state, [&] { return lookUp(find); },
        [&] { return lookUp([&](const vystl::wstring& name) { return index.find(name)->second; }); });
}

void BM_FindVehicle(benchmark::State& state)
{
    BuildCatalogues();
    vystl::vector<std::pair<vystl::wstring, VehicleType*>> entries;
    for (VehicleType& type : VehicleTypes::maTypes)
        entries.push_back({type.mName, &type});
    CompareLookups(state, entries,
                   [](const vystl::wstring& name) { return VehicleTypes::FindVehicle(name); });
}
BENCHMARK(BM_FindVehicle)->UseManualTime();

void BM_FindPropType(benchmark::State& state)
{
    BuildCatalogues();
    vystl::vector<std::pair<vystl::wstring, PropType*>> entries;
    for (auto& [name, type] : PropTypes::maTypes)
        entries.push_back({name, &type});
    CompareLookups(state, entries, [](const vystl::wstring& name) { return PropTypes::FindPropType(name); });
}
BENCHMARK(BM_FindPropType)->UseManualTime();

std::vector<DataBuilder::NamedModel> MakeModels()
{
    std::vector<DataBuilder::NamedModel> models;
    for (auto list : {DataBuilder::BuildVehicleModels(), DataBuilder::BuildBuildingModels(),
                      DataBuilder::BuildPropModels()})
        models.insert(models.end(), list.begin(), list.end());
    return models;
}

void BM_MakeTypeModels(benchmark::State& state)
{
    const std::vector<DataBuilder::NamedModel> models = MakeModels();
    size_t bytes = 0;
    RunRatio(
        state, [] { return MakeModels().size(); },
        [&] {
            bytes = 0;
            std::vector<uint8_t> out;
            std::string error;
            for (const DataBuilder::NamedModel& named : models) {
                DataBuilder::BuildCxm(named.model, &out, &error);
                bytes += out.size();
            }
            return bytes;
        });
    state.counters["models"] = static_cast<double>(models.size());
    state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_MakeTypeModels)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
