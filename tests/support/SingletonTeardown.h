#pragma once

namespace TestSupport {

// Tears every process-wide service down when it goes out of scope (and on request), so
// that each test starts without services left over by the one before.
class SingletonTeardown
{
public:
    SingletonTeardown() = default;
    ~SingletonTeardown();

    SingletonTeardown(const SingletonTeardown &) = delete;
    SingletonTeardown &operator=(const SingletonTeardown &) = delete;

    static void destroyAll();
};

} // namespace TestSupport
