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
    // "(Smith, 2001)"; "(tag)" when no source carries the tag.
    static QString citationText(const QStringList &sources, const QString &tag);
    // One line per source: "Smith, J. (2001). Title. Publisher."
    static QStringList bibliographyLines(const QStringList &sources);
    // The "b:Sources" part holding every source.
    static QByteArray customXmlPart(const QStringList &sources);

    struct Fields
    {
        QString tag;
        QStringList authors; // "Last, First" each
        QString lastNames;   // "Smith and Jones", "Smith et al."
        QString year;
        QString title;
        QString publisher;   // publisher, journal or site
    };
    static Fields read(const QString &xml);
};

} // namespace Office
} // namespace Orvan
