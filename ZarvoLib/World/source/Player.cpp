#include "ZarvoLibWorld/Player.h"

#include <box2d/b2_body.h>

#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

bool Player::IsKilled(int index) const
{
    const Object* vehicle = VehicleAt(index);
    return vehicle != nullptr && vehicle->getIsUnloaded();
}

Microsoft::Xna::Framework::Vector2 Player::CarDimensions(int index) const
{
    const Object* vehicle = VehicleAt(index);
    return vehicle != nullptr ? vehicle->getDimensions2D() : Microsoft::Xna::Framework::Vector2();
}

Microsoft::Xna::Framework::Matrix Player::CarMatrix(int index) const
{
    const Object* vehicle = VehicleAt(index);
    if (vehicle == nullptr || vehicle->getBody() == nullptr)
        return Microsoft::Xna::Framework::Matrix::getIdentity();
    return Microsoft::Xna::Framework::Matrix(vehicle->getBody()->GetTransform());
}

} // namespace ZarvoLib
