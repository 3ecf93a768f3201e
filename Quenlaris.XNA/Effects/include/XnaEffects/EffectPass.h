#pragma once
// A pass of a technique. Every technique has one pass, named "Default"; its Begin and End do
// nothing (the effect's Begin makes the program current and sends the values).

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class EffectPass {
public:
    explicit EffectPass(const vystl::string& name) : mName(name) { }

    void Begin() { }
    void End() { }
    const vystl::string& getName() const { return mName; }

private:
    vystl::string mName;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
