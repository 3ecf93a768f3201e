// Feeds reply texts of every module state to the core's reply handling, which hands them to the
// social module of a started, signed-in social service over a temporary sandbox. The first byte
// picks the module state; the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "ZelkSandbox.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialService.h"

namespace {

struct Social {
    Social()
    {
        service = std::make_unique<zelk::SocialService>(*sandbox.sdk);
        service->start();
        service->setUserIds(9001, std::string("500"));
        service->setAuthToken(std::string("tok"));
        service->setLoggedIn(true);
    }
    ~Social() { service.reset(); }

    FuzzSupport::ZelkSandbox sandbox{"socialreply"};
    std::unique_ptr<zelk::CoreSdk>& sdk = sandbox.sdk;
    fnd::RunLoop& loop = sandbox.loop;
    std::unique_ptr<zelk::SocialService> service;
};

const int K_STATES[] = {1,  2,  3,  5,  6,  8,  9,  10, 15, 17, 18, 22, 23, 24, 25, 26, 27, 28, 30,
                        31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 99};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Social social;
    if (size == 0)
        return 0;
    zelk::ResponseRecord response;
    response.state = zelk::K_STATE_MODULE_REQUEST;
    response.requestId = 7;
    response.moduleId = social.service->module()->moduleId();
    response.moduleState = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    social.sdk->replies().handle(response);
    // Delayed events and chained requests are let run, so they stay bounded.
    social.loop.advance(0.2);
    return 0;
}
