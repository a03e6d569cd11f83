#include "persistence/export/text/TextDocExporter.h"

#include "core/HeadingId.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "persistence/export/text/OutlineWalk.h"

#include <QTextDocument>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

TextDocExporter::TextDocExporter()
{
    setObjectName(QStringLiteral("TextDocExporter"));
}

QString TextDocExporter::documentText(Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return QString();
    if (Document::DocumentSettings *settings = document->existingDocumentSettings()) {
        if (const Document::TextViewStyle *style = settings->textViewStyle()) {
            m_includeTitles = style->includeIdeaTitlesInText();
            m_titleMaxLevel = style->ideaTitlesMaxLevel();
            m_includeNumbers = style->includeLabelNumbersInText();
            m_numberMaxLevel = style->labelNumbersMaxLevel();
        }
    }
    m_text.clear();
    m_bodies.assemble(document, layer());
    const OutlineWalk walk(document, layer());
    for (int i = 0; i < walk.size(); ++i)
        appendIdea(walk.ideas().at(i), walk.headingIds().at(i));
    return m_text;
}

void TextDocExporter::appendIdea(const Document::IdeaNode *idea, const Util::HeadingId &number)
{
    // Cut off by the idea's level, as the text view does: the heading number cannot tell,
    // since the document leaves it off below the numbered levels.
    const int levels = idea->level(layer());
    if (m_includeTitles && levels <= m_titleMaxLevel) {
        if (m_includeNumbers && levels <= m_numberMaxLevel)
            m_text += number.toString() + QLatin1Char(' ');
        m_text += idea->title() + QLatin1Char('\n');
    }
    const QString html = m_bodies.html(idea);
    if (html.isEmpty())
        return;
    // The text a rich-text edit shows for the body, so lists and tables read as on screen.
    QTextDocument converter;
    converter.setHtml(html);
    const QString text = publishedPlainText(converter.toPlainText());
    if (!text.isEmpty())
        m_text += text + QLatin1Char('\n');
}

void TextDocExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << documentText(document);
}

} // namespace Persistence
} // namespace Orvan
