#pragma once
// Where the mixer's positioned sounds are heard from and where the objects they follow are: where
// the world's objects are is given by the view's binding (SetObjectSource, through AssetUpCalls)
// and the world screen's player's vehicle by the game's binding (SetListenerSource, through
// AudioUpCalls), once each, when the program starts. Without a source there
// is no listener and no object is found, so a sound keeps the position it was given. Static; main
// thread only.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class ObjectId;

class SoundPositions {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    // Whether there is a listener; fills where it is.
    using ListenerSource = bool (*)(Vector3& position);
    // Whether the object with the id is in the world and physical; fills where it is.
    using ObjectSource = bool (*)(const ObjectId* id, Vector3& position);

    // The source that answers from now on (null: none); each returns the one it replaces.
    static ListenerSource SetListenerSource(ListenerSource source)
    {
        const ListenerSource replaced = mpListenerSource;
        mpListenerSource = source;
        return replaced;
    }
    static ObjectSource SetObjectSource(ObjectSource source)
    {
        const ObjectSource replaced = mpObjectSource;
        mpObjectSource = source;
        return replaced;
    }

    static bool FindListener(Vector3& position)
    {
        return mpListenerSource != nullptr && mpListenerSource(position);
    }
    static bool FindObject(const ObjectId* id, Vector3& position)
    {
        return mpObjectSource != nullptr && mpObjectSource(id, position);
    }

private:
    static inline ListenerSource mpListenerSource = nullptr;
    static inline ObjectSource mpObjectSource = nullptr;
};

} // namespace ZarvoLib
