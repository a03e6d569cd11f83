#pragma once

#include <QCoreApplication>
#include <QString>

namespace Orvan {
namespace Util {

// What a network reply's error code (QNetworkReply::NetworkError) means, for the user.
class NetworkErrorStrings
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::Util::NetworkErrorStrings)
public:
    // "Unknown error" for a code without a text of its own.
    static QString text(int code);
};

// True when some network interface other than the loop-back one is up and has an address.
bool isNetworkAvailable();

} // namespace Util
} // namespace Orvan
