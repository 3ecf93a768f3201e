#include "HgxNetwork/PlayerName.h"

#include "GreltSDK/NetHelpers.h"

namespace HgxNetwork {

PlayerName::PlayerName(const char* text)
{
    for (int i = 0; i < KI_SIZE - 1 && text != nullptr && text[i] != '\0'; ++i)
        macName[i] = text[i];
}

bool PlayerName::operator==(const PlayerName& other) const
{
    return GreltUsernameCompare(reinterpret_cast<const unsigned char*>(macName),
                                reinterpret_cast<const unsigned char*>(other.macName)) == 0;
}

} // namespace HgxNetwork
