#pragma once

#include "core/Singleton.h"

#include <QString>

namespace Orvan {
namespace OrvanUtil {

// Where the installed resource folders are. Each can be redirected by a key of the user
// store; read once, on first use.
class OrvanInstallationInfo : public Orvan::Util::Singleton
{
public:
    // Each answers with native separators and creates the singleton on first use, which
    // throws Orvan::Util::Exception "failed to access settings" without settings stores.
    static QString resourcesFolder();
    static QString examplesFolder();
    static QString templatesFolder();
    static QString subjectDictionariesFolder();
    static QString shapesFolder();
    static QString fontsFolder();
    static QString dictionariesFolder();
    static QString stylesFolder();
    static QString phraseBankFilesFolder();

    void shutdown() override;

private:
    OrvanInstallationInfo();
    ~OrvanInstallationInfo() override;
    static OrvanInstallationInfo *instance();

    static OrvanInstallationInfo *s_instance;
    QString m_resourcesFolder;
    QString m_examplesFolder;
    QString m_templatesFolder;
    QString m_subjectDictionariesFolder;
    QString m_shapesFolder;
    QString m_fontsFolder;
    QString m_dictionariesFolder;
    QString m_stylesFolder;
    QString m_phraseBankFilesFolder;
};

} // namespace OrvanUtil
} // namespace Orvan
