#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace pixelora {

// Answers of an outside service, handed over to the frame loop. Any thread may push; the frame
// loop runs what was pushed for a frame before the current one, so an answer given inside the
// call that asked for it still runs a frame later, and every run replays the same way.
class ServiceAnswerQueue {
public:
    void Push(std::uint64_t askedInFrame, std::function<void()> answer)
    {
        std::lock_guard guard(m_lock);
        m_answers.push_back({ askedInFrame, std::move(answer) });
        m_count.store(m_answers.size(), std::memory_order_release);
    }

    // Runs, in order, the answers asked for before `frame`, outside the lock (an answer may ask again).
    void RunAnswersBefore(std::uint64_t frame)
    {
        // Nearly every frame nothing waits: no lock taken then.
        if (m_count.load(std::memory_order_acquire) == 0)
            return;
        for (;;) {
            std::function<void()> answer;
            {
                std::lock_guard guard(m_lock);
                const auto ready = std::find_if(m_answers.begin(), m_answers.end(),
                    [frame](const Entry& entry) { return entry.askedInFrame < frame; });
                if (ready == m_answers.end())
                    return;
                answer = std::move(ready->answer);
                m_answers.erase(ready);
                m_count.store(m_answers.size(), std::memory_order_release);
            }
            answer();
        }
    }

    // Any answer waiting (read without the lock).
    bool Waiting() const { return m_count.load(std::memory_order_acquire) != 0; }

private:
    struct Entry {
        std::uint64_t askedInFrame;
        std::function<void()> answer;
    };

    std::mutex m_lock;
    std::deque<Entry> m_answers;
    // The number of answers waiting, readable without the lock.
    std::atomic<std::size_t> m_count { 0 };
};

} // namespace pixelora
