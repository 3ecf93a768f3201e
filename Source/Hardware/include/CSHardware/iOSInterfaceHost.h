#pragma once
// What the operating-system bridge (iOSInterface) asks of the view controller that constructs it:
// its stored social landing page and its view's machine identifier.

class iOSInterfaceHost {
public:
    // Null when none is stored. The text stays valid until the page changes.
    virtual const char* GetPelmarLandingPage() const = 0;
    // Null stores none.
    virtual void SetPelmarLandingPage(const char* landingPage) = 0;
    // The device's machine identifier as ASCII text.
    virtual const char* GetPlatform() const = 0;

protected:
    ~iOSInterfaceHost() = default;
};
