#pragma once
// The operating system's name and version, standing in for the device's system name and system
// version: the kernel's name and release (uname).

#include <string>

namespace Platform {
namespace SystemVersion {

std::string GetSystemName();
std::string GetSystemVersion();

} // namespace SystemVersion
} // namespace Platform
