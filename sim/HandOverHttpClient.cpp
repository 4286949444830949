/*
 * Wraps the requests of another HTTP client so that their answers stay hidden until a shared flag
 * is raised. BeforeFrame raises the flag, and requests handed out earlier see the change through
 * their shared pointer. After that, the first IsDone or WaitFor on a request blocks on the real
 * one.
 */
#include "HandOverHttpClient.h"

namespace pixelora {

namespace {

// A little longer than the request's own timeout, which ends it first.
constexpr std::chrono::milliseconds handOverMargin { 1000 };

class HeldRequest final : public HttpRequest {
public:
    HeldRequest(std::unique_ptr<HttpRequest> request, std::shared_ptr<const bool> handingOver, std::chrono::milliseconds timeout)
        : m_request(std::move(request))
        , m_handingOver(std::move(handingOver))
        , m_timeout(timeout)
    {
    }

    bool IsDone() const override
    {
        if (!*m_handingOver)
            return false;
        // Blocks at most once per request; later looks return true at once, even if the wait ran
        // out.
        if (!m_waited) {
            m_waited = true;
            m_request->WaitFor(m_timeout + handOverMargin);
        }
        return true;
    }

    // The caller's duration is ignored, since a real-time wait would let network speed decide the
    // result.
    bool WaitFor(std::chrono::milliseconds) override { return IsDone(); }

    HttpAnswer TakeAnswer() override
    {
        // IsDone reports true even after a wait that ran out, so an unfinished request is turned
        // into an error answer here.
        if (!m_request->IsDone()) {
            HttpAnswer answer;
            answer.error = "no answer within the timeout";
            return answer;
        }
        return m_request->TakeAnswer();
    }

private:
    std::unique_ptr<HttpRequest> m_request;
    std::shared_ptr<const bool> m_handingOver;
    std::chrono::milliseconds m_timeout;
    mutable bool m_waited { false };
};

} // namespace

HandOverHttpClient::HandOverHttpClient(HttpClient& client)
    : m_client(client)
{
}

std::unique_ptr<HttpRequest> HandOverHttpClient::Get(const std::string& address, const HttpLimits& limits)
{
    return std::make_unique<HeldRequest>(m_client.Get(address, limits), m_handingOver, limits.totalTimeout);
}

void HandOverHttpClient::BeforeFrame(std::uint64_t frame)
{
    if (frame >= handOverFrame)
        *m_handingOver = true;
}

} // namespace pixelora
