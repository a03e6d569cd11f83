// The rich text of an idea, replayed into Word run by run.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/HtmlRunReader.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QDir>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;

namespace {

// The idea an anchor links to: "#{uuid}", else a null id.
QUuid linkedIdea(const HtmlRun &run)
{
    // A run that is no anchor gives a null id even if it carries an href.
    if (!run.anchor)
        return QUuid();
    const QString &href = run.anchorHref;
    // A uuid is written with 36 characters, so "#{", the uuid and "}" make 39. Dropping the #
    // leaves the 38-character braced form that QUuid parses; if the inside is not a valid uuid the
    // result is null, the same as for no link.
    if (href.size() != 39 || !href.startsWith(QLatin1String("#{")) || !href.endsWith(QLatin1Char('}')))
        return QUuid();
    return QUuid(href.mid(1));
}

QUuid linkedIdea(const QTextCharFormat &format)
{
    // Wrapped in a run so that formats in the working copy and finished runs are judged by the
    // same href test.
    HtmlRun run;
    run.anchor = format.isAnchor();
    run.anchorHref = format.anchorHref();
    return linkedIdea(run);
}

} // namespace

void MSDocxExporter::setHtmlLaidOutByQt(bool always)
{
    // Looked up on each writeRichText call, so it can change between ideas; while true, the direct
    // reader is not tried.
    m_htmlLaidOutByQt = always;
}

// Turns the HTML into blocks of runs, then appends each run at the end of the Word text as a
// citation field, a cross-reference key, a picture or formatted text. An exception part way leaves
// the runs already written in Word.
void MSDocxExporter::writeRichText(Document::DocumentObj *document, const QString &html, AutomationObject *selection)
{
    // One working copy serves the whole export: its style sheet is parsed once, not per idea.
    if (!m_richTextWork) {
        // Style sheet and resources come from the document of the first call, and later calls
        // reuse them whatever document they pass. Qt applies a default style sheet only to HTML
        // set afterwards, so it must be in place before setHtml.
        const QString styleSheet = document->textExportStyleSheet(false);
        m_richTextWork = std::make_unique<QTextDocument>();
        m_richTextWork->setDefaultStyleSheet(styleSheet);
        m_richTextWork->setUndoRedoEnabled(false);
        document->addResourcesToDocument(m_richTextWork.get(), QSize(0, 0));
        m_htmlRunReader = std::make_unique<HtmlRunReader>(styleSheet);
    }

    // All three conditions must hold: a link to a reference idea that has no tag is written as a
    // cross-reference key instead.
    auto isCitation = [this](const QUuid &id) {
        return !id.isNull() && !citationTag(id).isEmpty() && m_referenceIdeaIds.contains(id);
    };
    // Without a reference idea or a link in the text there is no citation, and the word walk
    // is skipped.
    const bool mayCite = !m_referenceIdeaIds.isEmpty() && html.contains(QLatin1String("href"), Qt::CaseInsensitive);
    // The bodies the program writes are read straight into runs; the rest, and any body that
    // may cite, is laid out by Qt.
    QVector<HtmlRunBlock> &blocks = m_richTextRuns;
    // The reader runs only when both flags are false. If it returns false, whatever it left in
    // blocks is replaced by runsOf below.
    if (mayCite || m_htmlLaidOutByQt || !m_htmlRunReader->read(html, &blocks)) {
        QTextDocument &text = *m_richTextWork;
        text.setHtml(html);
        // The brackets typed around a citation go: Word's citation brings its own.
        QTextCursor cursor(&text);
        while (mayCite && !cursor.atEnd()) {
            const QTextCharFormat format = cursor.charFormat();
            if (isCitation(linkedIdea(format))) {
                const QString href = format.anchorHref();
                // A cursor's format is that of the character before it; the brackets are looked
                // for in the paragraph of the citation only.
                QTextCursor back(cursor);
                // In "see (Smith)" with Smith linked, back stops at position 5, before the S, and
                // the bracket from 4 to 5 is then selected and removed. At a paragraph's start
                // charFormat gives the first character's format, so without the position test the
                // walk would run on into the paragraph before.
                while (back.positionInBlock() > 0 && back.charFormat().anchorHref() == href)
                    back.movePosition(QTextCursor::PreviousCharacter);
                if (back.positionInBlock() > 0) {
                    back.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                    if (QStringLiteral("{([").contains(back.selectedText()))
                        back.removeSelectedText();
                }
                QTextCursor forward(cursor);
                // next crosses one character ahead to test its href, so forward stops right after
                // the last linked character. In the example, now "see Smith)", that is position 9,
                // and the closing bracket follows.
                while (!forward.atBlockEnd()) {
                    QTextCursor next(forward);
                    next.movePosition(QTextCursor::NextCharacter);
                    if (next.charFormat().anchorHref() != href)
                        break;
                    forward = next;
                }
                if (!forward.atBlockEnd()) {
                    forward.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                    if (QStringLiteral("})]").contains(forward.selectedText()))
                        forward.removeSelectedText();
                }
            }
            // Qt shifts this cursor when brackets before it are removed, so the walk keeps its
            // place. A move that fails ends the loop instead of repeating it forever.
            if (!cursor.movePosition(QTextCursor::NextWord))
                break;
        }
        blocks = HtmlRunReader::runsOf(text);
    }

    for (const HtmlRunBlock &block : qAsConst(blocks)) {
        bool endsInField = false;
        for (const HtmlRun &run : block) {
            // Reset for each run, so only the last run of a block decides on the extra paragraph;
            // a block without runs leaves it false.
            endsInField = false;
            // The run before may still be selected, and InsertAfter extends a selection. Without
            // moving to the end first, this run's font would be set on the earlier text too.
            selection->dynamicCall(Sig::Collapse, WordConst::collapseToStart());
            selection->dynamicCall(Sig::EndKey, WordConst::wholeStoryMove());
            const QUuid linked = linkedIdea(run);
            if (isCitation(linked)) {
                const int start = selection->property(Sig::Start).toInt();
                const int end = selection->property(Sig::End).toInt();
                std::unique_ptr<AutomationObject> range(m_document->querySubObject(Sig::RangeStartEnd, {start, end}));
                if (!range)
                    throw Util::Exception(tr("Failed to get Range."));
                std::unique_ptr<AutomationObject> fields(selection->querySubObject(Sig::Fields));
                if (!fields)
                    throw Util::Exception(tr("Failed to access the Fields Object."));
                std::unique_ptr<AutomationObject> field(
                    fields->querySubObject(Sig::FieldsAdd, {range->asVariant(), WordConst::CitationField, citationTag(linked)}));
                if (!field)
                    throw Util::Exception(tr("Failed to add Citation."));
                endsInField = true;
                continue;
            }
            // Links are tested before pictures, so a picture linked to an idea is not exported as
            // a picture. The key takes the place of the run's own text.
            if (!linked.isNull()) {
                selection->dynamicCall(Sig::InsertAfter, oneArgument(crossReferenceKey(linked)));
                selection->dynamicCall(Sig::Select);
                endsInField = true;
                continue;
            }
            if (run.image) {
                m_picturesNeeded = true;
                // The folder has to be made before a unique file name is looked for in it.
                makePictureFolder();
                if (!run.imageValid)
                    throw Util::Exception(Util::Exception(m_comErrorCode), tr("Failed to validate the Image Format"));
                const QString &name = run.imageName;
                if (name.isEmpty())
                    throw Util::Exception(Util::Exception(m_comErrorCode), tr("Failed to get the name of the image"));
                const QString file = Util::uniqueFileNameIn(m_pictureFolder);
                if (file.isEmpty())
                    throw Util::Exception(tr("Failed to make temporary file name in %1.").arg(m_pictureFolder));
                // Only the laid-out path gives pictures, so the working copy holds their resources.
                const QImage picture = m_richTextWork->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                // Only the path part of the name counts, so a query such as "?x=1" after "pic.jpg"
                // stays out of the file suffix.
                QString suffix = Util::fileSuffix(QUrl(name).path());
                if (suffix.isEmpty())
                    suffix = QStringLiteral("png");
                const QString path = m_pictureFolder + QLatin1Char('/') + file + QLatin1Char('.') + suffix;
                // A name without an image resource gives a null picture, which is caught here
                // before anything is saved.
                if (picture.isNull() || !savePicture(picture, path))
                    throw Util::Exception(tr("Failed to save image %1 to %2.").arg(name, path));
                std::unique_ptr<AutomationObject> shapes(selection->querySubObject(Sig::InlineShapes));
                if (!shapes)
                    return;
                selection->dynamicCall(Sig::Collapse, WordConst::collapseToStart());
                selection->dynamicCall(Sig::EndKey, WordConst::wholeStoryMove());
                const int start = selection->property(Sig::Start).toInt();
                const int end = selection->property(Sig::End).toInt();
                std::unique_ptr<AutomationObject> range(m_document->querySubObject(Sig::RangeStartEnd, {start, end}));
                if (!range)
                    return;
                std::unique_ptr<AutomationObject> shape(
                    shapes->querySubObject(Sig::AddPicture, {QDir::toNativeSeparators(path)}));
                if (!shape)
                    throw Util::Exception(Util::Exception(m_comErrorCode), tr("Failed to add image from text"));
                continue;
            }
            // Plain text; a link elsewhere keeps its text.
            selection->dynamicCall(Sig::InsertAfter, oneArgument(run.text));
            // Selects the inserted text, so that the font fetched next is the font of this run.
            selection->dynamicCall(Sig::Select);
            std::unique_ptr<AutomationObject> font(selection->querySubObject(Sig::Font));
            if (font) {
                // Each style is switched off as well as on, because text added at the end takes
                // over the formatting of the text before it.
                font->dynamicCall(Sig::SetItalicInt, WordConst::switchedTo(run.italic));
                font->dynamicCall(Sig::SetUnderlineInt, WordConst::switchedTo(run.underline));
                // On Qt's 0-99 scale bold is 75, so demi-bold at 63 stays plain here, while
                // applyFontStyle makes it bold in table cells.
                font->dynamicCall(Sig::SetBoldInt, WordConst::switchedTo(run.weight > 74));
                selection->setProperty(Sig::Font, oneArgument(font->asVariant()));
            }
        }
        // A block ending in a citation or a cross-reference key gets two paragraph marks, any
        // other block one, an empty block included.
        if (endsInField)
            selection->dynamicCall(Sig::InsertParagraphAfter);
        selection->dynamicCall(Sig::InsertParagraphAfter);
    }
}

} // namespace Persistence
} // namespace Orvan
