#pragma once

#include "references/model/BibRefStruct.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace Orvan {
namespace Document {

// One idea as an importer describes it; the document builds the tree, links, shapes and
// layout from a list of these in one go.
struct ImportedIdea
{
    QUuid id = QUuid::createUuid();
    // The text the idea shows: importers reduce markup of their format themselves, so
    // nothing here is read as markup ("<b>" or "&amp;" stay as they are).
    QString title;
    int titleLocation = 0;
    bool collapsed = false;
    QFont font;
    QColor textColor{Qt::black};
    QColor fillColor{Qt::white};
    // Outline level; 1 is a top idea.
    int level = 1;
    QString text;
    // The node type code of the kind; codes of kinds an import cannot make give a text idea.
    int typeCode = 0x1309;
    QString tip;
    QImage image;
    BibRefLib::BibRefStruct bibRef;
    QUrl url;
    // A file kept inside a hyperlink idea.
    QByteArray fileData;
    // A shape of the shapes library, used when there is no image.
    QString shapeName;
    QDateTime dateAdded;
    QDateTime dateModified;
    QDateTime dateVisited;

    // The idea kind the type code makes.
    int ideaKind() const;
};

} // namespace Document
} // namespace Orvan
