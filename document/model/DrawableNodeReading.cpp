#include "document/model/DrawableNode.h"

#include "richtext/TextForms.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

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
    const QDomNamedNodeMap attributes = element.attributes();
    bool perLayer = false;
    if (option2) {
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            const QString name = attribute.name();
            const QString value = attribute.value();
            if (name == QLatin1String("visibleonlayerv")) {
                setVisibleList(UIUtil::boolVectorFromString(value));
            } else if (name == QLatin1String("visiblev")) {
                setExpandedList(UIUtil::boolVectorFromString(value));
            } else if (name == QLatin1String("showtextv") || name == QLatin1String("showintextviewv")) {
                // Both names have been written for the text-view flags; either is read.
                setShowInTextViewList(UIUtil::boolVectorFromString(value));
            } else if (name == QLatin1String("neighboursv")) {
                const QVector<QList<QUuid>> lists = UIUtil::uuidListVectorFromString(value);
                for (int layer = 0; layer < lists.size(); ++layer)
                    setNeighbourIds(layer, lists.at(layer));
            } else {
                continue;
            }
            perLayer = true;
        }
    }

    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        if (name == QLatin1String("linecolor")) {
            setLineColor_p(UIUtil::colorFromString(value));
        } else if (name == QLatin1String("textcolor")) {
            setTextColor_p(UIUtil::colorFromString(value));
        } else if (name == QLatin1String("fillcolor")) {
            setFillColor_p(UIUtil::colorFromString(value));
        } else if (name == QLatin1String("useautomaticfillcolor")) {
            setAutomaticFillColor_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("useautomatictextcolor")) {
            setAutomaticTextColor_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("font")) {
            QFont font;
            font.fromString(value);
            setFont_p(font);
        } else if (name == QLatin1String("linewidth")) {
            setLineWidth_p(qBound(1, UIUtil::intFromString(value), 10));
        } else if (name == QLatin1String("fillstyle")) {
            if (!value.isEmpty())
                setFillStyle_p(fillStyleFromKey(value));
        } else if (name == QLatin1String("isstyle")) {
            setIsStyle_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("islocked")) {
            setIsLocked_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("dateadded")) {
            setDateAdded_p(dateFromString(value));
        } else if (name == QLatin1String("datemodified")) {
            setDateModified_p(dateFromString(value));
        } else if (name == QLatin1String("datevisited")) {
            setDateVisited_p(dateFromString(value));
        } else if (!perLayer) {
            if (name == QLatin1String("visibleonlayer"))
                setVisible_p(0, UIUtil::boolFromString(value));
            else if (name == QLatin1String("visible"))
                setCollapsed_p(0, !UIUtil::boolFromString(value));
            else if (name == QLatin1String("showtext"))
                setShowInTextView_p(0, UIUtil::boolFromString(value));
            else if (name == QLatin1String("neighbours"))
                setNeighbourIds(0, UIUtil::uuidListFromString(value));
        }
    }
}

} // namespace Document
} // namespace Orvan
