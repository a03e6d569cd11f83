#include "persistence/import/PubMedXmlReader.h"

#include "references/model/BibFieldIds.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
namespace Ids = BibRefLib::BibFieldIds;

namespace {

constexpr BibRefLib::BibUtils::RefType kPubMedMisc = 8;
constexpr BibRefLib::BibUtils::RefType kPubMedArticle = 1;
constexpr BibRefLib::BibUtils::FieldType kPubMedJournal = 13;
constexpr BibRefLib::BibUtils::FieldType kPubMedPages = 20;

bool pubMedIs(const QDomElement &element, const char *name)
{
    return element.tagName().toLower() == QLatin1String(name);
}

// The text of the last child element of that name; empty when there is none.
QString pubMedLastChildText(const QDomNode &node, const char *name)
{
    QString text;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, name))
            text = child.text();
    }
    return text;
}

QDomElement pubMedTopElement(const QDomDocument &document)
{
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && pubMedIs(node.toElement(), "pubmedarticleset"))
            return node.toElement();
    }
    return QDomElement();
}

} // namespace

bool isPubMedXMLText(const QString &text)
{
    QDomDocument document;
    return document.setContent(text, false) && !pubMedTopElement(document).isNull();
}

QList<BibRefStruct> readPubMedXMLText(const QString &text)
{
    QDomDocument document;
    if (!document.setContent(text, false))
        return {};
    const QDomElement set = pubMedTopElement(document);
    return set.isNull() ? QList<BibRefStruct>() : readPubMedArticleSet(set);
}

QList<BibRefStruct> readPubMedArticleSet(const QDomNode &node)
{
    QList<BibRefStruct> records;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!pubMedIs(child, "pubmedarticle"))
            continue;
        BibRefStruct record;
        record.setRefType(kPubMedMisc);
        readPubMedArticleEntry(child, record);
        records.append(record);
    }
    return records;
}

void readPubMedArticleEntry(const QDomNode &node, BibRefStruct &record)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "medlinecitation"))
            readPubMedMedlineCitation(child, record);
    }
}

void readPubMedMedlineCitation(const QDomNode &node, BibRefStruct &record)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "article"))
            readPubMedArticle(child, record);
    }
}

void readPubMedArticle(const QDomNode &node, BibRefStruct &record)
{
    record.setRefType(kPubMedArticle);
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "journal")) {
            readPubMedJournal(child, record);
        } else if (pubMedIs(child, "authorlist")) {
            readPubMedAuthorList(child, record);
        } else if (pubMedIs(child, "articletitle")) {
            record.setFieldFromText(Ids::Title, child.text(), true);
        } else if (pubMedIs(child, "pagination")) {
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "medlinepgn"))
                    record.setFieldFromText(kPubMedPages, part.text(), true);
            }
        } else if (pubMedIs(child, "abstract")) {
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "abstracttext"))
                    record.setFieldFromText(Ids::Note, part.text(), true);
            }
        } else if (pubMedIs(child, "articledate")) {
            readPubMedArticleDate(child, record);
        }
    }
}

void readPubMedJournal(const QDomNode &node, BibRefStruct &record)
{
    const QString title = pubMedLastChildText(node, "title");
    QDomElement issue;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "journalissue"))
            issue = child;
    }
    const QString issueText = issue.isNull() ? QString() : readPubMedJournalIssue(issue, record);
    record.setFieldFromText(kPubMedJournal,
                            issueText.isEmpty() ? title : title + QLatin1Char(' ') + issueText, true);
}

QString readPubMedJournalIssue(const QDomNode &node, BibRefStruct &record)
{
    QString volume;
    QString issue;
    QString date;
    bool hasDate = false;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "volume")) {
            volume = child.text();
        } else if (pubMedIs(child, "issue")) {
            issue = child.text();
        } else if (pubMedIs(child, "pubdate")) {
            QString year;
            QString month;
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "year")) {
                    year = part.text();
                    record.setFieldFromText(Ids::Year, year, true);
                } else if (pubMedIs(part, "month")) {
                    month = part.text();
                    record.setFieldFromText(Ids::Month, month, true);
                }
            }
            date = month + QLatin1Char(' ') + year;
            hasDate = true;
        }
    }
    QString text;
    if (!volume.isEmpty())
        text += QStringLiteral("Vol. %1 ").arg(volume);
    if (!issue.isEmpty())
        text += QStringLiteral("Issue No. %1 ").arg(issue);
    if (hasDate && !date.isEmpty())
        text += QStringLiteral("( %1 )").arg(date);
    return text;
}

void readPubMedAuthorList(const QDomNode &node, BibRefStruct &record)
{
    QStringList persons;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "author"))
            persons.append(readPubMedAuthor(child));
    }
    record.setFieldFromText(Ids::Author, persons.join(QLatin1Char(';')), true);
}

QString readPubMedAuthor(const QDomNode &node)
{
    QString last;
    QString first;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "lastname"))
            last = child.text();
        else if (pubMedIs(child, "firstname") || pubMedIs(child, "forename"))
            first = child.text();
    }
    return QStringLiteral("%1, %2").arg(last, first);
}

void readPubMedArticleDate(const QDomNode &node, BibRefStruct &record)
{
    record.setFieldFromText(Ids::Year, pubMedLastChildText(node, "year"), true);
    record.setFieldFromText(Ids::Month, pubMedLastChildText(node, "month"), true);
}

} // namespace Persistence
} // namespace Orvan
