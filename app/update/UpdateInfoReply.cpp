/*
 * Turns the body of the service's answer into an UpdateInfoReply, one line at a time, by looking
 * each key up in a table of struct fields.
 */
#include "app/update/UpdateInfoReply.h"

#include <QStringList>

namespace Orvan {
namespace UpdateInfoUI {

UpdateInfoReply UpdateInfoReply::parse(const QByteArray &body)
{
    UpdateInfoReply reply;
    const struct
    {
        const char *key;
        QString UpdateInfoReply::*field;
    } keys[] = {
        {"downloadlink", &UpdateInfoReply::downloadLink},
        {"version", &UpdateInfoReply::version},
        {"initmessage", &UpdateInfoReply::initMessage},
        {"mainmessage", &UpdateInfoReply::mainMessage},
        {"errormessage", &UpdateInfoReply::errorMessage},
        {"error", &UpdateInfoReply::error},
        {"exitmessage", &UpdateInfoReply::exitMessage},
        {"infomessage", &UpdateInfoReply::infoMessage},
        {"warningmessage", &UpdateInfoReply::warningMessage},
        {"criticalmessage", &UpdateInfoReply::criticalMessage},
    };

    // Splitting at line feeds is enough for both line endings, since trimming each line removes a
    // carriage return.
    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line == QLatin1String("noupdate")) {
            reply.noUpdate = true;
            continue;
        }
        for (const auto &entry : keys) {
            const QLatin1String key(entry.key);
            // The equals sign must follow the key directly, so "errormessage=x" does not match
            // "error" and the table's order does not matter. The size test keeps at() in range.
            // Two lines "mainmessage=a" and "mainmessage=b" give "ab".
            if (line.size() > key.size() && line.startsWith(key) && line.at(key.size()) == QLatin1Char('=')) {
                (reply.*entry.field).append(line.mid(key.size() + 1));
                break;
            }
        }
    }
    return reply;
}

} // namespace UpdateInfoUI
} // namespace Orvan
