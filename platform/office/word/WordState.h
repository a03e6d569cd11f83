#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/office/word/WordDocumentModel.h"
#include "platform/office/word/WordSources.h"

namespace Orvan {
namespace Office {

// One document of the Word stand-in.
struct WordDocument
{
    WordDocumentModel model;
    int selectionStart = 0;
    int selectionEnd = 0;
    QStringList sources;  // the bibliography "Source" elements, as added
    QString bibliographyStyle = WordSources::defaultStyle();
    QStringList citedTags; // the tags of the citations, in the order they were first added
    QString fullName;     // the file it was opened from or saved to
    int nextBookmark = 1;
};

// What the objects of one Word application share.
struct WordState
{
    QList<std::shared_ptr<WordDocument>> documents;
    std::shared_ptr<WordDocument> active;
    QStringList captionLabels{QStringLiteral("Figure"), QStringLiteral("Table"), QStringLiteral("Equation")};
    bool quit = false;
};

} // namespace Office
} // namespace Orvan
