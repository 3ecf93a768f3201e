#pragma once
// Shared by the resource tests: the back end prepared with the full shader set over a fresh
// bundle (the default effects and a model archive written by the data builder) on the sprite
// tests' GL context, a real-time clock that charges a fixed cost for every model the loaders
// create, and the model tables emptied again after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/FeatureModels.h"
#include "DataBuilder/ModelKit.h"
#include "TestSupport/BackEndTestSupport.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibView/View.h"

namespace ResourceTest {

// A model of two parts, so its one mesh has two effects: a solid box of the given height with a
// glowing lamp on top.
inline DataBuilder::CxmModel TwoPartModel(float height)
{
    DataBuilder::ModelBuilder builder;
    builder.Box({0, height / 2, 0}, {1, height, 2}, DataBuilder::Swatch::RED);
    builder.Box({0, height + 0.1f, 0}, {0.4f, 0.2f, 0.4f}, DataBuilder::Swatch::YELLOW,
                DataBuilder::ModelBuilder::Surface::GLOW);
    return builder.Build();
}

// Real time as a slow device spends it: each reading after the loaders created models finds
// the cost of each one added; reading again costs nothing.
class LoadClock {
public:
    static void Install(double secondsPerModel)
    {
        sfCost = secondsPerModel;
        siNow = 0;
        siSeen = CountModels();
        siReads = 0;
        ZarvoLib::View::SetRealClock(Read);
    }
    static void Remove() { ZarvoLib::View::SetRealClock(nullptr); }
    static int GetReads() { return siReads; }

private:
    static int CountModels()
    {
        int count = 0;
        for (const auto& row : ZarvoLib::ResourceManager::maResources)
            count += row.mpModel != nullptr;
        for (const auto& row : ZarvoLib::ModelDictionary::maModelData)
            count += row.mpModel != nullptr;
        return count;
    }
    static System::TimeSpan Read()
    {
        ++siReads;
        const int models = CountModels();
        if (models > siSeen)
            siNow += static_cast<int64_t>(sfCost * 1e7) * (models - siSeen);
        siSeen = models;
        return System::TimeSpan(siNow);
    }

    static inline double sfCost = 0;
    static inline int64_t siNow = 0;
    static inline int siSeen = 0;
    static inline int siReads = 0;
};

// Every test that touches the model tables, or starts the game (whose view sets its matrices),
// counts itself here, so that a check of the start-up values knows whether its process is still
// fresh.
inline int gTablesTouched = 0;

class ResourceTest : public BackEndTest::BackEndTest {
protected:
    void SetUp() override
    {
        ++gTablesTouched;
        BackEndTest::BackEndTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteModelArchive(mBundle / "IOS", Archive(), &error)) << error;
        Prepare(1);
        ResetStatics();
        LoadClock::Install(0.001);
    }

    void TearDown() override
    {
        LoadClock::Remove();
        ResetStatics();
        BackEndTest::BackEndTest::TearDown();
    }

    // The model tables emptied and the manager's statics back to their values at the program's
    // start, so each test starts as in a process of its own: before a test and after it.
    static void ResetStatics()
    {
        for (auto& row : ZarvoLib::ResourceManager::maResources) {
            if (row.miUseCount > 0) {
                row.miUseCount = 1;
                ZarvoLib::ResourceManager::Unload(row);
            }
            row = ZarvoLib::ResourceManager::GameResource();
        }
        ZarvoLib::ResourceManager::mbIsLoading = false;
        ZarvoLib::ResourceManager::miGlobalId = 10000;
        ZarvoLib::ModelDictionary::Release();
    }

    // The archive the test loads from; the default data set's models unless a test says otherwise.
    virtual std::vector<DataBuilder::NamedModel> Archive()
    {
        std::vector<DataBuilder::NamedModel> models = DataBuilder::BuildFeatureModels();
        for (const char* path : {"Props\\Models\\cone", "Props\\Models\\barrier", "Vehicles\\Models\\taxi",
                                 "Vehicles\\Models\\bus", "Vehicles\\Models\\van"})
            models.push_back({path, TwoPartModel(1.5f)});
        return models;
    }
};

inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace ResourceTest
