/*
 * Reads and writes a tag's href attribute as a QUrl, using the attributes inherited from XMLTag.
 */
#include "richtext/AnchorTag.h"

namespace Orvan {
namespace UIUtil {

AnchorTag::AnchorTag()
{
    m_tagName = QStringLiteral("a");
}

AnchorTag::AnchorTag(const XMLTag &tag)
    : XMLTag(tag)
{
}

AnchorTag::AnchorTag(const QString &tagText)
{
    fromString(tagText);
}

void AnchorTag::setHref(const QUrl &url)
{
    setAttribute(QStringLiteral("href"), url.toString());
}

QUrl AnchorTag::href() const
{
    const QString href = attribute(QStringLiteral("href"));
    QUrl url(href, QUrl::TolerantMode);
    // The fragment is set from the text after the hash: mid(1) of "#top" and mid(4) of "://#top"
    // both give "top".
    if (href.startsWith(QLatin1Char('#')))
        url.setFragment(href.mid(1), QUrl::TolerantMode);
    else if (href.startsWith(QLatin1String("://#")))
        url.setFragment(href.mid(4), QUrl::TolerantMode);
    return url;
}

} // namespace UIUtil
} // namespace Orvan
