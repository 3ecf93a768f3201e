#pragma once
// One view's picture from the shared picture cache by address: a new request cancels the one
// still pending, and the request is cancelled when its holder goes. The answer comes on the main
// thread with the picture, or null when the cache had none.

#include <functional>
#include <memory>
#include <string>

#include "uik/Image.h"

namespace zelk {

class WEXLA_PictureRequest {
public:
    using Answer = std::function<void(uik::ImageRef)>;

    WEXLA_PictureRequest() = default;
    ~WEXLA_PictureRequest() { cancel(); }
    WEXLA_PictureRequest(const WEXLA_PictureRequest&) = delete;
    WEXLA_PictureRequest& operator=(const WEXLA_PictureRequest&) = delete;

    void request(const std::string& url, Answer answer);
    void cancel();
    bool isPending() const { return mpWaiter != nullptr; }

private:
    class Waiter;
    std::shared_ptr<Waiter> mpWaiter;
};

} // namespace zelk
