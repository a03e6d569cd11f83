#pragma once

#include "persistence/import/PartialXmlDocument.h"
#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

class QDomNode;

namespace Orvan {
namespace Persistence {

// PubMed's XML citations: a PubmedArticleSet of PubmedArticle entries (journal articles) and
// PubmedBookArticle entries (books and their chapters), read along a fixed path of element names
// compared in lower case. A damaged text passes the test only when asked to, by what comes
// before the damage; the reader gives the entries that end before the damage, and tells where
// it is.
bool isPubMedXMLText(const QString &text, bool acceptDamaged = false);
QList<BibRefLib::BibRefStruct> readPubMedXMLText(const QString &text, XmlDamage *damage = nullptr);

QList<BibRefLib::BibRefStruct> readPubMedArticleSet(const QDomNode &node);
void readPubMedArticleEntry(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedMedlineCitation(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedArticle(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedJournal(const QDomNode &node, BibRefLib::BibRefStruct &record);
QString readPubMedJournalIssue(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedAuthorList(const QDomNode &node, BibRefLib::BibRefStruct &record);
QString readPubMedAuthor(const QDomNode &node);
void readPubMedArticleDate(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedBookArticle(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readPubMedBookDocument(const QDomNode &node, BibRefLib::BibRefStruct &record);

} // namespace Persistence
} // namespace Orvan
