#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>
#include <QUuid>

// Readers of values that older native documents stored in forms the current document model no
// longer uses: numbers of older enumerations, and per-idea-kind settings packed into one text.
// The key texts they give are those of the current enumerations.
namespace Orvan {
namespace Persistence {

QString legacyArrowStyleKey(int value);
QString legacyDirectionKey(int value);
// 1 to 14 were solid to diagonal cross; 0 and anything else meant no fill.
QString legacyFillStyleKey(int value);
QString legacyImageAlignmentKey(int value);
// The old line style 3 has no counterpart and becomes a polygon.
QString legacyLineStyleKey(int value);
QString legacyOrientationKey(int value);
QString legacySubtreeLayoutKey(int value);
QString legacyTitleLocationKey(int value);

// All decimal digits of the text read as one number ("a1b2" gives 12); -1 without digits.
int digitsToInt(const QString &text);

// Per-idea-kind maps from "key:value;key:value" texts, keyed by idea kind. Entries whose key is
// no idea kind are left out; a text without ";" gives an empty map.
QMap<int, bool> ideaTypeBoolMap(const QString &text);
QMap<int, QColor> ideaTypeColorMap(const QString &text);
QMap<int, int> ideaTypeFillStyleMap(const QString &text);
QMap<int, QFont> ideaTypeFontMap(const QString &text);
QMap<int, QString> ideaTypeStringMap(const QString &text);
// -1 for a value that is no title-location key.
QMap<int, int> ideaTypeTitleLocationMap(const QString &text);
QMap<int, QUuid> ideaTypeUuidMap(const QString &text);

} // namespace Persistence
} // namespace Orvan
