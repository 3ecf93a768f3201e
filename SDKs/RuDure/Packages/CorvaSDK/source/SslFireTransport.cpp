#include <new>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/FireTransport.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/ProtoSSL.h"

namespace Corva {

namespace {

// The network SDK charges what the SSL connection allocates to this scope, whose user pointer is
// the framework group's allocator.
constexpr int32_t K_SSL_MEMORY_SCOPE = 0x6FFFFFFF;

class SslFireTransport final : public FireTransport {
public:
    SslFireTransport()
    {
        GreltMemGroupEnter(K_SSL_MEMORY_SCOPE, Allocator::getAllocator(MEM_GROUP_FRAMEWORK));
        mpRef = ProtoSSLCreate();
        GreltMemGroupLeave();
    }
    ~SslFireTransport() override
    {
        if (mpRef != nullptr)
            ProtoSSLDestroy(mpRef);
    }
    bool valid() const { return mpRef != nullptr; }

    int32_t connect(bool secure, const char* host, uint16_t port) override
    {
        return ProtoSSLConnect(mpRef, secure ? 1 : 0, host, 0, port);
    }
    void disconnect() override { ProtoSSLDisconnect(mpRef); }
    void update() override { ProtoSSLUpdate(mpRef); }
    int32_t status(uint32_t selector) override
    {
        return ProtoSSLStat(mpRef, static_cast<int32_t>(selector), nullptr, 0);
    }
    int32_t send(const uint8_t* data, int32_t length) override
    {
        return ProtoSSLSend(mpRef, reinterpret_cast<const char*>(data), length);
    }
    int32_t recv(uint8_t* buffer, int32_t size) override
    {
        return ProtoSSLRecv(mpRef, reinterpret_cast<char*>(buffer), size);
    }

private:
    ProtoSSLRefT* mpRef = nullptr;
};

} // namespace

FireTransport* createSslFireTransport()
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(SslFireTransport));
    if (block == nullptr)
        return nullptr;
    auto* transport = new (block) SslFireTransport();
    if (!transport->valid()) {
        destroyFireTransport(transport);
        return nullptr;
    }
    return transport;
}

void destroyFireTransport(FireTransport* transport)
{
    if (transport == nullptr)
        return;
    transport->~FireTransport();
    Allocator::free(MEM_GROUP_FRAMEWORK, transport);
}

} // namespace Corva
