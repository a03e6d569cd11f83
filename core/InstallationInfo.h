#pragma once

#include <QString>

#include "core/Singleton.h"

namespace Orvan {
namespace Util {

// Where the program is installed, as the global settings store records it.
class InstallationInfo : public Singleton
{
public:
    // Creates the singleton on first use. The program's own folder when the global store
    // names none; empty when there is no global store.
    static QString programInstallFolder();

    void shutdown() override;

private:
    InstallationInfo();
    ~InstallationInfo() override;

    static InstallationInfo *instance();

    QString m_programInstallFolder;
};

} // namespace Util
} // namespace Orvan
