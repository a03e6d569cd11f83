#pragma once

#include "references/online/oauth/O1.h"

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
};
