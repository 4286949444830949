/*
 * Performs an HTTP GET through Emscripten's fetch API and turns the outcome into an answer that
 * the caller polls for. Get returns a request whose constructor starts the fetch; the browser
 * later calls back into Answered, which judges status and size and stores the result through
 * Finish. Nothing here blocks, so the caller must return to the browser's loop until IsDone is
 * true, and take the answer only then.
 */
#include "FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace pixelora {

namespace {

class FetchRequest : public HttpRequest {
public:
    FetchRequest(const std::string& address, const HttpLimits& limits)
        : m_limits(limits)
    {
        // Only plain web addresses: a page fetches nothing else.
        if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
            // A refused address gives a request that is done from the start, with m_fetch still
            // null.
            Finish(false, {}, "only http and https addresses are fetched in the browser");
            return;
        }
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeout.count());
        // The callbacks are plain function pointers without captures and find the request through
        // this pointer, so the object must stay at one address.
        attributes.userData = this;
        attributes.onsuccess = [](emscripten_fetch_t* fetch) { static_cast<FetchRequest*>(fetch->userData)->Answered(fetch); };
        attributes.onerror = [](emscripten_fetch_t* fetch) { static_cast<FetchRequest*>(fetch->userData)->Answered(fetch); };
        m_fetch = emscripten_fetch(&attributes, address.c_str());
    }
    ~FetchRequest() override
    {
        // Closing an unfinished fetch cancels it; its callbacks no longer come.
        if (m_fetch != nullptr)
            emscripten_fetch_close(m_fetch);
    }

    bool IsDone() const override { return m_done; }
    bool WaitFor(std::chrono::milliseconds) override { return m_done; }
    // Moves the answer out, so it can be taken once.
    HttpAnswer TakeAnswer() override { return std::move(m_answer); }

private:
    void Answered(emscripten_fetch_t* fetch)
    {
        const bool statusOk = fetch->status >= 200 && fetch->status <= 299;
        if (!statusOk)
            Finish(false, {}, "HTTP status " + std::to_string(fetch->status));
        else if (fetch->numBytes > m_limits.maxBodyBytes)
            Finish(false, {}, "the answer is longer than " + std::to_string(m_limits.maxBodyBytes) + " bytes");
        else
            Finish(true, std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)), {});
        // Closing frees the fetch's data, so the body has to be copied before this.
        emscripten_fetch_close(fetch);
        m_fetch = nullptr;
    }
    void Finish(bool succeeded, std::string body, std::string error)
    {
        m_answer = { succeeded, std::move(body), std::move(error) };
        m_done = true;
    }

    HttpLimits m_limits;
    emscripten_fetch_t* m_fetch { nullptr };
    HttpAnswer m_answer;
    bool m_done { false };
};

} // namespace

std::unique_ptr<HttpRequest> FetchHttpClient::Get(const std::string& address, const HttpLimits& limits)
{
    return std::make_unique<FetchRequest>(address, limits);
}

} // namespace pixelora
