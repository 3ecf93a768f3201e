#include "VyText/TextEngine.h"

#include "EngineObjects.h"
#include "VyIO/Allocator.h"
#include "VyText/FontServer.h"
#include "VyText/TextStyle.h"

namespace Vy {
namespace Text {

Vy::Allocator::ICoreAllocator* gpCoreAllocator = nullptr;

namespace {

FontServer* gpFontServer = nullptr; // the current server
FontServer* gpEngineFontServer = nullptr; // a server the engine made itself

// Shuts down and destroys a server the engine made, at program exit, after gDefaultLayoutSettings
// (defined below, so destroyed first) has released its fonts.
struct EngineFontServerAtExit {
    EngineFontServerAtExit()
    {
        // The platform default allocator is made now, so that it outlives this object.
        Vy::IO::GetAllocator();
    }
    ~EngineFontServerAtExit()
    {
        if (gpEngineFontServer == nullptr) {
            return;
        }
        if (gpFontServer == gpEngineFontServer) {
            gpFontServer = nullptr;
        }
        DestroyEngineFontServer();
    }
    static void DestroyEngineFontServer()
    {
        FontServer* server = std::exchange(gpEngineFontServer, nullptr);
        server->Shutdown();
        // Freed through the allocator it was made with, which gpCoreAllocator may no longer be.
        CoreDelete(server->GetAllocator(), server);
    }
} gEngineFontServerAtExit;

} // namespace

LayoutSettings gDefaultLayoutSettings;

void SetAllocator(Vy::Allocator::ICoreAllocator* allocator)
{
    gpCoreAllocator = allocator;
}

void Init() { }

void Shutdown() { }

void* StackAllocatorCoreAllocate(size_t size, size_t* sizeResult, void* context)
{
    *sizeResult = size;
    return static_cast<Vy::Allocator::ICoreAllocator*>(context)->Alloc(size, "VyText/Stack", 0);
}

void StackAllocatorCoreFree(void* block, void* context)
{
    static_cast<Vy::Allocator::ICoreAllocator*>(context)->Free(block, 0);
}

FontServer* SetFontServer(FontServer* server)
{
    FontServer* previous = gpFontServer;
    if (server == previous) {
        return previous;
    }
    gpFontServer = server;
    if (previous != nullptr && previous == gpEngineFontServer) {
        EngineFontServerAtExit::DestroyEngineFontServer();
    }
    return previous;
}

FontServer* GetFontServer()
{
    return gpFontServer;
}

FontServer* GetOrCreateFontServer()
{
    if (gpFontServer != nullptr) {
        return gpFontServer;
    }
    if (gpCoreAllocator == nullptr) {
        gpCoreAllocator = Vy::IO::GetAllocator();
    }
    FontServer* server = CoreNew<FontServer>(gpCoreAllocator, "VyText/FontServer", nullptr);
    if (server == nullptr) {
        return nullptr;
    }
    server->Init();
    gpEngineFontServer = server;
    gpFontServer = server;
    return server;
}

} // namespace Text
} // namespace Vy
