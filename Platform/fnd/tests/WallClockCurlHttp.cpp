#include "WallClockCurlHttp.h"

namespace fndTest {

WallClockCurlHttp::WallClockCurlHttp(fnd::RunLoop& loop) : mLoop(loop) { }

fnd::HttpClient::RequestId WallClockCurlHttp::start(const fnd::HttpRequest& given, Completion done)
{
    fnd::HttpRequest request = given;
    // Curl never answers inside start, so the id is known before the completion runs.
    auto id = std::make_shared<RequestId>(0);
    std::shared_ptr<Ids> ids = mpIds;
    // The header is handed over as the result is, unless the request was cancelled meanwhile.
    if (request.onHeader) {
        request.onHeader = [this, ids, id, onHeader = std::move(request.onHeader)](int status) {
            mLoop.performOnMain([ids, id = *id, onHeader, status] {
                if (ids->inFlight.count(id) != 0 || ids->posted.count(id) != 0)
                    onHeader(status);
            });
        };
    }
    *id = mCurl.start(request, [this, ids, id, done = std::move(done)](const fnd::HttpResult& result) {
        ids->inFlight.erase(*id);
        ids->posted.insert(*id);
        mLoop.performOnMain([ids, id = *id, done, result] {
            if (ids->posted.erase(id) != 0)
                done(result);
        });
    });
    mpIds->inFlight.insert(*id);
    return *id;
}

void WallClockCurlHttp::cancel(RequestId id)
{
    if (mpIds->inFlight.erase(id) != 0)
        mCurl.cancel(id);
    mpIds->posted.erase(id);
}

bool WallClockCurlHttp::finishTransfers()
{
    return turnOwnLoopUntil([this] { return mpIds->inFlight.empty(); }, false);
}

void WallClockCurlHttp::setTrustedAuthorities(std::string pemFile)
{
    mCurl.setTrustedAuthorities(std::move(pemFile));
}

} // namespace fndTest
