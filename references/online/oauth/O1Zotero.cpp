/*
 * Points the OAuth client at one service: the constructor joins the web base with three fixed
 * paths and takes the credentials from ReferenceServiceClient. Both base lookups try a
 * process-wide pair of addresses first, then the installation's, then a built-in host. The
 * endpoints are fixed at construction, so setServiceBases() has to run before a client is made for
 * that client to use them.
 */
#include "references/online/oauth/O1Zotero.h"

#include "framework/app/ReferenceServiceClient.h"

#include <QUrl>

namespace {

struct ServiceBases
{
    QUrl web;
    QUrl api;
};

ServiceBases &serviceBases()
{
    static ServiceBases bases;
    return bases;
}

} // namespace

O1Zotero::O1Zotero(QObject *parent)
    : O1(parent)
{
    QString base = webBase().toString();
    // A base ending in "/" loses it here; joined as it stands, the path would begin with
    // "//oauth".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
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

QUrl O1Zotero::webBase()
{
    if (!serviceBases().web.isEmpty())
        return serviceBases().web;
    const QUrl installed = Orvan::OrvanBase::ReferenceServiceClient::webAddress();
    return installed.isEmpty() ? QUrl(QStringLiteral("https://") + webHost()) : installed;
}

QUrl O1Zotero::apiBase()
{
    if (!serviceBases().api.isEmpty())
        return serviceBases().api;
    const QUrl installed = Orvan::OrvanBase::ReferenceServiceClient::apiAddress();
    return installed.isEmpty() ? QUrl(QStringLiteral("https://api.zotero.org")) : installed;
}

void O1Zotero::setServiceBases(const QUrl &web, const QUrl &api)
{
    serviceBases() = {web, api};
}
