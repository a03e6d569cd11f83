#pragma once

#include <QChar>
#include <QString>
#include <QStringRef>

namespace Orvan {
namespace UIUtil {

// A number piece read as QStringRef::toDouble / toInt read it, with the writer's plain forms
// ("-12", "120.5": at most 15 digits, no exponent) converted directly: the general
// conversions go through the locale machinery, for every number of every node opened.
double textFormDouble(const QStringRef &piece);
int textFormInt(const QStringRef &piece);

// Calls visit(piece) for every piece of text between separators, empty ones included, as
// QString::split would give them but without a string per piece: these forms are read for
// every node of a document that is opened.
template <typename Visit>
void eachTextFormPiece(const QStringRef &text, QChar separator, Visit visit)
{
    int start = 0;
    for (;;) {
        const int end = text.indexOf(separator, start);
        if (end < 0) {
            visit(text.mid(start));
            return;
        }
        visit(text.mid(start, end - start));
        start = end + 1;
    }
}

template <typename Visit>
void eachTextFormPiece(const QString &text, QChar separator, Visit visit)
{
    eachTextFormPiece(QStringRef(&text), separator, visit);
}

} // namespace UIUtil
} // namespace Orvan
