/*
 * Holds at most one outstanding picture request: a new one cancels the one before, and the answer
 * comes back through a waiter object handed to the image service.
 */
#include "zelkui/WEXLA_PictureRequest.h"

#include "zelkpromo/PictureCache.h"
#include "zelkui/WEXLA_ProfileServices.h"

namespace zelk {

class WEXLA_PictureRequest::Waiter : public PictureWaiter {
public:
    explicit Waiter(Answer answer) : mAnswer(std::move(answer)) { }
    void pictureReady(const fnd::Dictionary& answer) override
    {
        // The answer may drop this request's holder; keep the function alive for the call.
        Answer call = mAnswer;
        if (call)
            call(pictureOf(answer));
    }
    Answer mAnswer;
};

void WEXLA_PictureRequest::request(const std::string& url, Answer answer)
{
    cancel();
    mpWaiter = std::make_shared<Waiter>(std::move(answer));
    WEXLA_ProfileServices::shared().getImage(mpWaiter, url);
}

void WEXLA_PictureRequest::cancel()
{
    if (!mpWaiter)
        return;
    WEXLA_ProfileServices::shared().cancelImages(mpWaiter.get());
    // Cleared as well as cancelled: if the service still holds the waiter, a late answer calls
    // nothing.
    mpWaiter->mAnswer = nullptr;
    mpWaiter.reset();
}

} // namespace zelk
