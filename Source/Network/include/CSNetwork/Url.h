#pragma once
// An address of the game's web components, built from the client configuration the online
// services download: the host (key "ferroby_host_secure") and the path of one kind of address,
// then query parameters. The URL holds at most KI_URL_BYTES - 1 bytes of text; anything that
// would pass that (the host and path, an encoded parameter, the appended query) is not cut but
// refused: the URL is marked too long and must not be sent.
//
// The downloaded host and path are text, never a format: one literal "%s" in them receives the
// row's format argument ("062" for the versioned rows, nothing for the others) and every other
// character stays as it is. A URL carries the player's session key: it is never logged.

#include <cstdint>

namespace CSNetwork {

enum EUrl : int32_t {
    E_URL_EVENT = 0,
    E_URL_POST_PHOTO = 1,
    E_URL_PHOTO_SPACE = 2,
    E_URL_GET_PHOTO = 3,
    E_URL_PROFILE_SYNC = 4,
    E_URL_FRIEND_UPLOAD = 5,
    E_URL_VIEW_MODEL = 6,
    E_URL_PAGE_DATA = 7,
    E_URL_LAYOUT_BUNDLES = 8,
    E_URL_LUA_BUNDLES = 9,
    E_URL_SERVER_MANIFEST = 10,
    E_URL_CONTENT_REP_VIEW = 11,
    E_URL_COUNT = 12,
};

class Url {
public:
    static constexpr int32_t KI_URL_BYTES = 1500;
    // The host and path together, with the terminator.
    static constexpr int32_t KI_BASE_BYTES = 512;
    static constexpr const char* KAC_FERROBY_HOST_PARAM_NAME = "ferroby_host_secure";

    // One row per kind of address: the configuration key of its path, the text its "%s" receives,
    // and a flag that is 1 in every row (not read here).
    struct ParamData {
        const char* mpPathKey;
        const char* mpFormatArgument;
        int32_t miFlag;
    };
    static const ParamData KA_URL_PARAM_DATA[E_URL_COUNT];

    virtual ~Url() = default;

    // Empties the URL, then writes host "/" path of the kind from the downloaded configuration
    // (empty texts before it arrives or for a key it lacks).
    void Construct(EUrl kind);
    virtual const char* GetUrl() const { return macUrl; }

    // "?" before the first parameter, "&" before later ones, then name "=" and the encoded value.
    bool AddParameter(const char* name, const char* value);
    // The prefix unchanged (the caller writes its own "?" or "&"), then the encoded value.
    bool AddParam(const char* prefix, const char* value);
    // The text unchanged.
    bool AddBulkParams(const char* text);

    // False once anything was refused for want of room; such a URL must not be sent.
    bool IsValid() const { return !mbTooLong; }
    int32_t GetLength() const { return miLength; }

private:
    bool Append(const char* text);
    bool AppendEncoded(const char* prefix, const char* value);

    char macUrl[KI_URL_BYTES] = {};
    int32_t miLength = 0;
    bool mbFirstParamAdded = false;
    bool mbTooLong = false;
};

} // namespace CSNetwork
