#pragma once

#include <QString>
#include <QVector>

namespace Orvan {
namespace PhraseBankMan {

// One phrase of an idea's body: its text and how it shows.
struct PhraseLine
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool comment = false;
    bool information = false;
    QString marker;
    QString text;

    // The phrases of a body: one per non-empty line that is not a "#" note. A line with a
    // colon carries ";"-separated keywords before its first colon.
    static QVector<PhraseLine> parseBody(const QString &body);
};

} // namespace PhraseBankMan
} // namespace Orvan
