/*
 * Keeps the words, name and number style of a caption category and moves them to and from XML.
 * Both constructors make the word list exactly StringCount long, and the other methods depend on
 * that when they index it. writeXML puts everything in attributes of one element under the
 * caller's tag, and readXML takes them back by the same names.
 */
#include "document/styles/CaptionSet.h"

#include "core/NumberStyle.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {
// In StringId order, with the id as index, so InList (5) is saved as inlist. Reordering one side
// alone would move words to other ids.
const char *const CaptionSetAttributes[CaptionSet::StringCount] = {
    "intitle", "intextbeginsingular", "intextbeginplural", "intextsingular", "intextplural", "inlist",
};
} // namespace

CaptionSet::CaptionSet()
    : m_strings(StringCount)
{
}

CaptionSet::CaptionSet(const QString &name, const QString &description, const QVector<QString> &strings,
                       int numberStyle)
    : m_name(name)
    , m_description(description)
    , m_strings(strings)
    , m_numberStyle(numberStyle)
{
    // A shorter list is filled up with empty words and a longer one is cut: four strings or eight
    // both become six.
    m_strings.resize(StringCount);
}

CaptionSet::~CaptionSet() = default;

QString CaptionSet::string(int id) const
{
    return id >= 0 && id < StringCount ? m_strings.at(id) : QString();
}

void CaptionSet::setString(int id, const QString &text)
{
    if (id >= 0 && id < StringCount)
        m_strings[id] = text;
}

bool CaptionSet::operator==(const CaptionSet &other) const
{
    return m_name == other.m_name && m_description == other.m_description && m_strings == other.m_strings
        && m_numberStyle == other.m_numberStyle;
}

void CaptionSet::writeXML(QXmlStreamWriter &writer, const QString &elementName) const
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("name"), m_name);
    writer.writeAttribute(QStringLiteral("description"), m_description);
    writer.writeAttribute(QStringLiteral("numberstyle"), Util::numberStyleToKey(m_numberStyle));
    for (int id = 0; id < StringCount; ++id)
        writer.writeAttribute(QLatin1String(CaptionSetAttributes[id]), m_strings.at(id));
    writer.writeEndElement();
}

void CaptionSet::readXML(const QDomElement &element)
{
    m_name = element.attribute(QStringLiteral("name"));
    m_description = element.attribute(QStringLiteral("description"));
    m_numberStyle = Util::numberStyleFromKey(element.attribute(QStringLiteral("numberstyle")));
    for (int id = 0; id < StringCount; ++id) {
        const QString text = element.attribute(QLatin1String(CaptionSetAttributes[id]));
        // An element whose only word is a non-empty intitle changes word 0 and keeps the other
        // five.
        if (!text.isEmpty())
            m_strings[id] = text;
    }
}

} // namespace Document
} // namespace Orvan
