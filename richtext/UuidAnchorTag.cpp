/*
 * Keeps the UUID only as text in the href attribute, written as "#" plus its braced form and
 * parsed again on each call.
 */
#include "richtext/UuidAnchorTag.h"

namespace Orvan {
namespace UIUtil {

UuidAnchorTag::UuidAnchorTag() = default;

UuidAnchorTag::UuidAnchorTag(const XMLTag &tag)
    : AnchorTag(tag)
{
}

void UuidAnchorTag::setUuid(const QUuid &uuid)
{
    setAttribute(QStringLiteral("href"), QLatin1Char('#') + uuid.toString());
}

QUuid UuidAnchorTag::uuid() const
{
    const QString href = attribute(QStringLiteral("href"));
    if (href.startsWith(QLatin1Char('#'))) {
        const QUuid uuid(href.mid(1));
        if (!uuid.isNull())
            return uuid;
    }
    // The prefix has four characters, hence mid(4); unparsable text gives the null UUID.
    if (href.startsWith(QLatin1String("://#")))
        return QUuid(href.mid(4));
    return QUuid();
}

} // namespace UIUtil
} // namespace Orvan
