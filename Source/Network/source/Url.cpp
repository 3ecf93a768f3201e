/*
 * Composes a request address in the fixed buffer macUrl: host and path from the downloaded
 * configuration first, then parameters behind them. Construct must run first, since it resets the
 * length and flags that the appending methods share. Each append either fits whole, terminator
 * included, or changes nothing and sets mbTooLong. That flag stays set until the next Construct,
 * so one refusal makes the later appends fail too and the text never has a gap in the middle.
 */
#include "CSNetwork/Url.h"

#include <cstring>
#include <string>

#include "CSNetwork/NetworkManagerState.h"
#include "GreltSDK/ProtoHttp.h"

namespace CSNetwork {

// Indexed directly by EUrl, so the rows must keep the order of the enumeration.
const Url::ParamData Url::KA_URL_PARAM_DATA[E_URL_COUNT] = {
    {"event", "", 1},          {"post_photo", "", 1},         {"photo_space", "", 1},
    {"get_photo", "", 1},      {"profile_sync", "", 1},       {"friend_upload", "", 1},
    {"view_model", "", 1},     {"page_data", "062", 1},       {"layout_bundles", "062", 1},
    {"lua_bundles", "062", 1}, {"server_manifest", "062", 1}, {"content_rep_view", "", 1},
};

namespace {

bool IsAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the value once encoded: letters and digits stay, every other byte takes three.
size_t EncodedLength(const char* value)
{
    // For "a b" this gives 1 + 3 + 1 = 5. It has to agree with what the SDK's encoder writes,
    // because AppendEncoded advances miLength by this figure.
    size_t length = 0;
    for (const char* c = value; *c != '\0'; ++c)
        length += IsAlphanumeric(static_cast<unsigned char>(*c)) ? 1 : 3;
    return length;
}

} // namespace

void Url::Construct(EUrl kind)
{
    macUrl[0] = '\0';
    miLength = 0;
    mbFirstParamAdded = false;
    mbTooLong = false;
    // A kind outside the table leaves an empty address marked as too long, so the appends after it
    // are refused as well.
    if (kind < 0 || kind >= E_URL_COUNT) {
        mbTooLong = true;
        return;
    }
    const ParamData& row = KA_URL_PARAM_DATA[kind];
    // "host/path", composed on the stack: requests go out during play.
    const char* host = NetworkManagerState::GetDownloadedUrlConfigText(KAC_FERROBY_HOST_PARAM_NAME);
    const char* path = NetworkManagerState::GetDownloadedUrlConfigText(row.mpPathKey);
    const size_t hostLength = std::strlen(host);
    const size_t pathLength = std::strlen(path);
    // The two extra bytes are the slash and the terminator.
    if (hostLength + 1 + pathLength + 1 > static_cast<size_t>(KI_BASE_BYTES)) {
        mbTooLong = true;
        return;
    }
    char base[KI_BASE_BYTES];
    std::memcpy(base, host, hostLength);
    base[hostLength] = '/';
    // Copies the path's terminator too, which the search for "%s" relies on.
    std::memcpy(base + hostLength + 1, path, pathLength + 1);
    // One literal "%s" takes the row's argument; nothing else in the downloaded text is read as
    // a directive.
    char* token = std::strstr(base, "%s");
    if (token == nullptr) {
        Append(base);
        return;
    }
    *token = '\0';
    Append(base);
    Append(row.mpFormatArgument);
    // Skips the two characters of "%s" and adds the rest of the path.
    Append(token + 2);
}

bool Url::Append(const char* text)
{
    const size_t length = std::strlen(text);
    if (mbTooLong || static_cast<size_t>(miLength) + length + 1 > static_cast<size_t>(KI_URL_BYTES)) {
        mbTooLong = true;
        return false;
    }
    std::memcpy(macUrl + miLength, text, length + 1);
    miLength += static_cast<int32_t>(length);
    return true;
}

bool Url::AppendEncoded(const char* prefix, const char* value)
{
    // The prefix goes in unencoded and counts at its plain length; only the value grows.
    const size_t length = std::strlen(prefix) + EncodedLength(value);
    if (mbTooLong || static_cast<size_t>(miLength) + length + 1 > static_cast<size_t>(KI_URL_BYTES)) {
        mbTooLong = true;
        return false;
    }
    ProtoHttpUrlEncodeStrParm(macUrl, KI_URL_BYTES, prefix, value);
    miLength += static_cast<int32_t>(length);
    return true;
}

bool Url::AddParameter(const char* name, const char* value)
{
    // The separator depends on this flag, not on the text so far. Adding "a" = "1" and then "b" =
    // "2" gives "?a=1&b=2".
    std::string prefix = mbFirstParamAdded ? "&" : "?";
    prefix += name;
    prefix += "=";
    if (!AppendEncoded(prefix.c_str(), value))
        return false;
    mbFirstParamAdded = true;
    return true;
}

bool Url::AddParam(const char* prefix, const char* value)
{
    // The prefix carries its own separator and equals sign, and the first-parameter flag stays as
    // it was.
    return AppendEncoded(prefix, value);
}

bool Url::AddBulkParams(const char* text)
{
    // The text is appended as it stands, so it must already be encoded and bring its separators.
    return Append(text);
}

} // namespace CSNetwork
