#pragma once

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// Points QStandardPaths and every QSettings store at a temporary folder for the
// lifetime of the object, so that tests never read or write the user's settings.
class SettingsSandbox
{
public:
    SettingsSandbox();
    ~SettingsSandbox();

    SettingsSandbox(const SettingsSandbox &) = delete;
    SettingsSandbox &operator=(const SettingsSandbox &) = delete;

    // Gives the test process an empty home of its own, and XDG folders inside it, for as
    // long as the process runs. Called before the application object exists, so that
    // QStandardPaths' test-mode folders (~/.qttest) start empty on every run and no other
    // test executable running alongside writes into them. Returns false when no folder
    // could be made; the process then keeps the user's home.
    static bool useOwnHome();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString userConfigPath() const;
    QString systemConfigPath() const;

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
