#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace TestSupport {

// Ends the test program with a message when the scope it guards is still running after the
// time given: a step that never ends then fails the run instead of hanging it, while the
// step itself runs on the test's own thread, among the objects it works on.
class Deadline
{
public:
    Deadline(std::chrono::milliseconds limit, const char *what)
        : m_watch([this, limit, what] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_ended.wait_for(lock, limit, [this] { return m_done; }))
                qFatal("%s did not finish within %lld ms", what, static_cast<long long>(limit.count()));
        })
    {
    }
    ~Deadline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_watch.join();
    }
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace TestSupport
