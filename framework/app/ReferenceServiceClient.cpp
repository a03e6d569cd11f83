/*
 * Keeps one process-wide set of client key, secret and two service addresses, filled from settings
 * or directly by the caller. loadFrom() trims and checks what it reads and replaces all four
 * values, while the getters return copies of whatever is held at that moment.
 */
#include "framework/app/ReferenceServiceClient.h"

#include "framework/FrameworkLogging.h"

#include <QSettings>

namespace Orvan {
namespace OrvanBase {

namespace {

struct ClientCredentials
{
    QString key;
    QString secret;
    QUrl web;
    QUrl api;
};

// A function-local static is built on first use, so callers running during static initialisation
// still find it constructed.
ClientCredentials &clientCredentials()
{
    static ClientCredentials credentials;
    return credentials;
}

// A written address, or an empty one when it is not a web address with a host: a mistyped
// setting falls back to the service's own rather than sending requests somewhere odd.
QUrl addressFrom(const QSettings *store, const char *key)
{
    const QString text = store->value(QLatin1String(key)).toString().trimmed();
    if (text.isEmpty())
        return QUrl();
    // Strict parsing refuses malformed text instead of repairing it. The test below also turns
    // away a query, a fragment or user information, and text without a scheme.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty())
        return url;
    qCWarning(lcFramework, "The setting %s is not a web address; the service's own is used", key);
    return QUrl();
}

} // namespace

void ReferenceServiceClient::setCredentials(const QString &key, const QString &secret)
{
    // The addresses stay as they are; only loadFrom() and clear() change them.
    clientCredentials().key = key;
    clientCredentials().secret = secret;
}

void ReferenceServiceClient::loadFrom(const QSettings *store)
{
    if (!store) {
        clear();
        return;
    }
    setCredentials(store->value(QLatin1String(KeySetting)).toString().trimmed(),
                   store->value(QLatin1String(SecretSetting)).toString().trimmed());
    // Assigned even when empty, so an address from an earlier load does not outlive its setting.
    clientCredentials().web = addressFrom(store, WebAddressSetting);
    clientCredentials().api = addressFrom(store, ApiAddressSetting);
}

void ReferenceServiceClient::clear()
{
    clientCredentials() = {};
}

QString ReferenceServiceClient::clientKey()
{
    return clientCredentials().key;
}

QString ReferenceServiceClient::clientSecret()
{
    return clientCredentials().secret;
}

bool ReferenceServiceClient::isConfigured()
{
    return !clientCredentials().key.isEmpty() && !clientCredentials().secret.isEmpty();
}

QUrl ReferenceServiceClient::webAddress()
{
    return clientCredentials().web;
}

QUrl ReferenceServiceClient::apiAddress()
{
    return clientCredentials().api;
}

} // namespace OrvanBase
} // namespace Orvan
