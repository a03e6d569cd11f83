#pragma once

#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "persistence/export/ExporterRegistration.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/recording/RecordingAutomation.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

// What every test of the Word export stands on: the program's settings and services of its
// own, the exporters registered, a temporary folder the exports work in, a new document, and
// Word as a recording fake on request. A test class calls setUpExport() from its init() and
// tearDownExport() from its cleanup().
class WordExportTest : public QObject
{
protected:
    void setUpExport()
    {
        m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
        m_services = std::make_unique<TestSupport::ProgramServices>();
        Orvan::Persistence::registerExporters();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath(QStringLiteral("temp"));
        Orvan::OrvanBase::AppEnv::instance()->setTempFilesFolder(m_dir->filePath(QStringLiteral("temp")));
        m_doc = ExportFixtures::newDocument();
    }

    void tearDownExport()
    {
        m_override.reset();
        m_doc.reset();
        TestSupport::flushDeletions();
        m_services.reset();
        m_sandbox.reset();
        m_dir.reset();
    }

    // Word as a recording fake: no file is open, and the word walk finds no words.
    std::shared_ptr<Orvan::Office::RecordingScript> recordingWord()
    {
        namespace Sig = Orvan::Office::Sig;
        auto script = std::make_shared<Orvan::Office::RecordingScript>();
        script->answer(QStringLiteral("Documents"), QLatin1String(Sig::ItemVariant), false);
        script->answer(QStringLiteral("*"), QLatin1String(Sig::Next), false);
        m_override = std::make_unique<Orvan::Office::AutomationOverride>(
            QLatin1String(Sig::WordApplication), Orvan::Office::RecordingAutomationObject::maker(script));
        return script;
    }

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<Orvan::Document::DocumentObj> m_doc;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Orvan::Office::AutomationOverride> m_override;
};
