#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace Office {

// The bibliography sources of a Word document: "Source" elements of the Office bibliography
// XML form, as the exporter hands them over. Gives the texts Word shows for its citation and
// bibliography fields, and the custom XML part that keeps the sources in the .docx.
class WordSources
{
public:
    static bool isSourceElement(const QString &xml);

    // Word's bibliography styles by their names; the author-year one Word starts with.
    static QString defaultStyle();
    // Whether the style numbers its sources ("[1]") in the order the document first cites them.
    static bool isNumbered(const QString &style);

    // The citation of the tag's source in the style: "(Smith, 2001)" in an author-year style,
    // "(tag)" when no source carries the tag; "[number]" in a numbered one, `citedTags` being
    // the tags in the order the document first cites them.
    static QString citationText(const QStringList &sources, const QString &tag, const QString &style = defaultStyle(),
                                const QStringList &citedTags = QStringList());
    // The list of sources in the style, one line a source: "Smith, J. (2001). Title. Publisher."
    // sorted, in an author-year style; "[1] J. Smith, Title, Publisher, 2001." in citation order,
    // the uncited after them, in a numbered one.
    static QStringList bibliographyLines(const QStringList &sources, const QString &style = defaultStyle(),
                                         const QStringList &citedTags = QStringList());
    // The "b:Sources" part holding every source, naming the style chosen.
    static QByteArray customXmlPart(const QStringList &sources, const QString &style = defaultStyle());

    struct Fields
    {
        QString tag;
        QStringList authors; // "Last, First" each
        QStringList firstNames; // of each author, empty for a body
        QString lastNames;   // "Smith and Jones", "Smith et al."
        QString year;
        QString title;
        QString publisher;   // publisher, journal or site
    };
    static Fields read(const QString &xml);
};

} // namespace Office
} // namespace Orvan
