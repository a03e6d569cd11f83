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

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString userConfigPath() const;
    QString systemConfigPath() const;

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
