/*
 * Turns PubMed XML into a list of BibRefStruct records. The text becomes a DOM tree, its top-level
 * pubmedarticleset element is found, and each article or book entry directly below makes one
 * record, which is passed by reference down one function per nesting level and filled on the way.
 * Journal articles pass through citation, article, journal and issue; a book entry ends in one
 * function that decides between a whole book and a chapter. Elements the walk does not know are
 * skipped, and no function reports an error. Values that depend on each other are collected during
 * a loop and settled after it, so the order of sibling elements seldom matters.
 */
#include "persistence/import/PubMedXmlReader.h"

#include "references/model/BibFieldIds.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
namespace Ids = BibRefLib::BibFieldIds;

namespace {


// An element's text with its runs of white space as one blank: files are pretty-printed, and
// their indentation ends up inside titles and abstracts.
QString pubMedText(const QDomElement &element)
{
    // text() also gathers the text of nested elements, so a word set in italics inside a title
    // loses its markup but stays in the title.
    return element.text().simplified();
}

bool pubMedIs(const QDomElement &element, const char *name)
{
    // Only the element's side is lowered, so the name passed in has to be in lower case already:
    // "AbstractText" as an argument would match nothing.
    return element.tagName().toLower() == QLatin1String(name);
}

// Calls read for every child element of that name, in order.
template <typename Read>
void pubMedEachChild(const QDomNode &node, const char *name, Read read)
{
    // Only direct children are visited; an element of that name further down is not seen.
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, name))
            read(child);
    }
}

// The text of the last child element of that name; empty when there is none.
QString pubMedLastChildText(const QDomNode &node, const char *name)
{
    QString text;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // A later match replaces an earlier one even when its own text is empty.
        if (pubMedIs(child, name))
            text = pubMedText(child);
    }
    return text;
}

// The persons of an author list, each "last, first", joined with ";".
QString pubMedPersons(const QDomNode &list)
{
    QStringList persons;
    pubMedEachChild(list, "author", [&persons](const QDomElement &author) { persons.append(readPubMedAuthor(author)); });
    // No blank follows the semicolon: two authors make "Last1, First1;Last2, First2". The RIS
    // reader joins its authors with the same bare sign.
    return persons.join(QLatin1Char(';'));
}

// A structured abstract is several labelled sections; all of them make the note.
QString pubMedAbstract(const QDomNode &abstract)
{
    QStringList sections;
    for (QDomElement part = abstract.firstChildElement(); !part.isNull();
         part = part.nextSiblingElement()) {
        if (!pubMedIs(part, "abstracttext"))
            continue;
        // Attribute names are compared exactly, unlike the element names. A section labelled
        // "METHODS" with the text "We measured" becomes "METHODS: We measured"; one without a
        // label gives its text alone.
        const QString label = part.attribute(QStringLiteral("Label"));
        sections.append(label.isEmpty() ? pubMedText(part) : label + QLatin1String(": ") + pubMedText(part));
    }
    return sections.join(QLatin1Char(' '));
}

// Books name their editors in an author list of the type "editors".
bool pubMedListsEditors(const QDomElement &list)
{
    // A list of another type, or with no type at all, counts as authors.
    return list.attribute(QStringLiteral("Type")).toLower() == QLatin1String("editors");
}

void pubMedSetIfAny(BibRefStruct &record, BibRefLib::BibUtils::FieldType field, const QString &text)
{
    // An empty element thus leaves a value set earlier in place, where a direct setFieldFromText()
    // call would pass the empty text on.
    if (!text.isEmpty())
        record.setFieldFromText(field, text, true);
}

QDomElement pubMedTopElement(const QDomDocument &document)
{
    // The XML declaration and the document type are nodes before the root but not elements, so
    // they are stepped over.
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && pubMedIs(node.toElement(), "pubmedarticleset"))
            return node.toElement();
    }
    return QDomElement();
}

} // namespace

bool isPubMedXMLText(const QString &text, bool acceptDamaged)
{
    const PartialXmlDocument xml(text, false);
    // The test looks no deeper than the root element: a set without entries passes and then reads
    // as an empty list.
    return (acceptDamaged || !xml.damage().isDamaged()) && !pubMedTopElement(xml.document()).isNull();
}

QList<BibRefStruct> readPubMedXMLText(const QString &text, XmlDamage *damage)
{
    const PartialXmlDocument xml(text, false);
    // Handed over before the root is looked for, so the caller learns of the damage even when the
    // list comes back empty.
    if (damage)
        *damage = xml.damage();
    const QDomElement set = pubMedTopElement(xml.document());
    if (set.isNull())
        return {};
    // Has to run before the reading, or an entry cut off by the damage would become a record with
    // some of its fields missing. The element is a handle on the document's own nodes, so what is
    // removed here is gone for the next call as well.
    xml.removeUnfinishedChildren(set);
    return readPubMedArticleSet(set);
}

QList<BibRefStruct> readPubMedArticleSet(const QDomNode &node)
{
    QList<BibRefStruct> records;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const bool isArticle = pubMedIs(child, "pubmedarticle");
        if (!isArticle && !pubMedIs(child, "pubmedbookarticle"))
            continue;
        BibRefStruct record;
        // A starting value: readPubMedArticle() and readPubMedBookDocument() replace it. It stays
        // only where the entry holds neither an article nor a book document.
        record.setRefType(Ids::Misc);
        if (isArticle)
            readPubMedArticleEntry(child, record);
        else
            readPubMedBookArticle(child, record);
        // Appended whatever was found inside, so the list has one record for each entry element,
        // in the order of the text.
        records.append(record);
    }
    return records;
}

void readPubMedArticleEntry(const QDomNode &node, BibRefStruct &record)
{
    // Other children of the entry, such as PubmedData, are passed over.
    pubMedEachChild(node, "medlinecitation", [&record](const QDomElement &child) { readPubMedMedlineCitation(child, record); });
}

void readPubMedMedlineCitation(const QDomNode &node, BibRefStruct &record)
{
    pubMedEachChild(node, "article", [&record](const QDomElement &child) { readPubMedArticle(child, record); });
}

void readPubMedArticle(const QDomNode &node, BibRefStruct &record)
{
    record.setRefType(Ids::Article);
    // Held back until the loop is over: whether the issue gave a year is known only once the
    // journal has been read, and the date may stand before it.
    QDomElement articleDate;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "journal")) {
            // Besides the journal's name this sets the year and month of the issue, which the test
            // after the loop relies on.
            readPubMedJournal(child, record);
        } else if (pubMedIs(child, "authorlist")) {
            readPubMedAuthorList(child, record);
        } else if (pubMedIs(child, "articletitle")) {
            record.setFieldFromText(Ids::Title, pubMedText(child), true);
        } else if (pubMedIs(child, "pagination")) {
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "medlinepgn"))
                    record.setFieldFromText(Ids::Pages, pubMedText(part), true);
            }
        } else if (pubMedIs(child, "abstract")) {
            pubMedSetIfAny(record, Ids::Note, pubMedAbstract(child));
        } else if (pubMedIs(child, "articledate")) {
            articleDate = child;
        }
    }
    // The issue's date is the one cited; the date the article went online stands in for it
    // only where the issue gives none.
    if (!articleDate.isNull() && record.field(Ids::Year).toString().isEmpty())
        readPubMedArticleDate(articleDate, record);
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
    // The call does two things: it writes the issue's year and month into the record and returns
    // the text to follow the journal's title. It therefore has to run even if only the date is
    // wanted.
    const QString issueText = issue.isNull() ? QString() : readPubMedJournalIssue(issue, record);
    // "Some Journal" with volume 12, issue 3 and March 2020 is stored as "Some Journal Vol. 12
    // Issue No. 3 ( Mar 2020 )"; without an issue text the title stands alone.
    record.setFieldFromText(Ids::Journal,
                            issueText.isEmpty() ? title : title + QLatin1Char(' ') + issueText, true);
}

QString readPubMedJournalIssue(const QDomNode &node, BibRefStruct &record)
{
    // Volume and issue number reach the record only inside the returned text, while year and month
    // are also set as fields. The parts are gathered first and put together after the loop, so
    // their order in the XML does not matter.
    QString volume;
    QString issue;
    QString date;
    bool hasDate = false;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "volume")) {
            volume = pubMedText(child);
        } else if (pubMedIs(child, "issue")) {
            issue = pubMedText(child);
        } else if (pubMedIs(child, "pubdate")) {
            QString year;
            QString month;
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "year")) {
                    year = pubMedText(part);
                    record.setFieldFromText(Ids::Year, year, true);
                } else if (pubMedIs(part, "month")) {
                    month = pubMedText(part);
                    record.setFieldFromText(Ids::Month, month, true);
                } else if (pubMedIs(part, "medlinedate") && year.isEmpty()) {
                    // An issue of two months or seasons ("2021 Nov-Dec"): its year, and its
                    // first month.
                    static const QRegularExpression dated(QStringLiteral("^(\\d{4})(?:\\s+([A-Za-z]{3}))?"));
                    // The month is optional in the pattern: "1998-1999" gives the year 1998 and no
                    // month. A text that does not begin with four digits matches nothing and sets
                    // neither field.
                    const QRegularExpressionMatch match = dated.match(pubMedText(part));
                    if (match.hasMatch()) {
                        year = match.captured(1);
                        record.setFieldFromText(Ids::Year, year, true);
                        if (!match.captured(2).isEmpty()) {
                            month = match.captured(2);
                            record.setFieldFromText(Ids::Month, month, true);
                        }
                    }
                }
            }
            date = month + QLatin1Char(' ') + year;
            hasDate = true;
        }
    }
    // Each part is left out when it is missing. Volume 12 alone gives "Vol. 12 " with its closing
    // blank, and an issue with none of the three gives an empty text, which the caller tests for.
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
    // An article's list goes to the author field whatever its type says; only books tell editors
    // apart. A second list would replace the first, not add to it.
    record.setFieldFromText(Ids::Author, pubMedPersons(node), true);
}

QString readPubMedAuthor(const QDomNode &node)
{
    // Either spelling of the first name is taken, and the one read last stands. Initials and
    // suffixes are not read.
    QString last;
    QString first;
    QString collective;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "lastname"))
            last = pubMedText(child);
        else if (pubMedIs(child, "firstname") || pubMedIs(child, "forename"))
            first = pubMedText(child);
        else if (pubMedIs(child, "collectivename"))
            collective = pubMedText(child);
    }
    // A group that wrote as one has its name in place of a person's.
    if (last.isEmpty() && first.isEmpty() && !collective.isEmpty())
        return collective;
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside a last name is not taken for a placeholder.
    return QStringLiteral("%1, %2").arg(last, first);
}

void readPubMedArticleDate(const QDomNode &node, BibRefStruct &record)
{
    // Reached only where the record has no year yet. The month is written along with it, over one
    // the issue may have given without a year, so that both come from the same date.
    record.setFieldFromText(Ids::Year, pubMedLastChildText(node, "year"), true);
    record.setFieldFromText(Ids::Month, pubMedLastChildText(node, "month"), true);
}

void readPubMedBookArticle(const QDomNode &node, BibRefStruct &record)
{
    pubMedEachChild(node, "bookdocument", [&record](const QDomElement &child) { readPubMedBookDocument(child, record); });
}

// A book document is a whole book, or a chapter of one when it has a title of its own; the
// book's own persons stand in for the document's where it names none.
void readPubMedBookDocument(const QDomNode &node, BibRefStruct &record)
{
    QString bookTitle;
    QString articleTitle;
    // Filled during the walk and settled after it, because the fallback from document to book
    // needs both sides and the two may come in either order.
    QString persons[2][2];  // [book, document][authors, editors]
    const auto readPersons = [&persons](const QDomElement &list, int owner) {
        // A second list of the same owner and kind replaces the first.
        persons[owner][pubMedListsEditors(list) ? 1 : 0] = pubMedPersons(list);
    };
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (pubMedIs(child, "book")) {
            // A book may carry several ISBNs, so they are collected and stored once: two become
            // "first; second". With none the joined text is empty and the field is left alone.
            QStringList isbns;
            for (QDomElement part = child.firstChildElement(); !part.isNull();
                 part = part.nextSiblingElement()) {
                if (pubMedIs(part, "booktitle")) {
                    bookTitle = pubMedText(part);
                } else if (pubMedIs(part, "publisher")) {
                    pubMedSetIfAny(record, Ids::Publisher, pubMedLastChildText(part, "publishername"));
                    pubMedSetIfAny(record, Ids::Address, pubMedLastChildText(part, "publisherlocation"));
                } else if (pubMedIs(part, "pubdate")) {
                    pubMedSetIfAny(record, Ids::Year, pubMedLastChildText(part, "year"));
                    pubMedSetIfAny(record, Ids::Month, pubMedLastChildText(part, "month"));
                } else if (pubMedIs(part, "authorlist")) {
                    readPersons(part, 0);
                } else if (pubMedIs(part, "volume")) {
                    record.setFieldFromText(Ids::Volume, pubMedText(part), true);
                } else if (pubMedIs(part, "edition")) {
                    record.setFieldFromText(Ids::Edition, pubMedText(part), true);
                } else if (pubMedIs(part, "collectiontitle")) {
                    record.setFieldFromText(Ids::Series, pubMedText(part), true);
                } else if (pubMedIs(part, "isbn")) {
                    isbns.append(pubMedText(part));
                }
            }
            pubMedSetIfAny(record, Ids::StandardNumber, isbns.join(QLatin1String("; ")));
        } else if (pubMedIs(child, "articletitle")) {
            // This title is a direct child of the document, not of the book, and decides at the
            // end between chapter and whole book.
            articleTitle = pubMedText(child);
        } else if (pubMedIs(child, "authorlist")) {
            readPersons(child, 1);
        } else if (pubMedIs(child, "pagination")) {
            pubMedSetIfAny(record, Ids::Pages, pubMedLastChildText(child, "medlinepgn"));
        } else if (pubMedIs(child, "abstract")) {
            pubMedSetIfAny(record, Ids::Note, pubMedAbstract(child));
        }
    }
    // Authors and editors fall back separately: a chapter that names its authors but no editors
    // keeps its own authors and takes the book's editors.
    pubMedSetIfAny(record, Ids::Author, persons[1][0].isEmpty() ? persons[0][0] : persons[1][0]);
    pubMedSetIfAny(record, Ids::Editor, persons[1][1].isEmpty() ? persons[0][1] : persons[1][1]);
    // A title element that is present but empty counts as none, so the record becomes a whole
    // book.
    if (articleTitle.isEmpty()) {
        record.setRefType(Ids::Book);
        pubMedSetIfAny(record, Ids::Title, bookTitle);
    } else {
        // In a chapter the title field belongs to the chapter, and the book's title moves to a
        // field of its own; in the branch above the book's title is the title.
        record.setRefType(Ids::BookSection);
        record.setFieldFromText(Ids::Title, articleTitle, true);
        pubMedSetIfAny(record, Ids::BookTitle, bookTitle);
    }
}

} // namespace Persistence
} // namespace Orvan
