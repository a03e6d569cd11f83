/*
 * Fills a drawable's fields from its XML element, after the base class has read its own part. Two
 * helpers turn text into values: one finds a fill-style key in a fixed table, the other reads
 * dates and remembers the last one per thread. The per-layer lists come first, and only when
 * option2 is set; the attributes common to all layers follow. The single-layer forms, which go to
 * layer 0, are read last and only if no per-layer list was found.
 */
#include "document/model/DrawableNode.h"

#include "core/OneValueLists.h"
#include "document/model/ReadAttribute.h"
#include "richtext/TextForms.h"

#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QFont>
#include <QTime>

namespace Orvan {
namespace Document {

namespace {
// The fill-style keys as files hold them, with their values.
struct FillStyleKey
{
    const char *key;
    int value;
};

const FillStyleKey FillStyleKeys[] = {
    {"nofill", 16}, {"solid", 0}, {"dense1", 1}, {"dense2", 2}, {"dense3", 3},
    {"dense4", 4}, {"dense5", 5}, {"dense6", 6}, {"dense7", 7}, {"hor", 8},
    {"ver", 9}, {"cross", 10}, {"bdiag", 11}, {"fdiag", 12}, {"diagcross", 13},
    {"lineargradient", 14}, {"radialgradient", 15},
};

// Goes through the table for an exact, case-sensitive match: "dense3" gives 3. An unknown key
// gives -1, which no entry uses; 0 could not serve, as it is the value of "solid".
int fillStyleFromKey(const QString &key)
{
    for (const FillStyleKey &entry : FillStyleKeys) {
        if (key == QLatin1String(entry.key))
            return entry.value;
    }
    return -1;
}

// Two digits at pos as a number, or -1.
int twoDigitsAt(const QString &text, int pos)
{
    // Reads pos and pos + 1 without a bounds check, so the caller must have tested the length
    // first. "07" gives 7; "1x" gives -1.
    const ushort high = text.at(pos).unicode();
    const ushort low = text.at(pos + 1).unicode();
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return -1;
    return (high - '0') * 10 + (low - '0');
}

// Every drawable holds dates: the form the writer gives, "yyyy-MM-ddTHH:mm:ss" in local
// time, is read here without the general parser; any other form (a zone, fractions, a day
// or hour out of range) goes to it. A local time costs a look at the system's time zone
// each, so the last one read is kept: ideas made together share their dates.
QDateTime dateFromString(const QString &text)
{
    // Kept per thread, so reading on several threads needs no lock.
    thread_local QString lastText;
    thread_local QDateTime lastDate;
    // The length test also keeps the initial empty lastText from matching an empty text and
    // returning a date never read.
    if (text.size() == 19 && text == lastText)
        return lastDate;
    // Only the length and the separators are tested here; twoDigitsAt checks the digits. The
    // length of 19 makes every position read below valid.
    if (text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char('T') && text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')) {
        const int century = twoDigitsAt(text, 0);
        const int yearInCentury = twoDigitsAt(text, 2);
        const int month = twoDigitsAt(text, 5);
        const int day = twoDigitsAt(text, 8);
        const int hour = twoDigitsAt(text, 11);
        const int minute = twoDigitsAt(text, 14);
        const int second = twoDigitsAt(text, 17);
        const int year = century * 100 + yearInCentury;
        // A -1 for month, day, hour, minute or second fails isValid, but the year's halves need
        // their own test: "20x4" gives 20 * 100 - 1 = 1999, which would pass as a real year.
        if (century >= 0 && yearInCentury >= 0 && year > 0 && QDate::isValid(year, month, day)
            && QTime::isValid(hour, minute, second)) {
            // Date and text are replaced together, and only once the parts are valid, so lastDate
            // always belongs to lastText.
            lastDate = QDateTime(QDate(year, month, day), QTime(hour, minute, second));
            lastText = text;
            return lastDate;
        }
    }
    // What the general parser reads is not kept; the last date of the plain form stays remembered.
    return QDateTime::fromString(text, Qt::ISODate);
}
} // namespace

void DrawableNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                           bool merging)
{
    LayeredNodeChild::readXML(element, ids, option1, option2, merging);
    readDrawableAttributes(element, option2);
}

void DrawableNode::readDrawableAttributes(const QDomNode &element, bool option2)
{
    const QDomElement e = element.toElement();
    const AttributeSource attributes(e);
    QString value;
    // Set by any per-layer list found; it then shuts out all the single-layer attributes at the
    // end.
    bool perLayer = false;
    if (option2) {
        if (attributes.read(NodeAttribute::VisibleOnLayerList, value)) {
            setVisibleList(UIUtil::boolVectorFromString(value));
            perLayer = true;
        }
        if (attributes.read(NodeAttribute::VisibleList, value)) {
            // The file holds "visible" while the node is given "collapsed", hence the inversion: a
            // single true is stored as a collapsed list of one false.
            const QVector<bool> expanded = UIUtil::boolVectorFromString(value);
            // One layer's flag keeps a shared list; inverting makes one of its own.
            if (expanded.size() == 1)
                setCollapsedList(Util::oneBoolList(!expanded.first()));
            else
                setExpandedList(expanded);
            perLayer = true;
        }
        // Both names have been written for the text-view flags; either is read.
        for (const NodeAttribute name : {NodeAttribute::ShowTextList, NodeAttribute::ShowInTextViewList}) {
            // When both names are present, the second one read, ShowInTextViewList, replaces the
            // first.
            if (attributes.read(name, value)) {
                setShowInTextViewList(UIUtil::boolVectorFromString(value));
                perLayer = true;
            }
        }
        if (attributes.read(NodeAttribute::NeighboursList, value)) {
            // The place in the outer vector is the layer number: the first list of identities goes
            // to layer 0, the second to layer 1.
            const QVector<QList<QUuid>> lists = UIUtil::uuidListVectorFromString(value);
            for (int layer = 0; layer < lists.size(); ++layer)
                setNeighbourIds(layer, lists.at(layer));
            perLayer = true;
        }
    }

    // From here on, an attribute that read does not find leaves the field as it was, since its
    // setter is not called.
    if (attributes.read(NodeAttribute::LineColor, value))
        setLineColor_p(UIUtil::colorFromString(value));
    if (attributes.read(NodeAttribute::TextColor, value))
        setTextColor_p(UIUtil::colorFromString(value));
    if (attributes.read(NodeAttribute::FillColor, value))
        setFillColor_p(UIUtil::colorFromString(value));
    if (attributes.read(NodeAttribute::UseAutomaticFillColor, value))
        setAutomaticFillColor_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::UseAutomaticTextColor, value))
        setAutomaticTextColor_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::Font, value)) {
        QFont font;
        font.fromString(value);
        setFont_p(font);
    }
    // Widths are held to 1 to 10: 0 becomes 1 and 25 becomes 10.
    if (attributes.read(NodeAttribute::LineWidth, value))
        setLineWidth_p(qBound(1, UIUtil::intFromString(value), 10));
    // An empty value matches no key and would set -1, so it leaves the style alone.
    if (attributes.read(NodeAttribute::FillStyle, value) && !value.isEmpty())
        setFillStyle_p(fillStyleFromKey(value));
    if (attributes.read(NodeAttribute::IsStyle, value))
        setIsStyle_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::IsLocked, value))
        setIsLocked_p(UIUtil::boolFromString(value));
    // When two of the three dates have the same text, the second comes straight from the one
    // dateFromString remembers.
    if (attributes.read(NodeAttribute::DateAdded, value))
        setDateAdded_p(dateFromString(value));
    if (attributes.read(NodeAttribute::DateModified, value))
        setDateModified_p(dateFromString(value));
    if (attributes.read(NodeAttribute::DateVisited, value))
        setDateVisited_p(dateFromString(value));
    // One list is enough to stop here, even if the others were absent: the layer 0 setters below
    // would otherwise write over what the lists gave.
    if (perLayer)
        return;
    if (attributes.read(NodeAttribute::VisibleOnLayer, value))
        setVisible_p(0, UIUtil::boolFromString(value));
    // Inverted as in the list form: a visible flag of true means not collapsed.
    if (attributes.read(NodeAttribute::Visible, value))
        setCollapsed_p(0, !UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::ShowText, value))
        setShowInTextView_p(0, UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::Neighbours, value))
        setNeighbourIds(0, UIUtil::uuidListFromString(value));
}

} // namespace Document
} // namespace Orvan
