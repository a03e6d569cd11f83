#pragma once

#include "core/Singleton.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Orvan {
namespace UpdateInfoUI {

struct UpdateInfoReply;

// The update check: asks the update-information service whether a newer version exists, at
// most once per chosen interval, turns its plain-text reply into an HTML page and message
// texts, and remembers whether an update is available so that reminders can follow. Holds
// the update settings of the user store. GUI thread only; one query at a time.
class UpdateInfoSetting : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static UpdateInfoSetting *instance();
    ~UpdateInfoSetting() override;

    // Writes the settings once more.
    void shutdown() override;

    virtual void readSettings();
    void writeSettings();

    // Whether a query can be sent now; when not, errorText() says why (except while checks
    // are disabled, when it keeps what it said before).
    bool checkNetwork();
    bool isCheckDue() const;
    bool isReminderDue() const;

    // Sends the query; finished() follows once the reply was read, failed or timed out.
    bool startQuery(int timeoutSeconds);
    // Ends an outstanding query without a finished() signal.
    void abortQuery();

    void markChecked();
    void markReminded();
    void setCheckInterval(int kind);
    void setRemindInterval(int kind);

    QDateTime lastChecked() const { return m_lastChecked; }
    QDateTime lastReminded() const { return m_lastReminded; }
    bool checkDisabled() const { return m_checkDisabled; }
    bool updateAvailable() const { return m_updateAvailable; }
    int checkInterval() const { return m_checkInterval; }
    int remindInterval() const { return m_remindInterval; }
    bool inProgress() const { return m_inProgress; }
    bool queryFailed() const { return m_queryFailed; }
    int networkError() const { return m_networkError; }
    QString errorText() const { return m_errorText; }
    QString helpHtml() const { return m_helpHtml; }
    QString resultHtml() const { return m_resultHtml; }
    QString warningMessage() const { return m_warningMessage; }
    QString infoMessage() const { return m_infoMessage; }
    QString criticalMessage() const { return m_criticalMessage; }
    QString queryUrl() const { return m_queryUrl; }
    QString serverUrl() const { return m_serverUrl; }
    QString webQueryUrl() const { return m_webQueryUrl; }

    // Where the service lives: https on the update-server host of the product identity. Tests
    // point it at a server of their own (scheme, host and port of the URL); an empty URL
    // restores the identity's host.
    static void setServiceUrl(const QUrl &url);
    // Whether the machine is on a network at all; an empty function restores the real probe.
    using NetworkProbe = std::function<bool()>;
    static void setNetworkProbe(const NetworkProbe &probe);

    // The address of a web service's path on base, asked with the program's name, language,
    // operating system and version; every value is encoded on its own.
    static QString queryText(const QUrl &base, const QString &path);

signals:
    void finished();

public slots:
    void onHttpFinished(QNetworkReply *reply);
    void onTimeout();

private:
    UpdateInfoSetting();

    // The service's scheme, host and port; empty when no update server is configured.
    static QUrl serviceBase();
    void buildHelpHtml();
    void buildResultHtml(const UpdateInfoReply &reply);
    void sendRequest(const QUrl &url);
    void failQuery(int error);
    void endQuery();

    static UpdateInfoSetting *s_instance;

    bool m_checkDisabled = false;
    bool m_updateAvailable = false;
    int m_checkInterval = 2;
    int m_remindInterval = 1;
    QDateTime m_lastChecked;
    QDateTime m_lastReminded;
    bool m_queryFailed = false;
    int m_networkError = 0;
    QString m_errorText;
    QString m_helpHtml;
    QString m_resultHtml;
    bool m_inProgress = false;
    QString m_warningMessage;
    QString m_infoMessage;
    QString m_criticalMessage;
    QString m_queryUrl;
    QString m_serverUrl;
    QString m_webQueryUrl;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    // One timer for every query, so that a late time-out never ends a later query.
    QTimer m_timeout;
    int m_redirects = 0;
};

} // namespace UpdateInfoUI
} // namespace Orvan
