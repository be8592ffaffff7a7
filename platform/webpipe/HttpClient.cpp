/*
 * Runs one blocking libcurl transfer per call and returns the body only if every stage succeeds.
 * GET and POST both go through Perform, which checks the address, obtains the shared libcurl
 * calls, sets up a fresh handle and gathers the answer in a local Body. Failures of all kinds
 * collapse into an empty result, so callers cannot tell a time-out from a refused address.
 */
#include "HttpClient.h"

#include "CurlLibrary.h"
#include "WebText.h"

namespace {

struct Body {
    std::string bytes;
};

// Called by libcurl for each piece of the body as it arrives. The held size never exceeds
// kMaxBodyBytes, so the subtraction cannot wrap. With 60000 of 65536 bytes held, 5536 remain: a
// piece of 6000 returns 0 and the transfer fails, while one of 5536 still fits.
size_t CollectBody(char* data, size_t size, size_t count, void* user)
{
    Body& body = *static_cast<Body*>(user);
    const size_t length = size * count;
    // Returning less than was offered makes libcurl abort the transfer.
    if (length > kMaxBodyBytes - body.bytes.size())
        return 0;
    body.bytes.append(data, length);
    return length;
}

// Owns the handle and its header list, so every early return in Perform releases both. Both
// libcurl release calls accept null, which covers a failed easy_init and a GET without headers.
struct EasyHandle {
    explicit EasyHandle(const CurlCalls& calls) : curl(calls), handle(calls.easy_init()) {}
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    ~EasyHandle()
    {
        curl.slist_free_all(headers);
        curl.easy_cleanup(handle);
    }
    const CurlCalls& curl;
    CURL* handle;
    curl_slist* headers = nullptr;
};

// A null postBody makes the request a GET, and contentType is then ignored.
std::optional<std::string> Perform(const CString& address, const std::string_view* postBody,
                                   std::string_view contentType)
{
    if (!IsHttpAddress(address))
        return std::nullopt;
    const CurlCalls* calls = Curl();
    if (calls == nullptr)
        return std::nullopt;
    EasyHandle easy(*calls);
    if (easy.handle == nullptr)
        return std::nullopt;
    CURL* curl = easy.handle;
    const std::string url = address.ToUtf8();
    Body body;
    calls->easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The scheme is limited again here because the check above sees only the first address; the
    // redirect limit covers the ones a server sends.
    calls->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    calls->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    calls->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    calls->easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    calls->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    calls->easy_setopt(curl, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    // Worker threads must not receive the signals libcurl uses for its
    // time-outs otherwise.
    calls->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces too large a body; CollectBody enforces the limit
    // when no length is given.
    calls->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    calls->easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    calls->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    std::string typeHeader;
    if (postBody != nullptr) {
        // A line break would end this header and let the rest of the value pass as further
        // headers.
        if (contentType.find_first_of("\r\n") != std::string_view::npos)
            return std::nullopt;
        typeHeader = "Content-Type: " + std::string(contentType);
        easy.headers = calls->slist_append(nullptr, typeHeader.c_str());
        if (easy.headers == nullptr)
            return std::nullopt;
        calls->easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
        // The size is given explicitly because a string_view need not end in a NUL and may contain
        // one. libcurl does not copy the POSTFIELDS data, so the caller's body must stay alive
        // until easy_perform returns.
        calls->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        calls->easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    }
    if (calls->easy_perform(curl) != CURLE_OK)
        return std::nullopt;
    long status = 0;
    calls->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // easy_perform also succeeds for answers such as 404, so the status needs its own test. After
    // redirects it is the status of the last answer.
    if (status < 200 || status > 299)
        return std::nullopt;
    return std::move(body.bytes);
}

} // namespace

bool IsHttpAddress(const CString& address)
{
    // A NUL inside would cut the address libcurl sees.
    if (address.view().find(u'\0') != std::u16string_view::npos)
        return false;
    // Parsing uses libcurl too, so even a mere address check loads the library, and without it
    // every address is refused.
    const CurlCalls* calls = Curl();
    if (calls == nullptr)
        return false;
    CURLU* url = calls->url();
    if (url == nullptr)
        return false;
    bool accepted = false;
    // Without a default scheme, an address that names none is refused.
    if (calls->url_set(url, CURLUPART_URL, address.ToUtf8().c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        if (calls->url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            const std::string_view name(scheme);
            accepted = name == "http" || name == "https";
            // The scheme string belongs to libcurl's allocator, and name views it, so it is freed
            // only after the comparison.
            calls->free(scheme);
        }
    }
    calls->url_cleanup(url);
    return accepted;
}

CString GetHttpResult(const CString& address)
{
    const std::optional<std::string> body = Perform(address, nullptr, {});
    // An empty 2xx body and a failed request both give an empty string.
    return body ? DecodeWebText(*body) : CString();
}

std::optional<std::string> PostHttpText(const CString& address, std::string_view body, std::string_view contentType)
{
    return Perform(address, &body, contentType);
}
