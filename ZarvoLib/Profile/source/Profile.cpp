#include "ZarvoLibProfile/Profile.h"

namespace ZarvoLib {

int Profile::miConstructs = 0;

void Profile::Construct()
{
    ++miConstructs;
}

} // namespace ZarvoLib
