// The game above the view, through the flow the screens' side gives.
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// Nothing above the view: every call answers with IViewFlow's defaults.
class NoFlow final : public IViewFlow { };

const NoFlow kNoFlow;

} // namespace

const IViewFlow* View::SetFlow(const IViewFlow* flow)
{
    const IViewFlow* replaced = mpFlow;
    mpFlow = flow;
    return replaced;
}

const IViewFlow& View::getFlow()
{
    return mpFlow != nullptr ? *mpFlow : kNoFlow;
}

} // namespace ZarvoLib
