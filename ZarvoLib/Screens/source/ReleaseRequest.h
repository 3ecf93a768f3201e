#pragma once
// A screen that leaves before its web query finished hands the operation back to the view-model
// manager, which lets the request queue delete it when it ends (the queue still writes its result);
// a finished one, or one made without a network layer, is deleted at once.

#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

inline void ReleaseRequest(Network::HTTPServerOperation* operation)
{
    if (View::mNetworkManager != nullptr)
        View::mNetworkManager->GetNetworkViewModelManager()->ReleaseRequest(operation);
    else
        delete operation;
}

} // namespace ZarvoLib
