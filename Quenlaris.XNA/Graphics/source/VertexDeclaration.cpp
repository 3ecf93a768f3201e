#include "XnaGraphics/VertexDeclaration.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

vystl::string VertexDeclaration::ToString() const
{
    return vystl::string("ToString unimplemented in VertexDecleration");
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
