/*
 * Runs each GET on a thread of its own and passes the result back through a Transfer that the
 * request and its worker own together. Creating a request starts Run, which drives a libcurl multi
 * handle until the transfer ends or is cancelled, then publishes the answer under the lock and
 * signals it. The caller polls or waits for that signal before taking the answer. Destroying the
 * request raises the cancel flag and wakes the worker; one that does not end in time is detached
 * and keeps the Transfer alive by its own share.
 */
#include "CurlHttpClient.h"

#include "CurlLibrary.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pixelora {

namespace {

constexpr int maxRedirects { 5 };
// How long a destroyed request waits for its worker before leaving it to end on its own (a
// transfer that cannot be interrupted, such as a read from a file that never ends).
constexpr std::chrono::milliseconds workerEndWait { 300 };

// What the worker and the request share; the worker keeps it alive while it runs.
struct Transfer {
    // Written before the worker starts and only read afterwards, so neither of these needs the
    // lock.
    std::string address;
    HttpLimits limits;

    // Guards done, answer and multi. The cancel flag is atomic because the transfer loop reads it
    // without the lock.
    std::mutex lock;
    std::condition_variable finished;
    bool done { false };
    HttpAnswer answer;
    std::atomic<bool> cancelled { false };
    // Set while the worker's multi handle exists, so a cancel can wake its wait.
    CURLM* multi { nullptr };

    // Touched by the worker alone, so no lock is taken for these two.
    std::string body;
    bool bodyTooLong { false };
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 1000 bytes
    // and 900 held, a piece of 200 is refused whole. Returning fewer bytes than were offered makes
    // libcurl abort, and the flag tells Outcome why.
    if (transfer->body.size() + bytes > transfer->limits.maxBodyBytes) {
        transfer->bodyTooLong = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpAnswer Failure(std::string error)
{
    HttpAnswer answer;
    answer.error = std::move(error);
    return answer;
}

// The order of the checks matters. A cancelled transfer may still carry CURLE_OK, and a body cut
// off by WriteBody arrives as a general write error, so both are recognised before the result code
// is looked at.
HttpAnswer Outcome(const CurlLibrary& curl, Transfer& transfer, CURL* easy, CURLcode result, const char* errorText)
{
    if (transfer.cancelled.load())
        return Failure("the request was cancelled");
    if (transfer.bodyTooLong || result == CURLE_FILESIZE_EXCEEDED)
        return Failure(transfer.address + ": the answer is longer than "
            + std::to_string(transfer.limits.maxBodyBytes / 1024) + " KiB");
    if (result != CURLE_OK)
        return Failure(transfer.address + ": " + (errorText[0] != '\0' ? errorText : curl.easy_strerror(result)));
    const char* scheme = nullptr;
    curl.easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    const std::string schemeName = scheme != nullptr ? scheme : "";
    // A file address has no status code, so the range is checked for HTTP only; otherwise each
    // file read would fail with status 0.
    if (schemeName == "HTTP" || schemeName == "HTTPS" || schemeName == "http" || schemeName == "https") {
        long status = 0;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299)
            return Failure(transfer.address + ": the server answered with status " + std::to_string(status));
    }
    HttpAnswer answer;
    answer.succeeded = true;
    answer.body = std::move(transfer.body);
    return answer;
}

// The pointer is taken by value so that the Transfer outlives a request that has let go of it.
// Each way out sets done and notifies, since waiters depend on that.
void Run(std::shared_ptr<Transfer> transfer)
{
    std::string loadError;
    const CurlLibrary* library = CurlLibrary::Get(loadError);
    if (library == nullptr) {
        std::lock_guard guard(transfer->lock);
        transfer->answer = Failure(transfer->address + ": " + loadError);
        transfer->done = true;
        transfer->finished.notify_all();
        return;
    }
    const CurlLibrary& curl = *library;
    HttpAnswer answer;
    CURL* easy = curl.easy_init();
    CURLM* multi = curl.multi_init();
    if (easy == nullptr || multi == nullptr) {
        answer = Failure("the HTTP client could not start");
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        curl.easy_setopt(easy, CURLOPT_URL, transfer->address.c_str());
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects));
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer->limits.connectTimeout.count()));
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer->limits.totalTimeout.count()));
        // This stops a transfer whose announced length is too great; WriteBody covers answers that
        // do not announce one.
        curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limits.maxBodyBytes));
        // Keeps libcurl from using signals for its timeouts, which does not suit a process with
        // several threads.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_USERAGENT, "Pixelora");
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl.multi_add_handle(multi, easy);
        {
            std::lock_guard guard(transfer->lock);
            transfer->multi = multi;
        }
        int running = 1;
        CURLcode result = CURLE_OK;
        while (!transfer->cancelled.load()) {
            if (curl.multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running == 0)
                break;
            // Sleeps until there is traffic, a wakeup arrives or a second has passed. A cancel
            // made before the handle was published has nothing to wake, but the loop condition
            // sees it.
            curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
        // Still running without a cancel means multi_perform failed. No finished message exists
        // then, and the result would otherwise stay CURLE_OK.
        if (running != 0 && !transfer->cancelled.load())
            result = CURLE_RECV_ERROR;
        answer = Outcome(curl, *transfer, easy, result, errorText);
        {
            // Withdrawn under the lock before the cleanup below, so the destructor cannot wake a
            // handle that is already gone.
            std::lock_guard guard(transfer->lock);
            transfer->multi = nullptr;
        }
        curl.multi_remove_handle(multi, easy);
    }
    if (multi != nullptr)
        curl.multi_cleanup(multi);
    if (easy != nullptr)
        curl.easy_cleanup(easy);
    std::lock_guard guard(transfer->lock);
    transfer->answer = std::move(answer);
    transfer->done = true;
    transfer->finished.notify_all();
}

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(std::string address, const HttpLimits& limits)
        : m_transfer(std::make_shared<Transfer>())
    {
        m_transfer->address = std::move(address);
        m_transfer->limits = limits;
        // Started last, because the worker reads the address and limits without locking.
        m_worker = std::thread(Run, m_transfer);
    }

    ~CurlRequest() override
    {
        // The flag and the wakeup happen under the lock, which keeps the multi handle in existence
        // meanwhile. The wait releases the lock so that the worker can publish its answer.
        std::unique_lock guard(m_transfer->lock);
        m_transfer->cancelled.store(true);
        std::string unused;
        // The multi handle exists only once the library has loaded.
        if (m_transfer->multi != nullptr)
            CurlLibrary::Get(unused)->multi_wakeup(m_transfer->multi);
        const bool ended = m_transfer->finished.wait_for(guard, workerEndWait, [this] { return m_transfer->done; });
        guard.unlock();
        if (ended)
            m_worker.join();
        else
            m_worker.detach();
    }

    bool IsDone() const override
    {
        std::lock_guard guard(m_transfer->lock);
        return m_transfer->done;
    }

    bool WaitFor(std::chrono::milliseconds timeout) override
    {
        std::unique_lock guard(m_transfer->lock);
        return m_transfer->finished.wait_for(guard, timeout, [this] { return m_transfer->done; });
    }

    HttpAnswer TakeAnswer() override
    {
        std::lock_guard guard(m_transfer->lock);
        if (!m_transfer->done)
            return Failure("the request has not finished");
        // The answer is moved out, so it can be collected only once.
        return std::move(m_transfer->answer);
    }

private:
    std::shared_ptr<Transfer> m_transfer;
    std::thread m_worker;
};

} // namespace

CurlHttpClient::CurlHttpClient() = default;

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& address, const HttpLimits& limits)
{
    return std::make_unique<CurlRequest>(address, limits);
}

} // namespace pixelora
