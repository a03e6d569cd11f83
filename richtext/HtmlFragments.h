#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVector>

#include "richtext/ImgTag.h"
#include "richtext/UuidAnchorTag.h"
#include "richtext/XMLTag.h"

class QTreeWidget;

// Builders of small HTML and CSS pieces, cleaners of editor HTML and scanners of
// HTML text. They work on the text form: tag searches are case-sensitive, and a
// found tag runs from its "<" to the next ">" and is read with the tag model.
namespace Orvan {
namespace UIUtil {

// An image pasted as an inline "data:" URL; a null image when there was none.
struct ClipboardImage
{
    QImage image;
    QString title;
};

// The address of a single pasted image; an empty URL when there was none.
struct ClipboardImageLink
{
    QUrl url;
    QString title;
};

// --- builders

// One element with an inline style; the content is inserted unchanged (the caller escapes it).
// alignment holds Qt alignment flags; a borderSwitch other than 1 adds a solid border.
QString styledHtmlElement(const QString &content, const QFont &font, const QColor &textColour,
                          const QString &tagName, const QColor &backgroundColour,
                          Qt::Alignment alignment, int borderSwitch);
QString cssFontDeclaration(const QFont &font);
QString cssColorDeclaration(const QColor &colour);

// --- cleaners and rewriters

QString removeEmptyMarkup(const QString &html);
// Removes the document frame (html, body, doctype) and paragraph styles; the head stays.
QString stripHtmlFrame(const QString &html);
QString removeTagAttributes(const QString &html, const QString &tagName, const QStringList &attributeNames);
QString removeElements(const QString &html, const QString &tagName);
QString removeOpeningTags(const QString &html, const QString &tagName);
// newText is plain text; it is escaped before it goes into the anchor.
QString replaceAnchorText(const QString &html, const QUuid &uuid, const QString &newText);
QString retargetUuidAnchors(const QString &html, const QUuid &oldUuid, const QUuid &newUuid);
QUrl retargetUrlFragment(const QUrl &url, const QUuid &oldUuid, const QUuid &newUuid);

// --- scanners and readers

QList<ImgTag> findImgTags(const QString &html);
QStringList findImgTagTexts(const QString &html);
QList<XMLTag> findMetaTags(const QString &html);
QList<UuidAnchorTag> findAnchorTags(const QString &html);
QString htmlTitle(const QString &html);
bool isSingleImageHtml(const QString &html);
ClipboardImage imageFromClipboardHtml(const QString &html);
ClipboardImageLink imageUrlFromClipboardHtml(const QString &html);

QString styleValue(const QString &style, const QString &name);
QColor colorFromStyle(const QString &style);
QFont fontFromStyle(const QString &style, const QFont &base);
QFont firstSpanFont(const QString &html);
QColor firstSpanColor(const QString &html);

// One section per heading, for the HTML importer. Always true.
bool splitHtmlAtHeadings(const QString &html, QStringList &titles, QList<QFont> &fonts,
                         QVector<QColor> &colours, QStringList &bodies, QVector<int> &levels);

QString digitsOnly(const QString &text);
QDate dateFromString(const QString &text);
QDateTime dateTimeFromString(const QString &text);
QByteArray bytesFromBase64Text(const QString &text);
void expandAllTreeItems(QTreeWidget *tree);

} // namespace UIUtil
} // namespace Orvan
