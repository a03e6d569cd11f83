#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <memory>

class QTextDocument;

namespace Orvan {
namespace Persistence {

// One stretch of equally formatted text of a laid-out idea body, as the Word export replays it.
struct HtmlRun
{
    QString text;
    bool italic = false;
    bool underline = false;
    int weight = 50; // QFont's scale
    bool anchor = false;
    QString anchorHref;
    bool image = false;
    bool imageValid = false;
    QString imageName;

    bool operator==(const HtmlRun &other) const;
    bool operator!=(const HtmlRun &other) const { return !(*this == other); }
};
using HtmlRunBlock = QVector<HtmlRun>;

// The runs of an idea body without laying it out in a QTextDocument, for the HTML the program
// itself writes: paragraphs, spans with font, colour and decoration styles, bold, italic,
// underline, links and line breaks, with the page head Qt writes. Anything else (tables,
// lists, pictures, headings, comments, other styles) is declined and the caller lays the body
// out with a QTextDocument; for what it reads it gives the runs that document would give,
// split where Qt splits them (any difference of format).
class HtmlRunReader
{
public:
    // The default style sheet the QTextDocument would be given.
    explicit HtmlRunReader(const QString &defaultStyleSheet);

    // The blocks with text; false (blocks unspecified) when the body holds anything the reader
    // does not know.
    bool read(const QString &html, QVector<HtmlRunBlock> *blocks) const;

    // The runs of a laid-out document, block by block.
    static QVector<HtmlRunBlock> runsOf(const QTextDocument &document);

    using Declarations = QVector<QPair<QString, QString>>;
    // What a list of declarations does to a character format, on an element and on a block.
    struct StyleEffect;

private:
    bool m_usable = true;
    Declarations m_bodyRule;
    Declarations m_paragraphRule;
    std::shared_ptr<const StyleEffect> m_paragraphEffect;
    // Style attributes worked out so far: the program writes the same few again and again.
    mutable QHash<QString, std::shared_ptr<const StyleEffect>> m_styles;
};

} // namespace Persistence
} // namespace Orvan
