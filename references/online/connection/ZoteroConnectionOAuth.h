#pragma once

#include "references/online/connection/ZoteroConnection.h"
#include "references/online/oauth/O1Zotero.h"

#include <QJsonDocument>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace Orvan {
namespace ZoteroMan {

// An account linked through OAuth 1.0a in the user's web browser; its lists come from the
// service's web API version 3, one list after the other, each kept whole as a JSON document.
// The API key (the token secret) travels in a request header, never in a URL or a message.
class ZoteroConnectionOAuth : public ZoteroConnection
{
    Q_OBJECT
public:
    // The most entries the service gives in one answer; longer lists are read page by page.
    static constexpr int PageSize = 100;
    // A list of more pages than this is cut off as an error rather than read without end.
    static constexpr int MaxPages = 1000;

    // name: the name saved for the connection, or "unknown" for a new one.
    ZoteroConnectionOAuth(ZoteroTreeItem *parentItem, int number, const QString &name);
    ~ZoteroConnectionOAuth() override;

    int number() const override { return m_number; }
    QString name() const override { return ZoteroTreeItem::name(); }
    QString userId() const override { return m_userId; }
    QStringList groupIds() const override { return m_groupIds; }
    QMap<QString, QJsonDocument> groupCollections() const override { return m_groupCollections; }
    QMap<QString, QJsonDocument> groupItems() const override { return m_groupItems; }
    int state() const override { return m_state; }
    QString stateText() const override;
    QString lastError() const override { return m_lastError; }
    QJsonDocument collections() const override { return m_collections; }
    QJsonDocument items() const override { return m_items; }
    QJsonDocument groups() const override { return m_groups; }
    void setGroupIds(const QStringList &ids) override { m_groupIds = ids; }

    // The account's client, once the first connect has made it.
    O1Zotero *client() const { return m_client.data(); }
    // True while a refresh or read of this connection is under way.
    bool isBusy() const { return m_busy > 0; }
    // The token store group of a connection number under the running program's version.
    static QString tokenGroup(int number);
    // Ends the account link and forgets its stored tokens, then removes the children.
    void forget();
    // Reads one list of the user (read mode 0) or of the current group (read mode 1).
    QJsonDocument fetch(const QString &what);

public slots:
    void clear() override;
    void onLinkedChanged() {}
    void onCloseBrowser() {}
    void onLinkingFailed();
    void onLinkingSucceeded();
    void onOpenBrowser(const QUrl &url);
    void refresh(QWidget *widget) override;
    void handleConnect() override;
    void readZoteroData() override;

private:
    void fail(const QString &text);
    QUrl listUrl(const QString &what) const;

    int m_number;
    QPointer<O1Zotero> m_client;
    QString m_userId;
    QString m_currentGroupId;
    QStringList m_groupIds;
    int m_state = Initialized;
    QString m_lastError;
    QJsonDocument m_collections;
    QJsonDocument m_items;
    QJsonDocument m_groups;
    QPointer<QWidget> m_dialogParent;
    int m_readMode = 0;
    QMap<QString, QJsonDocument> m_groupCollections;
    QMap<QString, QJsonDocument> m_groupItems;
    int m_busy = 0;
};

} // namespace ZoteroMan
} // namespace Orvan
