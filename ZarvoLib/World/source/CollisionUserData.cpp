#include "ZarvoLibWorld/CollisionUserData.h"

#include <box2d/b2_body.h>

#include "Z4Language/StringUtils.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace {

// The name of a polygon without one, made as the program starts: a static first used in play would register its destructor
// then, and the exit list's growth is a heap call.
const vystl::wstring gCollisionUserDataNoName;

bool Contains(const vystl::wstring& name, const char16_t* part)
{
    return name.find(part) != vystl::wstring::npos;
}

} // namespace

CollisionUserData::CollisionUserData(const vystl::wstring* name) : miKind(E_KIND_GROUND_POLYGON), mpName(name)
{
    if (name == nullptr)
        return;
    mbIsSinkArea = Contains(*name, u"_sink");
    mbIsSunkWall = Contains(*name, u"_sunk");
    mbIsWater = name->rfind(u"water", 0) == 0;
    mbIsQuakeHole = *name == u"hole_sink";
    if (mbIsSinkArea)
        mSunkName =
            System::StringUtils::Replace(*name, Object::K_POLYGON_SINK_STRING, Object::K_POLYGON_SUNK_STRING);
}

CollisionUserData* CollisionUserData::FromBody(const b2Body* body)
{
    if (body == nullptr)
        return nullptr;
    // The body's user data is a plain integer field that holds the pointer.
    return reinterpret_cast<CollisionUserData*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void CollisionUserData::SetOnBody(b2Body* body, CollisionUserData* data)
{
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data);
}

const vystl::wstring& CollisionUserData::getName() const
{
    return mpName != nullptr ? *mpName : gCollisionUserDataNoName;
}

} // namespace ZarvoLib
