/*
 * Saves the open documents and their window geometry as nested groups of the user settings, and
 * opens them again from there. Session end and suspension both lead to saveAllDocuments, which
 * writes one group per document; restoreSession reads a whole session into records, deletes it
 * from the settings and only then loads anything. The settings group prefix is shared state: each
 * beginGroup must be matched by an endGroup, or later reads and writes land below the wrong group.
 */
#include "app/session/SessionManager.h"

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "framework/docs/Doc.h"
#include "richtext/TextForms.h"
#include "widgets/controls/ScreenLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSessionManager>
#include <QSettings>

namespace Orvan {
namespace SessionMan {

namespace {

const QLatin1String kSessionsGroup("Sessions");
const QLatin1String kDesktopGeometryKey("desktopgeometry");

// One document group as read from the settings, held in memory because the group is removed before
// the documents are opened.
struct SessionDocumentRecord
{
    QMap<QString, QString> values;
    // The first window group's values; only one window per document comes back.
    QMap<QString, QString> window;
    bool hasWindow = false;
};

// Reads only the keys directly in the group that is open at the call; values in groups below it
// need a call of their own.
QMap<QString, QString> sessionReadKeys(QSettings *settings)
{
    QMap<QString, QString> values;
    for (const QString &key : settings->childKeys())
        values.insert(key, settings->value(key).toString());
    return values;
}

} // namespace

SessionManager *SessionManager::s_instance = nullptr;

SessionManager *SessionManager::instance()
{
    if (!s_instance)
        s_instance = new SessionManager;
    return s_instance;
}

SessionManager *SessionManager::existingInstance()
{
    // Unlike instance, this creates nothing: it is null before the first call of instance and
    // again after the object is destroyed.
    return s_instance;
}

SessionManager::SessionManager()
{
    setObjectName(QStringLiteral("SessionManager"));
    // With Qt's fallback on, Qt would follow the commit request by closing the windows itself;
    // here the request only saves.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    // The two signals belong to QGuiApplication, so under a plain QCoreApplication nothing is
    // connected and sessions are saved only by direct calls.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &SessionManager::handleCommitDataRequest);
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &SessionManager::handleApplicationStateChanged);
    }
}

SessionManager::~SessionManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void SessionManager::shutdown() {}

bool SessionManager::registerForRestartAndRecovery()
{
    return false;
}

void SessionManager::saveAllDocuments(const QString &id)
{
    const int count = DocMan::DocumentManagerSingleton::instance()->documentCount();
    for (int index = 0; index < count; ++index)
        saveDocument(id, index);
}

void SessionManager::saveDocument(const QString &id, int index)
{
    DocLib::Doc *document = DocMan::DocumentManagerSingleton::instance()->documentAt(index);
    // An empty slot writes nothing, so the numbers of the document groups may have gaps.
    if (!document)
        return;
    const QString layout = UIUtil::screenLayoutText();
    DocWindowMan::DocWindowManagerSingleton *registry = DocWindowMan::DocWindowManagerSingleton::instance();
    QList<DocWindowMan::DocWindow *> windows;
    for (DocWindowMan::DocWindow *window : registry->docWindows()) {
        if (window && window->document() == document)
            windows.append(window);
    }
    QMap<QString, QString> values;
    values.insert(QStringLiteral("filename"), document->fileName());
    // A document without a window gets only "filename"; restoreSession then finds no
    // "realfilename" and reads the document from that name.
    if (!windows.isEmpty()) {
        bool copied = false;
        if (document->isDirty())
            copied = DocMan::DocumentManagerSingleton::instance()->autoSaveDocument(document);
        // Without a fresh copy the changes cannot travel; the document's own file is the
        // best there is. The document stays dirty either way: the session may go on, and
        // a clean mark would let closing it drop the copy and the changes with it.
        values.insert(QStringLiteral("realfilename"), copied ? document->autoSaveFileName() : document->fileName());
        values.insert(QStringLiteral("autosave"), UIUtil::boolToString(copied));
    }
    QSettings *settings = Util::Settings::userSettings();
    if (!settings)
        return;
    QWidget *active = QApplication::activeWindow();
    settings->beginGroup(kSessionsGroup);
    settings->beginGroup(id);
    // The first document written to a session records the screen layout; the documents after it
    // find the key and leave it alone.
    if (!settings->contains(kDesktopGeometryKey))
        settings->setValue(kDesktopGeometryKey, layout);
    // Numbers in the settings start at 1: slot 0 becomes "document1", and its first window
    // "window1" inside that group.
    settings->beginGroup(QStringLiteral("document%1").arg(index + 1));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        settings->setValue(it.key(), it.value());
    int number = 1;
    for (DocWindowMan::DocWindow *window : windows) {
        QMap<QString, QString> geometry = DocWindowMan::mainWindowGeometry(window);
        // Marks the window that restoreSession brings to the front at the end. When no window of
        // the program is active, none is marked.
        if (window == active)
            geometry.insert(QStringLiteral("isactive"), QStringLiteral("true"));
        settings->beginGroup(QStringLiteral("window%1").arg(number++));
        for (auto it = geometry.constBegin(); it != geometry.constEnd(); ++it)
            settings->setValue(it.key(), it.value());
        settings->endGroup();
    }
    // Closes the document, id and "Sessions" groups, in that order, so that the settings are back
    // at the level they were found at.
    settings->endGroup();
    settings->endGroup();
    settings->endGroup();
}

QStringList SessionManager::sessionIds() const
{
    QSettings *settings = Util::Settings::userSettings();
    if (!settings)
        return {};
    settings->beginGroup(kSessionsGroup);
    const QStringList ids = settings->childGroups();
    settings->endGroup();
    return ids;
}

bool SessionManager::restoreSession(const QString &id)
{
    QSettings *settings = Util::Settings::userSettings();
    // sessionIds opens the "Sessions" group itself, so it is asked before any group is opened
    // here. An unknown id leaves the settings untouched.
    if (!settings || !settings->childGroups().contains(kSessionsGroup) || !sessionIds().contains(id))
        return false;

    settings->beginGroup(kSessionsGroup);
    settings->beginGroup(id);
    const QString storedLayout = settings->value(kDesktopGeometryKey).toString();
    QList<SessionDocumentRecord> records;
    // The layout is a key and the documents are groups, so childGroups lists the documents without
    // the layout among them.
    for (const QString &documentGroup : settings->childGroups()) {
        settings->beginGroup(documentGroup);
        SessionDocumentRecord record;
        record.values = sessionReadKeys(settings);
        const QStringList windowGroups = settings->childGroups();
        if (!windowGroups.isEmpty()) {
            settings->beginGroup(windowGroups.first());
            record.window = sessionReadKeys(settings);
            record.hasWindow = true;
            settings->endGroup();
        }
        settings->endGroup();
        records.append(record);
    }
    settings->endGroup();
    // remove works relative to the open group, so the id's own group must be closed first and
    // "Sessions" still be open. Doing this before loading means that a load that ends the program
    // cannot repeat at the next start.
    settings->remove(id);
    settings->endGroup();

    const bool sameLayout = storedLayout == UIUtil::screenLayoutText();
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    DocWindowMan::DocWindowManagerSingleton *registry = DocWindowMan::DocWindowManagerSingleton::instance();
    bool opened = false;
    // Loading later documents may destroy a window made earlier; the guarded pointer then turns
    // null and the activation is skipped.
    QPointer<DocWindowMan::DocWindow> activate;
    for (const SessionDocumentRecord &record : qAsConst(records)) {
        // An unnamed document's empty name may read back as a null text, which the loader
        // would take for "the file's own name": the copy's name would become the document's.
        QString fileName = record.values.value(QStringLiteral("filename"));
        if (fileName.isNull())
            fileName = QLatin1String("");
        QString real = record.values.value(QStringLiteral("realfilename"));
        if (real.isEmpty())
            real = fileName;
        const bool autosave = UIUtil::boolFromString(record.values.value(QStringLiteral("autosave")));
        try {
            // For a document saved with unsaved changes, real is the autosave copy to read and
            // fileName the name the document goes by; otherwise the two are the same.
            Document::DocumentObj *document = loader->loadDocument(real, fileName, false, autosave, false, false);
            if (!document)
                continue;
            DocWindowMan::DocWindow *window = registry->createDocWindow(document, fileName, nullptr);
            if (!window)
                continue;
            // Counts only documents that also got a window, so a false answer means that the
            // session put nothing on the screen.
            opened = true;
            // A document saved without a window comes back with the default geometry.
            if (record.hasWindow) {
                DocWindowMan::restoreMainWindowGeometry(window, record.window, sameLayout);
                if (UIUtil::boolFromString(record.window.value(QStringLiteral("isactive"))))
                    activate = window;
            }
        } catch (const Util::Exception &) {
            // One document that no longer reads must not keep the others away.
        }
    }
    // Done after the loop, since windows created later could otherwise cover the one that was
    // active.
    if (activate) {
        activate->raise();
        activate->activateWindow();
    }
    return opened;
}

void SessionManager::handleApplicationStateChanged(Qt::ApplicationState state)
{
    // Suspension brings no session id, so these snapshots share the fixed id "saved".
    if (state == Qt::ApplicationSuspended)
        saveAllDocuments(QStringLiteral("saved"));
}

void SessionManager::handleCommitDataRequest(QSessionManager &manager)
{
    // On a start that the desktop session restores, QGuiApplication::sessionId gives this id back,
    // and MainStartup looks the session up by it.
    saveAllDocuments(manager.sessionId());
}

void SessionManager::handleQuit()
{
    // Each window gets its close event and may refuse, which stops the closing.
    QApplication::closeAllWindows();
}

} // namespace SessionMan
} // namespace Orvan
