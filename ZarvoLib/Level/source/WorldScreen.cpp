#include "ZarvoLibLevel/WorldScreen.h"

#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

void WorldScreen::OnObjectSink(Object* object, const vystl::wstring& name)
{
    if (object != nullptr && object->getCanBeSunk())
        object->Sink(name);
}

} // namespace ZarvoLib
