#pragma once

#include <QString>
#include <QUrl>

class QSettings;

namespace Orvan {
namespace OrvanBase {

// The reference service's client credentials: the OAuth consumer key and secret that the
// reference library browser presents. Program entry sets them once for the running product
// family. No credentials are built in: an installation supplies them in its global settings,
// and without them the service counts as not configured. The service's web and API
// addresses may be set there too (a self-hosted service); unset, the service's own hold.
class ReferenceServiceClient
{
public:
    static constexpr const char KeySetting[] = "ReferenceServiceClientKey";
    static constexpr const char SecretSetting[] = "ReferenceServiceClientSecret";
    static constexpr const char WebAddressSetting[] = "ReferenceServiceWebAddress";
    static constexpr const char ApiAddressSetting[] = "ReferenceServiceApiAddress";

    static void setCredentials(const QString &key, const QString &secret);
    // The credentials and addresses from the store; cleared when the store is null.
    static void loadFrom(const QSettings *store);
    static void clear();

    static QString clientKey();
    static QString clientSecret();
    // True when both texts are set.
    static bool isConfigured();
    // The addresses the store set: empty when unset or not an http(s) address with a host.
    static QUrl webAddress();
    static QUrl apiAddress();

private:
    ReferenceServiceClient() = delete;
};

} // namespace OrvanBase
} // namespace Orvan
