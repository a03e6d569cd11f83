#include "references/online/oauth/O1Zotero.h"

#include "framework/app/ReferenceServiceClient.h"

#include <QUrl>

O1Zotero::O1Zotero(QObject *parent)
    : O1(parent)
{
    const QString base = QStringLiteral("https://") + webHost();
    setRequestTokenUrl(QUrl(base + QStringLiteral("/oauth/request")));
    setAuthorizeUrl(QUrl(base + QStringLiteral("/oauth/authorize")));
    setAccessTokenUrl(QUrl(base + QStringLiteral("/oauth/access")));
    // The installation's credentials; without them link() fails at once.
    setClientId(Orvan::OrvanBase::ReferenceServiceClient::clientKey());
    setClientSecret(Orvan::OrvanBase::ReferenceServiceClient::clientSecret());
}

O1Zotero::~O1Zotero() = default;

QString O1Zotero::webHost()
{
    return QStringLiteral("www.zotero.org");
}
