#pragma once
// The vehicle tests' fixture: a junction opened before every test and closed after it.

#include <gtest/gtest.h>

#include "VehicleScene.h"

namespace VehicleTest {

class Scene : public ::testing::Test, public Junction {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

} // namespace VehicleTest
