// Feeds reply texts to the SDK core's reply handling, on a core started over a temporary sandbox.
// The first byte picks the state; the rest is the reply (JSON; XML for the country state). A
// director reply's product and sell ids are set to the ones the fuzz bundle declares: ids the
// application does not declare halt the program on purpose (an integration error of the
// application, not of the reply).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzTarget.h"
#include "ZelkSandbox.h"
#include "fnd/Json.h"
#include "zelkengine/CoreController.h"

namespace {

// The director's allow-list holds the loopback host, so its addresses are read as well.
struct Core {
    Core() { sandbox.sdk->checkController(); }
    FuzzSupport::ZelkSandbox sandbox{"directorreply", "ZelkServerHosts=127.0.0.1\n"};
    std::unique_ptr<zelk::CoreSdk>& sdk = sandbox.sdk;
};

const int K_STATES[] = {1, 3, 4, 5, 6, 8, 10, 11, 12, 25, 34, 52, 69, 72, 74, 73};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Core core;
    if (size == 0)
        return 0;
    zelk::ResponseRecord response;
    response.state = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    response.requestId = 7;
    response.moduleId = zelk::K_MODULE_ID_BIT;
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (response.state == zelk::K_STATE_GET_DIRECTION_BY_BUNDLE) {
        if (auto reply = fnd::parseJson(response.response); reply && reply->asDictionary()) {
            reply->asDictionary()->set("productId", 45);
            reply->asDictionary()->set("sellId", 123);
            if (auto text = fnd::toJson(*reply))
                response.response = *text;
        }
    }
    core.sdk->replies().handle(response);
    // The queue stays bounded however many replies came.
    zelk::CoreController& controller = core.sdk->engine().controller();
    if (controller.requestsQ().size() > 64) {
        controller.requestsQ().clear();
        controller.networkRequests().clear();
    }
    return 0;
}
