#pragma once
// Shared helpers of the type table tests: readable names and catalogues built for a given
// hardware model.

#include <string>

#include "TestSupport/NarrowText.h"
#include "VySTL/string.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace TypesTest {

using TestSupport::Narrow;

inline vystl::wstring Wide(const std::string& text)
{
    return vystl::wstring(text.begin(), text.end());
}

// The prop catalogue built from scratch (empty catalogue, default scratch record) on the given
// hardware model; the model string is put back afterwards.
inline void BuildPropTypes(const char* hardware = "iPad3,1")
{
    const std::string previous = ZarvoLib::View::mIOSPlatformString;
    ZarvoLib::View::SetIOSHardwareString(hardware);
    ZarvoLib::PropTypes::maTypes.clear();
    ZarvoLib::PropTypes::mType = ZarvoLib::PropType();
    ZarvoLib::PropTypes::Construct();
    ZarvoLib::View::SetIOSHardwareString(previous.c_str());
}

} // namespace TypesTest
