#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QSessionManager;

namespace Orvan {
namespace SessionMan {

// Sessions: snapshots of the open documents and their windows kept in the user settings
// under "Sessions/<id>", written when the desktop session ends or the program is
// suspended and read back once by a later start that names the id. Unsaved changes travel
// through each document's autosave copy.
class SessionManager : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static SessionManager *instance();
    static SessionManager *existingInstance();
    ~SessionManager() override;

    void shutdown() override;

    // The platform offers neither restart registration nor a crash callback; a crash is
    // recovered from the autosave copies at the next start instead. Answers false.
    static bool registerForRestartAndRecovery();

    // Writes the document in registry slot index, with its windows, into session id.
    void saveDocument(const QString &id, int index);
    void saveAllDocuments(const QString &id);
    QStringList sessionIds() const;
    // Opens the session's documents in windows placed as they were and removes the
    // session first, so it comes back at most once. True when a document was opened.
    bool restoreSession(const QString &id);

public slots:
    void handleApplicationStateChanged(Qt::ApplicationState state);
    void handleCommitDataRequest(QSessionManager &manager);
    void handleQuit();

private:
    SessionManager();

    static SessionManager *s_instance;
};

} // namespace SessionMan
} // namespace Orvan
