#pragma once

#include "references/online/oauth/O1.h"

#include <QString>
#include <QUrl>

// The OAuth 1.0a client of the online reference library's web service, with the service's
// endpoints and the installation's client credentials.
class O1Zotero : public O1
{
    Q_OBJECT
public:
    explicit O1Zotero(QObject *parent = nullptr);
    ~O1Zotero() override;

    // The service's web host, on which its three endpoints lie.
    static QString webHost();
    // Where the service's web pages and its web API are: what setServiceBases() set, else
    // the installation's addresses (a self-hosted service), else https on the service's hosts.
    static QUrl webBase();
    static QUrl apiBase();
    // Empty URLs restore the service's own.
    static void setServiceBases(const QUrl &web, const QUrl &api);
};
