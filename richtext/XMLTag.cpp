#include "richtext/XMLTag.h"

#include "core/HtmlScanner.h"

namespace Orvan {
namespace UIUtil {

namespace {

// Quoted names can hold blanks and quotes; written bare they would turn into
// further attributes, so such names are not written at all.
bool isWritableAttributeName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('"') || c == QLatin1Char('\'')
            || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('=')
            || c == QLatin1Char('&'))
            return false;
    }
    return true;
}

} // namespace

XMLTag::XMLTag(const QString &tagText)
{
    fromString(tagText);
}

QString XMLTag::format(const QString &tagName, const QMap<QString, QString> &attributes,
                       const QString &text, bool open)
{
    QString html = QLatin1Char('<') + tagName + QLatin1Char(' ');
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (!isWritableAttributeName(it.key()))
            continue;
        // Values come from user text and pasted or imported pages: escaped so they
        // cannot break out of the attribute. The scanner decodes them again.
        html += it.key() + QLatin1String("=\"") + it.value().toHtmlEscaped() + QLatin1String("\" ");
    }
    if (!text.isEmpty())
        html += QLatin1Char('>') + text.toHtmlEscaped() + QLatin1String("</") + tagName + QLatin1Char('>');
    else if (open)
        html += QLatin1Char('>');
    else
        html += QLatin1String("/>");
    return html;
}

QString XMLTag::toString() const
{
    return format(m_tagName, m_attributes, m_text, m_open);
}

bool XMLTag::fromString(const QString &tagText)
{
    m_attributes.clear();
    int pos = 0;
    bool selfClosing = false;
    m_tagName = Util::parseHtmlTag(tagText.constData(), tagText.size(), pos, m_attributes, selfClosing);

    const int tagEnd = tagText.indexOf(QLatin1Char('>'), qMax(0, pos - 1));
    if (tagEnd < 0)
        return false;
    const int closing = tagText.indexOf(QLatin1String("</") + m_tagName, tagEnd);
    if (closing < 0) {
        m_open = true;
        return true;
    }
    m_text = Util::htmlToPlainText(tagText.mid(tagEnd + 1, closing - tagEnd - 1));
    return true;
}

bool XMLTag::hasNoAttributes() const
{
    return m_attributes.isEmpty();
}

QString XMLTag::attribute(const QString &name) const
{
    return m_attributes.value(name);
}

void XMLTag::setAttribute(const QString &name, const QString &value)
{
    m_attributes.insert(name, value);
}

int XMLTag::removeAttribute(const QString &name)
{
    return m_attributes.remove(name);
}

bool XMLTag::operator==(const XMLTag &other) const
{
    return m_text == other.m_text && m_tagName == other.m_tagName && m_attributes == other.m_attributes;
}

} // namespace UIUtil
} // namespace Orvan
