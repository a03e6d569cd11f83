/*
 * Compares the version stored by an earlier run with the application version of this one. The
 * stored value is read when instance() first builds the object, and shutdown() replaces it for the
 * next run.
 */
#include "framework/app/CheckIfRunOnce.h"

#include "core/Settings.h"

#include <QCoreApplication>

namespace Orvan {
namespace UIUtil {

namespace {
const QString &subVersionRunKey()
{
    static const QString key = QStringLiteral("SubVersionRun");
    return key;
}
} // namespace

CheckIfRunOnce *CheckIfRunOnce::s_instance = nullptr;

CheckIfRunOnce::CheckIfRunOnce()
    : m_lastRunVersion(0, 0, 0)
{
    // Without a store or a stored value the version stays 0.0.0, so a first run of 1.0.0 counts as
    // new.
    if (QSettings *user = Orvan::Util::Settings::userSettings()) {
        if (user->contains(subVersionRunKey()))
            m_lastRunVersion.setFromText(user->value(subVersionRunKey()).toString());
    }
}

CheckIfRunOnce::~CheckIfRunOnce()
{
    if (s_instance == this)
        s_instance = nullptr;
}

CheckIfRunOnce *CheckIfRunOnce::instance()
{
    if (!s_instance)
        s_instance = new CheckIfRunOnce();
    return s_instance;
}

Orvan::Util::VersionId CheckIfRunOnce::runningVersion()
{
    return Orvan::Util::VersionId(QCoreApplication::applicationVersion());
}

bool CheckIfRunOnce::isNewMajorVersion() const
{
    // Going from 2.9 to 3.0 answers true, from 3.0 to 3.1 false; an older running version is never
    // new.
    return m_lastRunVersion.major() < runningVersion().major();
}

bool CheckIfRunOnce::isNewVersion() const
{
    return m_lastRunVersion < runningVersion();
}

void CheckIfRunOnce::shutdown()
{
    QSettings *user = Orvan::Util::Settings::userSettings();
    if (!user)
        return;
    user->setValue(subVersionRunKey(), runningVersion().toString());
    user->sync();
}

} // namespace UIUtil
} // namespace Orvan
