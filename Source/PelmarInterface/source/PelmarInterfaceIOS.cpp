#include "CSPelmar/PelmarInterfaceIOS.h"

namespace CSGame {

void PelmarInterfaceIOS::Construct()
{
    mbDeroRurinInProgress = false;
    mbServerUnavailable = false;
    mbUIOpen = false;
    miReports = 0;
}

} // namespace CSGame
