/*
 * Turns a network error number into a translated sentence by scanning a fixed table, and
 * separately checks whether the machine has a network interface that looks usable. The table holds
 * English texts marked for the translation tools; the translation itself happens at lookup, so a
 * change of language shows on the next call. The two functions share no state and can be called in
 * any order.
 */
#include "core/NetworkErrorStrings.h"

#include <QNetworkInterface>

namespace Orvan {
namespace Util {

namespace {

// One row of the table. The text stays a plain literal, so the table can be set up before any
// translator is installed.
struct NetworkErrorText
{
    // Compared as a plain int, so a caller can pass a QNetworkReply::NetworkError value without a
    // cast.
    int code;
    // The English text is also what its translation is looked up by, so rewording it here loses
    // the existing translations until they are updated too.
    const char *text;
};

// Rows are found by code, not by position, so gaps are fine and the order is free. The codes fall
// into groups: below 100 for the connection, from 101 for the proxy, from 201 for the remote
// content, from 301 for the protocol and from 401 for the server. Codes 99, 199, 299 and 499 are
// the catch-alls of their groups. The context in each row has to equal the one in
// Q_DECLARE_TR_FUNCTIONS, or tr() will not find the translation.
const NetworkErrorText networkErrorTexts[] = {
    {0, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings", "No error condition.")},
    {1, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The remote server refused the connection (the server is not accepting requests)")},
    {2, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The remote server closed the connection prematurely, before the entire reply was "
                          "received and processed")},
    {3, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings", "The remote host name was not found (invalid hostname)")},
    {4, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings", "The connection to the remote server timed out")},
    {5, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The operation was canceled via calls to abort() or close() before it was finished.")},
    {6, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The SSL/TLS handshake failed and the encrypted channel could not be established. The "
                          "sslErrors() signal should have been emitted.")},
    {7, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The connection was broken due to disconnection from the network, however the system "
                          "has initiated roaming to another access point. The request should be resubmitted and "
                          "will be processed as soon as the connection is re-established.")},
    {8, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The connection was broken due to disconnection from the network or failure to start "
                          "the network.")},
    {9, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                          "The background request is not currently allowed due to platform policy.")},
    {10, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                           "While following redirects, the maximum limit was reached.")},
    {11, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                           "While following redirects, a redirect from an encrypted protocol (https) to an "
                           "unencrypted one (http) or to another protocol was refused.")},
    {99, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings", "An unknown network-related error was detected")},
    {101, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The connection to the proxy server was refused (the proxy server is not accepting "
                            "requests)")},
    {102, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The proxy server closed the connection prematurely, before the entire reply was "
                            "received and processed")},
    {103, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The proxy host name was not found (invalid proxy hostname)")},
    {104, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The connection to the proxy timed out or the proxy did not reply in time to the "
                            "request sent")},
    {105, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The proxy requires authentication in order to honour the request but did not accept "
                            "any credentials offered (if any)")},
    {199, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings", "An unknown proxy-related error was detected")},
    {201, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The access to the remote content was denied (similar to HTTP error 401)")},
    {202, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The operation requested on the remote content is not permitted")},
    {203, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The remote content was not found at the server (similar to HTTP error 404)")},
    {204, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The remote server requires authentication to serve the content but the credentials "
                            "provided were not accepted (if any)")},
    {205, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The request needed to be sent again, but this failed for example because the upload "
                            "data could not be read a second time.")},
    {206, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The request could not be completed due to a conflict with the current state of the "
                            "resource.")},
    {207, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The requested resource is no longer available at the server.")},
    {299, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "An unknown error related to the remote content was detected")},
    {301, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The Network Access API cannot honor the request because the protocol is not known")},
    {302, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The requested operation is invalid for this protocol")},
    {399, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "A breakdown in protocol was detected (parsing error, invalid or unexpected responses, "
                            "etc.)")},
    {401, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The server encountered an unexpected condition which prevented it from fulfilling "
                            "the request.")},
    {402, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The server does not support the functionality required to fulfill the request.")},
    {403, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "The server is unable to handle the request at this time.")},
    {499, QT_TRANSLATE_NOOP("Orvan::Util::NetworkErrorStrings",
                            "An unknown error related to the server response was detected")},
};

} // namespace

// Walks the rows until the code matches: 203 ends at the text about content not found, while -1
// runs through the whole table and gets the general text.
QString NetworkErrorStrings::text(int code)
{
    for (const NetworkErrorText &row : networkErrorTexts) {
        if (row.code == code)
            return tr(row.text);
    }
    // Reached for codes in the gaps, such as 12 or 100. Code 99 does not come here, since it has a
    // row with a longer text of its own.
    return tr("Unknown error");
}

// Looks at the local interfaces and sends nothing. True means that the machine may have a network,
// not that a given host can be reached: a virtual adapter or a link-local address is enough.
bool isNetworkAvailable()
{
    // Asked for anew on each call, so the answer follows adapters that come and go. The list is
    // const so that the loop does not detach it.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &candidate : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = candidate.flags();
        // One interface has to meet all three conditions. The loop-back interface is normally up
        // with an address even on a machine that is offline, so it must not count. An adapter that
        // is up but still waits for an address is passed over as well.
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !candidate.addressEntries().isEmpty())
            return true;
    }
    // Also the answer when the list of interfaces comes back empty.
    return false;
}

} // namespace Util
} // namespace Orvan
