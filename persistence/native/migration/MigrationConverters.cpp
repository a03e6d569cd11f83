/*
 * Translates values from older documents into forms the current model understands. One group takes
 * an old enumeration number, replaces it by a fallback when it is out of range, and asks the
 * current enumeration for the key text. The other group has a packed text parsed into a map by
 * name and then rekeys that map by idea kind through one of two shared templates.
 */
#include "persistence/native/migration/MigrationConverters.h"

#include "core/Enums.h"
#include "core/ImageAlignment.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace Persistence {

namespace {

// For maps whose values are still text: each value goes through the given converter. The second
// template takes maps whose values already have their final type.
template <typename Value, typename Convert>
QMap<int, Value> migrationKindMap(const QMap<QString, QString> &entries, Convert convert)
{
    QMap<int, Value> result;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const int kind = Document::IdeaNodeTypes::typeFromKeyString(it.key());
        // Unknown kind names are skipped. Should two names give the same kind, the one later in
        // key order replaces the earlier.
        if (kind != -1)
            result.insert(kind, convert(it.value()));
    }
    return result;
}

template <typename Value>
QMap<int, Value> migrationKindMap(const QMap<QString, Value> &entries)
{
    QMap<int, Value> result;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const int kind = Document::IdeaNodeTypes::typeFromKeyString(it.key());
        if (kind != -1)
            result.insert(kind, it.value());
    }
    return result;
}

} // namespace

QString legacyArrowStyleKey(int value)
{
    // Numbers outside 0 to 3 fall back to 0, as they do for directions.
    return Global::Enums::arrowStyleToKey(value >= 0 && value <= 3 ? value : 0);
}

QString legacyDirectionKey(int value)
{
    return Global::Enums::directionToKey(value >= 0 && value <= 3 ? value : 0);
}

QString legacyFillStyleKey(int value)
{
    // The old numbers are one higher than the current ones: 1 becomes 0 and 14 becomes 13, while 0
    // and 15 both give no fill.
    const int style = value >= 1 && value <= 14 ? value - 1 : UIUtil::FillStyleEnum::NoFill;
    return UIUtil::fillStyleName(style);
}

QString legacyImageAlignmentKey(int value)
{
    // 0 to 3 pass through unchanged; anything else is treated as stretched.
    return Util::imageAlignmentToKey(value >= 0 && value <= 3 ? value : Util::ImageAlignmentStretched);
}

QString legacyLineStyleKey(int value)
{
    return Global::Enums::lineStyleToKey(value >= 0 && value <= 2 ? value : Global::Enums::LineStylePolygon);
}

QString legacyOrientationKey(int value)
{
    // Only -1 means counterclockwise, so 0 from a missing attribute gives clockwise.
    return Global::Enums::orientationToKey(value == -1 ? Global::Enums::OrientationCounterClockwise
                                                       : Global::Enums::OrientationClockwise);
}

QString legacySubtreeLayoutKey(int value)
{
    return Global::Enums::subtreeLayoutToKey(value == 1 ? Global::Enums::SubtreeLayoutSimpleListAlternating
                                                        : Global::Enums::SubtreeLayoutStar);
}

QString legacyTitleLocationKey(int value)
{
    // 0 to 5 pass through unchanged; other numbers put the title on top.
    return Global::Enums::titleLocationToKey(value >= 0 && value <= 5 ? value : Global::Enums::TitleLocationOnTop);
}

int digitsToInt(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    // -1 keeps a text without digits apart from one that says 0.
    if (digits.isEmpty())
        return -1;
    // Too many digits for an int make toInt fail and give 0, not a cut-off number.
    return digits.toInt();
}

QMap<int, bool> ideaTypeBoolMap(const QString &text)
{
    return migrationKindMap<bool>(UIUtil::stringMapFromString(text), &UIUtil::boolFromString);
}

QMap<int, QColor> ideaTypeColorMap(const QString &text)
{
    return migrationKindMap(UIUtil::colorMapFromString(text));
}

QMap<int, int> ideaTypeFillStyleMap(const QString &text)
{
    // The values are names of fill styles here, not the old numbers that legacyFillStyleKey takes.
    return migrationKindMap<int>(UIUtil::stringMapFromString(text), &UIUtil::fillStyleFromName);
}

QMap<int, QFont> ideaTypeFontMap(const QString &text)
{
    return migrationKindMap(UIUtil::fontMapFromString(text));
}

QMap<int, QString> ideaTypeStringMap(const QString &text)
{
    return migrationKindMap(UIUtil::stringMapFromString(text));
}

QMap<int, int> ideaTypeTitleLocationMap(const QString &text)
{
    return migrationKindMap<int>(UIUtil::stringMapFromString(text), &Global::Enums::titleLocationFromKey);
}

QMap<int, QUuid> ideaTypeUuidMap(const QString &text)
{
    return migrationKindMap(UIUtil::uuidMapFromString(text));
}

} // namespace Persistence
} // namespace Orvan
