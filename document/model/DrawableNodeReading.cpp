#include "document/model/DrawableNode.h"

#include "document/model/ReadAttribute.h"
#include "richtext/TextForms.h"

#include <QDomElement>
#include <QFont>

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

int fillStyleFromKey(const QString &key)
{
    for (const FillStyleKey &entry : FillStyleKeys) {
        if (key == QLatin1String(entry.key))
            return entry.value;
    }
    return -1;
}

QDateTime dateFromString(const QString &text)
{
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
    QString value;
    bool perLayer = false;
    if (option2) {
        if (readAttribute(e, QStringLiteral("visibleonlayerv"), value)) {
            setVisibleList(UIUtil::boolVectorFromString(value));
            perLayer = true;
        }
        if (readAttribute(e, QStringLiteral("visiblev"), value)) {
            setExpandedList(UIUtil::boolVectorFromString(value));
            perLayer = true;
        }
        // Both names have been written for the text-view flags; either is read.
        for (const QString &name : {QStringLiteral("showtextv"), QStringLiteral("showintextviewv")}) {
            if (readAttribute(e, name, value)) {
                setShowInTextViewList(UIUtil::boolVectorFromString(value));
                perLayer = true;
            }
        }
        if (readAttribute(e, QStringLiteral("neighboursv"), value)) {
            const QVector<QList<QUuid>> lists = UIUtil::uuidListVectorFromString(value);
            for (int layer = 0; layer < lists.size(); ++layer)
                setNeighbourIds(layer, lists.at(layer));
            perLayer = true;
        }
    }

    if (readAttribute(e, QStringLiteral("linecolor"), value))
        setLineColor_p(UIUtil::colorFromString(value));
    if (readAttribute(e, QStringLiteral("textcolor"), value))
        setTextColor_p(UIUtil::colorFromString(value));
    if (readAttribute(e, QStringLiteral("fillcolor"), value))
        setFillColor_p(UIUtil::colorFromString(value));
    if (readAttribute(e, QStringLiteral("useautomaticfillcolor"), value))
        setAutomaticFillColor_p(UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("useautomatictextcolor"), value))
        setAutomaticTextColor_p(UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("font"), value)) {
        QFont font;
        font.fromString(value);
        setFont_p(font);
    }
    if (readAttribute(e, QStringLiteral("linewidth"), value))
        setLineWidth_p(qBound(1, UIUtil::intFromString(value), 10));
    if (readAttribute(e, QStringLiteral("fillstyle"), value) && !value.isEmpty())
        setFillStyle_p(fillStyleFromKey(value));
    if (readAttribute(e, QStringLiteral("isstyle"), value))
        setIsStyle_p(UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("islocked"), value))
        setIsLocked_p(UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("dateadded"), value))
        setDateAdded_p(dateFromString(value));
    if (readAttribute(e, QStringLiteral("datemodified"), value))
        setDateModified_p(dateFromString(value));
    if (readAttribute(e, QStringLiteral("datevisited"), value))
        setDateVisited_p(dateFromString(value));
    if (perLayer)
        return;
    if (readAttribute(e, QStringLiteral("visibleonlayer"), value))
        setVisible_p(0, UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("visible"), value))
        setCollapsed_p(0, !UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("showtext"), value))
        setShowInTextView_p(0, UIUtil::boolFromString(value));
    if (readAttribute(e, QStringLiteral("neighbours"), value))
        setNeighbourIds(0, UIUtil::uuidListFromString(value));
}

} // namespace Document
} // namespace Orvan
