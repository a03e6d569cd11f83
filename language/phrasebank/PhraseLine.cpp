/*
 * Reads an idea's body line by line into phrases, taking style keywords and a marker name from the
 * part before the first colon. The marker database decides which of the other words count as
 * markers.
 */
#include "language/phrasebank/PhraseLine.h"

#include "framework/icons/MarkerDatabaseImpl.h"

#include <QStringList>

namespace Orvan {
namespace PhraseBankMan {

QVector<PhraseLine> PhraseLine::parseBody(const QString &body)
{
    QVector<PhraseLine> phrases;
    const QStringList lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    IconDB::MarkerDatabaseImpl *markers = nullptr;
    for (const QString &line : lines) {
        // Only the very first character makes a note.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        PhraseLine phrase;
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            phrase.text = line.simplified();
            phrases.append(phrase);
            continue;
        }
        // "bold;italic:Dear Sir: hello" gives a bold, italic phrase "Dear Sir: hello", since later
        // colons belong to the text. Keywords are compared exactly: in "bold; italic:x" the second
        // has a leading space and does not set italic.
        const QStringList keywords = line.left(colon).split(QLatin1Char(';'));
        for (const QString &keyword : keywords) {
            if (keyword == QLatin1String("bold")) {
                phrase.bold = true;
            } else if (keyword == QLatin1String("italic")) {
                phrase.italic = true;
            } else if (keyword == QLatin1String("underline")) {
                phrase.underline = true;
            } else if (keyword == QLatin1String("comment")) {
                phrase.comment = true;
            } else if (keyword == QLatin1String("information")) {
                phrase.information = true;
            } else if (!keyword.isEmpty()) {
                // The database is fetched only once a word needs it. Unknown words are dropped,
                // and of several markers the last stays.
                if (!markers)
                    markers = IconDB::MarkerDatabaseImpl::Instance();
                if (markers && markers->contains(keyword))
                    phrase.marker = keyword;
            }
        }
        phrase.text = line.mid(colon + 1).simplified();
        phrases.append(phrase);
    }
    return phrases;
}

} // namespace PhraseBankMan
} // namespace Orvan
