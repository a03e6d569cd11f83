#pragma once

#include "references/online/oauth/O0AbstractStore.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A token store in memory, with the keys it was asked to write.
class MemoryStore : public O0AbstractStore
{
    Q_OBJECT
public:
    QString readValue(const QString &key, const QString &defaultValue = QString()) override
    {
        return values.value(key, defaultValue);
    }
    void writeValue(const QString &key, const QString &value) override { values.insert(key, value); }

    QMap<QString, QString> values;
};

// The service's side of the OAuth 1.0a flow on 127.0.0.1: checks each request's HMAC-SHA1
// signature itself (401 on a mismatch), answers POST /oauth/request and POST /oauth/access
// with the bodies set, and logs the paths in the order asked.
class FakeOAuthServer : public QTcpServer
{
    Q_OBJECT
public:
    FakeOAuthServer(const QByteArray &clientSecret);

    QUrl url(const QString &path) const;

    QByteArray requestReply = "oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=true";
    QByteArray accessReply = "oauth_token=T&oauth_token_secret=KEY&userID=123&username=alice";
    int requestStatus = 200;
    int accessStatus = 200;
    // The request token and verifier the access request must carry.
    QByteArray expectedToken = "rt";
    QByteArray expectedVerifier = "v123";
    QByteArray tokenSecret = "rs";

    QStringList order;
    int badSignatures = 0;
    // The web API's side: JSON answers of GET requests by path (without the query), each with
    // its status (200 when not set). A JSON list is served in pages by "start" and "limit",
    // as the service does. The API key header of every GET is kept.
    QMap<QByteArray, QByteArray> pages;
    QMap<QByteArray, int> pageStatus;
    QList<QByteArray> apiKeys;
    // The OAuth parameters of the last request, decoded.
    QMap<QByteArray, QByteArray> lastParameters;

private:
    void handle(QTcpSocket *socket);
    void respond(QTcpSocket *socket, int status, const QByteArray &body);
    void serveApi(QTcpSocket *socket, const QByteArray &path, const QList<QByteArray> &lines);
    bool signatureMatches(const QByteArray &path, const QByteArray &key);

    QByteArray m_clientSecret;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
