#include "XnaContent/ContentManager.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Content {

ContentManager::~ContentManager() = default;

System::IO::Stream* ContentManager::OpenStream(const vystl::wstring&)
{
    return nullptr;
}

void ContentManager::Unload() { }

} // namespace Content
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
