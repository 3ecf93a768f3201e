#include "OperationsFixture.h"

namespace zelkTest {

OperationsHarness::OperationsHarness(bool loopback) : SignInHarness(loopback)
{
    zelk::CoreSdk& core = sdk();
    for (const char* role : {"m2u", "drm", "product", "cipgl"})
        core.engine().servers().current[role] =
            mpServer ? mpServer->url("") : "https://" + std::string(role) + ".zelk.example";
    mPreviousOtherState = core.replies().otherState;
    mpReplies = std::make_unique<zelk::ContentReplies>(core, service());
    mpReplies->install();
    core.setUid(std::string("500"));
    mSocial.signIn();
    cache()->mQuorvexId = "9001";
}

OperationsHarness::~OperationsHarness()
{
    sdk().replies().otherState = mPreviousOtherState;
}

std::vector<int> OperationsHarness::eventsOf(int requestId) const
{
    std::vector<int> out;
    for (const GameEvent& e : mSocial.mEvents)
        if (e.requestId == requestId)
            out.push_back(e.event);
    return out;
}

const GameEvent* OperationsHarness::eventFor(int requestId) const
{
    for (const GameEvent& e : mSocial.mEvents)
        if (e.requestId == requestId)
            return &e;
    return nullptr;
}

size_t OperationsHarness::countOf(const std::string& path) const
{
    size_t n = 0;
    for (const std::string& seen : paths())
        n += seen == path;
    return n;
}

std::vector<std::string> OperationsHarness::bodiesOf(const std::string& path) const
{
    std::vector<std::string> bodies;
    if (mpServer) {
        for (const auto& request : mpServer->received())
            if (request.target.substr(0, request.target.find('?')) == path)
                bodies.push_back(request.body);
    } else {
        for (const auto& request : mpHttp->requests())
            if (RoutedHttp::pathOf(request.url) == path)
                bodies.emplace_back(request.body.begin(), request.body.end());
    }
    return bodies;
}

std::string OperationsHarness::partOf(const std::string& path, bool body) const
{
    auto query = [](const std::string& target) {
        const size_t at = target.find('?');
        return at == std::string::npos ? std::string() : target.substr(at + 1);
    };
    if (mpServer) {
        for (const auto& request : mpServer->received())
            if (request.target.substr(0, request.target.find('?')) == path)
                return body ? request.body : query(request.target);
    } else {
        for (const auto& request : mpHttp->requests())
            if (RoutedHttp::pathOf(request.url) == path)
                return body ? std::string(request.body.begin(), request.body.end()) : query(request.url);
    }
    return "<none>";
}

void OperationsHarness::cacheUser(const std::string& quorvexId, const std::string& haldrimId,
                                  const std::string& name)
{
    auto user = std::make_shared<zelk::SocialUser>();
    user->quorvexId = quorvexId;
    user->vymobileUserId = haldrimId;
    user->displayname = name;
    cache()->updateBasicUserInfoWithSocialUsers(fnd::Array{fnd::Value(fnd::ObjectRef(user))});
}

std::vector<std::string> OperationsHarness::namesIn(const fnd::Value& data, const char* key)
{
    std::vector<std::string> names;
    const fnd::Dictionary* d = data.asDictionary();
    if (const fnd::Array* list = d ? (*d)[key].asArray() : nullptr)
        for (const fnd::Value& item : *list)
            if (auto user = item.asObjectOf<zelk::SocialUser>())
                names.push_back(user->displayname.value_or(""));
    return names;
}

std::string OperationsHarness::text(const fnd::Value& data, const char* key)
{
    const fnd::Dictionary* d = data.asDictionary();
    return d && !(*d)[key].isNull() ? fnd::stringValue((*d)[key]) : std::string("<none>");
}

std::string OperationsHarness::xmlOk()
{
    return R"(<?xml version="1.0"?><result/>)";
}

std::string OperationsHarness::xmlError(int code)
{
    return R"(<?xml version="1.0"?><error code=")" + std::to_string(code) + R"("/>)";
}

std::string OperationsHarness::friendIds(const std::vector<std::string>& ids)
{
    std::string body = R"(<?xml version="1.0"?><users>)";
    for (const std::string& id : ids)
        body += "<user><userId>" + id + "</userId></user>";
    return body + "</users>";
}

std::string OperationsHarness::userInfo(const std::vector<std::vector<std::string>>& users)
{
    std::string body = R"({"resultCode":0,"userInfo":[)";
    for (size_t i = 0; i < users.size(); ++i)
        body += std::string(i ? "," : "") + R"({"quorvexId":")" + users[i][0] + R"(","uid":")" + users[i][1] +
                R"(","displayName":")" + users[i][2] + R"("})";
    return body + "]}";
}

std::string OperationsHarness::userAvatars(const std::string& quorvexId, int avatarId)
{
    return R"(<?xml version="1.0"?><users><user><userId>)" + quorvexId + "</userId><avatar><avatarId>" +
           std::to_string(avatarId) + "</avatarId><link>s;m;l</link></avatar></user></users>";
}

} // namespace zelkTest
