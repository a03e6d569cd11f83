// The ideas of the .docx export: a heading per idea and its content by kind.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/CaptionSet.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;
using namespace WordConst;

// The values are Word's numbers for its built-in styles: level 1 gives -2 and level 8 gives -9.
// Level 9, deeper levels and negative ones all share -10.
int MSDocxExporter::headingStyle(int level)
{
    if (level == 0)
        return -63; // Title
    if (level >= 1 && level <= 8)
        return -(level + 1); // Heading 1 … Heading 8
    return -10;              // Heading 9
}

namespace {

// References, tables and images get a heading only in an outline, where it is all that is written
// of them. A kind not named here gets none.
bool headingWritten(int kind, bool outline)
{
    switch (kind) {
    case TextIdea:
    case ContentsIdea:
    case BibliographyIdea:
    case TableListIdea:
    case ImageListIdea:
        return true;
    case ReferenceIdea:
    case TableIdea:
    case ImageIdea:
        return outline;
    default:
        return false;
    }
}

} // namespace

// The selection collapsed at the end of the document; null when Word offers none.
static AutomationObject *selectionAtEnd(AutomationObject *word, AutomationObject *document)
{
    // The caller owns the returned object. If Word has no selection yet, the empty range at the
    // start is selected and the question asked once more.
    AutomationObject *selection = word->querySubObject(Sig::Selection);
    if (!selection) {
        std::unique_ptr<AutomationObject> start(document->querySubObject(Sig::RangeStartEnd, {0, 0}));
        if (!start)
            return nullptr;
        start->dynamicCall(Sig::Select);
        selection = word->querySubObject(Sig::Selection);
        if (!selection)
            return nullptr;
    }
    selection->dynamicCall(Sig::Collapse, WordConst::collapseToStart());
    selection->dynamicCall(Sig::EndKey, WordConst::wholeStoryMove()).toInt();
    return selection;
}

// Moves the given selection to the end of the document as a side effect, then makes a range at the
// same place. It throws instead of returning null, so callers use the result unchecked.
AutomationObject *MSDocxExporter::endRange(AutomationObject *selection)
{
    selection->dynamicCall(Sig::Collapse, WordConst::collapseToStart());
    selection->dynamicCall(Sig::EndKey, WordConst::wholeStoryMove());
    const int start = selection->property(Sig::Start).toInt();
    const int end = selection->property(Sig::End).toInt();
    AutomationObject *range = m_document->querySubObject(Sig::RangeStartEnd, {start, end});
    if (!range)
        throw Util::Exception(tr("Failed to get Range."));
    return range;
}

// Appends at the end of the document, so the order of the calls is the order of the text. The
// heading comes first, then the content by kind.
void MSDocxExporter::writeIdea(Document::DocumentObj *document, Document::IdeaNode *idea)
{
    if (!idea)
        return;
    const int kind = idea->ideaType();
    const int ideaLayer = layer();
    // An outline lists an image idea by its heading, picture or not.
    if (kind == ImageIdea && !m_outline) {
        // Leaves before anything is written, so an image idea without a picture adds neither an
        // empty paragraph nor a caption.
        const QImage picture = idea->image();
        if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
            return;
    }
    std::unique_ptr<AutomationObject> selection(selectionAtEnd(m_word, m_document));
    if (!selection)
        return;

    if (headingWritten(kind, m_outline)) {
        const int level = idea->level(ideaLayer);
        const QString title = idea->title();
        // Levels 0 and 1 show the bare title, deeper ones their number as well: "2.1" and "Scope"
        // give "2.1 Scope". If the number is empty, simplified removes the leading space.
        const QString text = level <= 1 ? title : QString(idea->headingText(ideaLayer) + QLatin1Char(' ') + title).simplified();
        const int style = headingStyle(level);
        // A title is not among Word's headings, so it gets -1 and does not advance the count: a
        // title followed by two headings gets -1, 0 and 1. The text noted must be the one inserted
        // below, because resolveCrossReferences compares it with Word's list.
        setHeadingText(idea->id(), text, style == -63 ? -1 : m_headingCount++);
        // InsertAfter extends the selection over the new text, which is why the style set through
        // its paragraph format reaches the heading.
        selection->dynamicCall(Sig::InsertAfter, oneArgument(text));
        selection->dynamicCall(Sig::Select);
        selection->dynamicCall(Sig::InsertParagraphAfter);
        std::unique_ptr<AutomationObject> format(selection->querySubObject(Sig::ParagraphFormat));
        if (format)
            format->dynamicCall(Sig::SetStyle, oneArgument(style));
    }
    // An outline consists of headings alone.
    if (m_outline)
        return;

    switch (kind) {
    case TextIdea:
        writeRichText(document, idea->text(), selection.get());
        break;
    case ContentsIdea: {
        std::unique_ptr<AutomationObject> contents(m_document->querySubObject(Sig::TablesOfContents));
        if (!contents)
            throw Util::Exception(tr("Failed to access Table Of Contents Object."));
        std::unique_ptr<AutomationObject> range(endRange(selection.get()));
        // Watched just before the table is added, so that the message below can quote Word's
        // reason. Failure itself is told by the null result, with or without a captured error.
        watchComErrors(contents.get());
        AutomationObject *toc = contents->querySubObject(
            Sig::TocAdd, {range->asVariant(), true, 1, 9, false, 0, true, true, QStringLiteral("Heading 1"), true, true, false});
        if (!toc) {
            const QString prefix = m_comErrorCode != 0
                ? tr("Failed to add table of contents<br>Error source: '%1'<br>Description '%2'")
                      .arg(m_comErrorSource, m_comErrorDescription)
                : tr("Failed to add table of contents.");
            throw Util::Exception(Util::Exception(QString(), m_comErrorCode), prefix);
        }
        // Updated once every heading is written, after the collection is gone.
        toc->setParent(m_word);
        addFieldToUpdate(toc);
        // Ends the paragraph of the table, so that the next idea does not continue in it.
        range->dynamicCall(Sig::InsertParagraphAfter);
        break;
    }
    case BibliographyIdea: {
        // Asked for only to learn whether Word offers a bibliography; the list itself is written
        // as a field.
        std::unique_ptr<AutomationObject> bibliography(m_document->querySubObject(Sig::Bibliography));
        if (!bibliography)
            throw Util::Exception(tr("Failed to access Bibliography Object."));
        std::unique_ptr<AutomationObject> range(endRange(selection.get()));
        std::unique_ptr<AutomationObject> fields(selection->querySubObject(Sig::Fields));
        if (!fields)
            throw Util::Exception(tr("Failed to access Fields Object."));
        std::unique_ptr<AutomationObject> field(fields->querySubObject(Sig::FieldsAdd, {range->asVariant(), BibliographyField}));
        if (!field)
            throw Util::Exception(tr("Failed to add Bibliography."));
        break;
    }
    case TableListIdea:
    case ImageListIdea: {
        // Word keeps both kinds of list in one collection; the label passed on adding tells them
        // apart.
        const bool tables = kind == TableListIdea;
        std::unique_ptr<AutomationObject> figures(m_document->querySubObject(Sig::TablesOfFigures));
        if (!figures)
            throw Util::Exception(tables ? tr("Failed to access Tables of Figures (Tables) Object.")
                                         : tr("Failed to access Tables of Figures (Images) Object."));
        std::unique_ptr<AutomationObject> range(endRange(selection.get()));
        std::unique_ptr<AutomationObject> list(figures->querySubObject(
            Sig::TofAdd, {range->asVariant(), tables ? QStringLiteral("Table") : QStringLiteral("Figure")}));
        if (!list)
            throw Util::Exception(tables ? tr("Failed to add List Of Tables.") : tr("Failed to add Table Of Figures."));
        break;
    }
    case ImageIdea:
        writeImageIdea(document, idea, selection.get());
        break;
    case TableIdea:
        writeTable(document, idea, selection.get());
        break;
    default:
        break;
    }
}

// Copies of a QImage that share their data have the same cache key, so a picture used again is
// found here. The suffix belongs to the key because the same picture as PNG and as JPEG has
// different bytes.
bool MSDocxExporter::savePicture(const QImage &picture, const QString &path)
{
    const QString suffix = Util::fileSuffix(path).toLower();
    const QPair<qint64, QString> key(picture.cacheKey(), suffix);
    auto encoded = m_encodedPictures.find(key);
    if (encoded == m_encodedPictures.end()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QByteArray format = suffix.toLatin1();
        // The suffix doubles as Qt's format name, so one that Qt cannot write fails here. For PNG,
        // quality 100 means the least compression; -1 is the default of the other formats. A
        // failure is not kept, so a later call tries again.
        if (!picture.save(&buffer, format.constData(), suffix == QLatin1String("png") ? 100 : -1) || bytes.isEmpty())
            return false;
        encoded = m_encodedPictures.insert(key, bytes);
    }
    // Written on each call, also for bytes found in the cache, because each use has its own path.
    return Util::writeFileBytes(path, encoded.value());
}

// Needs the picture folder, which buildDocument makes as soon as one exported idea is an image.
// writeIdea has already turned away empty pictures.
void MSDocxExporter::writeImageIdea(Document::DocumentObj *document, Document::IdeaNode *idea,
                                    AutomationObject *selection)
{
    const QImage picture = idea->image();
    const QString name = Util::uniqueFileNameIn(m_pictureFolder);
    if (name.isEmpty())
        throw Util::Exception(tr("Failed to make temporary file name in %1.").arg(m_pictureFolder));
    // The suffix of the idea's export file name decides the format in which the picture is
    // encoded; without one it is PNG.
    QString suffix = Util::fileSuffix(idea->exportImageFileName());
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    const QString path = m_pictureFolder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    if (!savePicture(picture, path))
        throw Util::Exception(tr("Failed to save image %1 to %2.").arg(idea->title(), path));
    std::unique_ptr<AutomationObject> shapes(selection->querySubObject(Sig::InlineShapes));
    if (!shapes)
        throw Util::Exception(tr("Failed to access Inline Shapes Object."));
    // Puts the selection at the end of the document before the picture is added.
    std::unique_ptr<AutomationObject> range(endRange(selection));
    std::unique_ptr<AutomationObject> shape(shapes->querySubObject(Sig::AddPicture, {QDir::toNativeSeparators(path)}));
    if (!shape)
        throw Util::Exception(tr("Failed to add picture."));
    // Stays empty when the document has no settings or no image style; insertCaption then only
    // ends the paragraph and the idea's caption is left out.
    QString label;
    if (Document::DocumentSettings *settings = document->existingDocumentSettings()) {
        if (Document::ImageStyle *style = settings->imageStyle())
            label = style->imageSet(idea->imageSet()).string(0);
    }
    insertCaption(label, idea->caption(), selection);
    // An empty tag means that there is nothing to cite, so no field is added.
    const QString tag = citationTag(idea->id());
    if (!tag.isEmpty())
        insertCitationField(tag, selection);
    // Leaves an empty paragraph at the end for the next idea to start in.
    selection->dynamicCall(Sig::InsertParagraphAfter);
}

} // namespace Persistence
} // namespace Orvan
