#pragma once
// The API layer's content manager. It reads nothing itself: Load of a type is that type's own
// constructor called with the asset name, a new object on every call (no caching), owned by the
// caller.

#include "VySTL/string.h"
#include "XnaSystem/Stream.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Content {

class ContentManager {
public:
    virtual ~ContentManager();

    // Always null: nothing is read through the content manager.
    virtual System::IO::Stream* OpenStream(const vystl::wstring& assetName);
    virtual void Unload();

    template <class T>
    T* Load(vystl::wstring assetName)
    {
        return new T(assetName);
    }

    // Empty; kept for the game's API.
    const vystl::wstring& getRootDirectory() const { return msRootDirectory; }
    void setRootDirectory(const vystl::wstring& rootDirectory) { msRootDirectory = rootDirectory; }

private:
    vystl::wstring msRootDirectory;
};

} // namespace Content
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
