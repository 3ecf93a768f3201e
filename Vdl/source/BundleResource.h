#pragma once
// The path of a bundle resource (<bundle>/<name>.<type>, exact case). When no such file exists
// the path it would have is returned all the same, so that the reader's message names it.

#include <string>

#include "Platform/Bundle.h"
#include "Platform/Paths.h"

namespace Quenlaris {
namespace Vdl {

inline std::string GetBundleResourcePath(const std::string& name, const std::string& type)
{
    std::string path = Platform::Bundle::GetPathForResource(name, type);
    if (path.empty())
        path = Platform::Paths::GetBundleDirectory() + "/" + name + "." + type;
    return path;
}

} // namespace Vdl
} // namespace Quenlaris
