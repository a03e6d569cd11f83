// Filling a web-page reference from a page's address and HTML.
#include "references/model/BibRefStruct.h"

#include "references/model/BibFieldIds.h"

#include "core/HtmlScanner.h"
#include "richtext/HtmlFragments.h"

#include <QObject>

namespace Orvan {
namespace BibRefLib {

namespace {

const int kUrlTitleLength = 20;

QString titleFromUrl(const QUrl &url)
{
    QString text = url.toString();
    if (text.size() > kUrlTitleLength) {
        text.remove(QLatin1String("http://"));
        text.remove(QLatin1String("https://"));
        text = text.left(kUrlTitleLength) + QLatin1String("...");
    }
    return QStringLiteral("Reference to %1").arg(text);
}

// "Smith, Jones and Brown" becomes three persons.
QString authorsFromMeta(const QString &content)
{
    QString authors = content;
    authors.replace(QLatin1Char(','), QLatin1Char(';'));
    authors.replace(QObject::tr(" and "), QStringLiteral(";"), Qt::CaseInsensitive);
    return authors;
}

} // namespace

void BibRefStruct::fromWebPageMetaTags(const QUrl &url, const QString &html)
{
    setRefType(BibFieldIds::WebPage);

    // The title element is raw markup: entities and line breaks would otherwise
    // show in every list that names the reference.
    const QString pageTitle = Util::htmlToPlainText(UIUtil::htmlTitle(html)).simplified();
    setFieldFromText(BibFieldIds::Title, pageTitle.isEmpty() ? titleFromUrl(url) : pageTitle, true);
    setFieldUrl(BibFieldIds::Url, url, true);
    const QDate today = QDate::currentDate();
    setFieldDate(BibFieldIds::AccessDate, today, true);
    setFieldFromText(BibFieldIds::Year, QString::number(today.year()), true);

    // Without overwriting: the first tag of a kind wins, and what was set above stays.
    const QList<UIUtil::XMLTag> metaTags = UIUtil::findMetaTags(html);
    for (const UIUtil::XMLTag &tag : metaTags) {
        const QString name = tag.attribute(QStringLiteral("name"));
        const QString content = tag.attribute(QStringLiteral("content"));
        if (name == QLatin1String("author") || name == QLatin1String("og:author")) {
            setFieldFromText(BibFieldIds::Author, authorsFromMeta(content), false);
        } else if (name == QLatin1String("title") || name == QLatin1String("og:title")) {
            setFieldFromText(BibFieldIds::Title, content, false);
        } else if (name == QLatin1String("date")) {
            const QDateTime dateTime = UIUtil::dateTimeFromString(content);
            const QDate date = dateTime.isValid() ? dateTime.date() : UIUtil::dateFromString(content);
            if (date.isValid()) {
                setFieldFromText(BibFieldIds::Year, QString::number(date.year()), false);
                setFieldFromText(BibFieldIds::Month, QString::number(date.month()), false);
            }
        } else if (name == QLatin1String("description") || name == QLatin1String("og:description")) {
            setFieldFromText(BibFieldIds::Note, content, false);
        } else if (name == QLatin1String("publisher") || name == QLatin1String("article:publisher")) {
            setFieldFromText(BibFieldIds::Publisher, content, false);
        }
    }
}

} // namespace BibRefLib
} // namespace Orvan
