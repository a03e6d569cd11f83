#pragma once

#include <QString>

class QSettings;

namespace Orvan {
namespace OrvanBase {

// The reference service's client credentials: the OAuth consumer key and secret that the
// reference library browser presents. Program entry sets them once for the running product
// family. No credentials are built in: an installation supplies them in its global settings,
// and without them the service counts as not configured.
class ReferenceServiceClient
{
public:
    static constexpr const char KeySetting[] = "ReferenceServiceClientKey";
    static constexpr const char SecretSetting[] = "ReferenceServiceClientSecret";

    static void setCredentials(const QString &key, const QString &secret);
    // Both from the store; cleared when the store is null.
    static void loadFrom(const QSettings *store);
    static void clear();

    static QString clientKey();
    static QString clientSecret();
    // True when both texts are set.
    static bool isConfigured();

private:
    ReferenceServiceClient() = delete;
};

} // namespace OrvanBase
} // namespace Orvan
