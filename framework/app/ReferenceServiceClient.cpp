#include "framework/app/ReferenceServiceClient.h"

#include <QSettings>

namespace Orvan {
namespace OrvanBase {

namespace {

struct ClientCredentials
{
    QString key;
    QString secret;
};

ClientCredentials &clientCredentials()
{
    static ClientCredentials credentials;
    return credentials;
}

} // namespace

void ReferenceServiceClient::setCredentials(const QString &key, const QString &secret)
{
    clientCredentials() = {key, secret};
}

void ReferenceServiceClient::loadFrom(const QSettings *store)
{
    if (!store) {
        clear();
        return;
    }
    setCredentials(store->value(QLatin1String(KeySetting)).toString().trimmed(),
                   store->value(QLatin1String(SecretSetting)).toString().trimmed());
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

} // namespace OrvanBase
} // namespace Orvan
