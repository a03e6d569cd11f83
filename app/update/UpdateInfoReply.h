#pragma once

#include <QByteArray>
#include <QString>

namespace Orvan {
namespace UpdateInfoUI {

// What the update service answered: plain-text lines "key=value" (a key may repeat; its
// values are joined in order) and the bare line "noupdate". Keys are matched case-sensitively
// at the start of the trimmed line; unknown lines are ignored.
struct UpdateInfoReply
{
    QString downloadLink;
    QString version;
    // HTML pieces of the page.
    QString initMessage;
    QString mainMessage;
    QString errorMessage;
    QString error;
    QString exitMessage;
    // Plain texts for message boxes.
    QString infoMessage;
    QString warningMessage;
    QString criticalMessage;
    bool noUpdate = false;

    static UpdateInfoReply parse(const QByteArray &body);

    // The server reported a failure of its own.
    bool reportsError() const { return !errorMessage.isEmpty() || !error.isEmpty(); }
};

} // namespace UpdateInfoUI
} // namespace Orvan
