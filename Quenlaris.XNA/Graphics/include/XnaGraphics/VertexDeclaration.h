#pragma once
// A vertex declaration: kept by the graphics device, read by no draw (every draw names its vertex
// type itself).

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class GraphicsDevice;

class VertexDeclaration {
public:
    explicit VertexDeclaration(GraphicsDevice* device) : mpGraphicsDevice(device) { }
    virtual ~VertexDeclaration() = default;

    // "ToString unimplemented in VertexDecleration".
    virtual vystl::string ToString() const;

    GraphicsDevice* getGraphicsDevice() const { return mpGraphicsDevice; }
    const vystl::string& getName() const { return mName; }

private:
    GraphicsDevice* mpGraphicsDevice;
    vystl::string mName;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
