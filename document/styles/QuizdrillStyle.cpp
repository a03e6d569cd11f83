/*
 * Saves and loads the total time of a quiz as one attribute beside those of StyleBase, and signals
 * when loading changes it.
 */
#include "document/styles/QuizdrillStyle.h"

#include "richtext/TextForms.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

QuizdrillStyle::QuizdrillStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
{
}

QuizdrillStyle::~QuizdrillStyle() = default;

QString QuizdrillStyle::elementName() const
{
    return QStringLiteral("QuizdrillStyle");
}

Util::VersionId QuizdrillStyle::version() const
{
    return Util::VersionId(1, 0, 0);
}

void QuizdrillStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    StyleBase::writeAttributes(writer);
    writer.writeAttribute(QStringLiteral("totaltime"), UIUtil::intToString(m_totalTime));
}

bool QuizdrillStyle::readAttributes(const QDomNode &node)
{
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    // An element with another tag leaves the time alone, and reading still goes on to its
    // children.
    if (element.tagName() == elementName()) {
        StyleBase::readAttributes(node);
        // QString::toInt() gives 0 for missing or non-numeric text, so loading an element without
        // totaltime over a time of 90 sets it to 0.
        if (assign(m_totalTime, element.attribute(QStringLiteral("totaltime")).toInt()))
            emit quizdrillTotalTimeChanged(m_totalTime);
    }
    return readChildAttributes(node);
}

} // namespace Document
} // namespace Orvan
