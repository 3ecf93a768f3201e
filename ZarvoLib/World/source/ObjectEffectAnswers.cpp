// The world's binding of the drawing layer's up-calls that programs without the level answer too
// (EffectUpCalls): the objects answer them from their table, and every program that draws an
// effect following an object links the world. Nothing names this file, so the world's library has
// the linker keep its binding (World/CMakeLists.txt); it compiles on its own, out of the unity
// build's batches, so keeping it takes no other source of the world into a program.
#include "ZarvoLibRendering/EffectUpCalls.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace {

// The ice cubes follow their vehicles through the object table: an object that is gone or has no
// physics body is not found.
class IceCubeObjectQuery final : public IIceCubeObjectQuery {
public:
    bool Find(const ObjectId& id, Frame& frame) const override
    {
        Object* object = Object::Find(&id);
        if (object == nullptr || !object->getIsPhysical())
            return false;
        frame.mPosition = object->getPosition();
        frame.mDimensions = object->getDimensions3D();
        frame.mForward = object->getAt();
        frame.mRight = object->getRight();
        frame.mfRotation = object->getRotation();
        return true;
    }
};
const IceCubeObjectQuery kIceCubeObjectQuery;

} // namespace

EffectUpCalls Object::EffectAnswers()
{
    EffectUpCalls calls;
    calls.mpIceCubeObjectQuery = &kIceCubeObjectQuery;
    return calls;
}

} // namespace ZarvoLib

// Bound when the program starts, before anything asks: every answer lasts the program. The name
// is the one the world's library has the linker keep (World/CMakeLists.txt), as no code names it.
extern "C" const bool ZarvoEffectUpCallsBound =
    (ZarvoLib::EffectUpCalls::Bind(ZarvoLib::Object::EffectAnswers()), true);
