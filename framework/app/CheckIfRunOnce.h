#pragma once

#include "core/Singleton.h"
#include "core/VersionId.h"

namespace Orvan {
namespace UIUtil {

// Tells whether this version of the program runs for the first time for the current user.
// The running version is recorded only at shutdown, so the answers hold for the whole run.
class CheckIfRunOnce : public Orvan::Util::Singleton
{
public:
    static CheckIfRunOnce *instance();

    bool isNewMajorVersion() const;
    bool isNewVersion() const;
    Orvan::Util::VersionId lastRunVersion() const { return m_lastRunVersion; }

    // Writes the running version to "SubVersionRun" in the user store.
    void shutdown() override;

private:
    CheckIfRunOnce();
    ~CheckIfRunOnce() override;

    static Orvan::Util::VersionId runningVersion();

    static CheckIfRunOnce *s_instance;
    Orvan::Util::VersionId m_lastRunVersion;
};

} // namespace UIUtil
} // namespace Orvan
