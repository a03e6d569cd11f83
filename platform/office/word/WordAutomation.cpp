/*
 * Plays the part of Word's automation server: calls are matched by kind of object and signature
 * text, and become edits of an in-memory document. One class stands for the whole object tree;
 * querySubObject walks down it, dynamicCall acts, and readProperty and writeProperty serve the
 * properties. Objects of one application share a WordState with the open documents, the active one
 * and the caption labels, while the selection lives in the document, so its Selection objects all
 * see the same ends. A document has to be added or opened before ActiveDocument or Selection can
 * be asked for. Nothing reaches the disk until SaveAs hands the document to a writer.
 */
#include "platform/office/word/WordAutomation.h"

#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/DocxWriter.h"
#include "platform/office/word/LibreOfficeConverter.h"
#include "platform/office/word/WordHtmlReader.h"
#include "platform/office/word/WordSources.h"
#include "platform/office/word/WordState.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <vector>
#include <QFileInfo>
#include <QStringList>

namespace Orvan {
namespace Office {

namespace {

// Calls are told apart by their signature text as passed, without making a string of it; the
// first letter settles most comparisons of a dispatch before any call.
Q_ALWAYS_INLINE bool is(const char *name, const char *signature)
{
    // Equal addresses settle it when the caller passes the signature constant itself; the same
    // text at another address still matches through strcmp.
    return name == signature || (name[0] == signature[0] && std::strcmp(name, signature) == 0);
}


// Word's save formats the stand-in writes.
enum SaveFormat { FormatDocument = 0, FormatXmlDocument = 12, FormatDocumentDefault = 16 };

// Brings a path to one spelling for comparison, so "/tmp/a/../b.html" equals "/tmp/b.html". It
// works on the text alone: links are not followed and relative paths are not made absolute.
QString samePath(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

AutomationObject *WordObject::createApplication()
{
    // Each application gets a state of its own, so two of them share no documents. It has neither
    // an owner nor a Qt parent, which leaves deleting it to the caller.
    return new WordObject(Application, std::make_shared<WordState>(), nullptr, nullptr);
}

WordObject::WordObject(Kind kind, std::shared_ptr<WordState> state, std::shared_ptr<WordDocument> document,
                       QObject *parent)
    : AutomationObject(parent)
    , m_kind(kind)
    , m_state(std::move(state))
    , m_document(std::move(document))
{
}

QString WordObject::serverName() const
{
    return QStringLiteral("Microsoft Word");
}

WordObject::~WordObject()
{
    // Leaves the owner's list first, or the owner would later delete this object a second time.
    if (m_owner)
        m_owner->release(this);
    // The list is moved out and each child's m_owner cleared before its deletion, so that the
    // child's destructor does not call release on a list being walked.
    const std::vector<WordObject *> owned = std::move(m_owned);
    m_owned.clear();
    for (WordObject *object : owned) {
        object->m_owner = nullptr;
        // One handed to a Qt parent since is that parent's to delete.
        if (!object->parent())
            delete object;
    }
}

void WordObject::release(WordObject *object)
{
    // Sub-objects are mostly released in the order they came, the last first.
    const auto found = std::find(m_owned.rbegin(), m_owned.rend(), object);
    // A reverse iterator's base() lies one past its element, so the next one's base() is the
    // forward iterator to the element itself, which erase needs. An object not in the list is
    // passed over.
    if (found != m_owned.rend())
        m_owned.erase(std::next(found).base());
}

// Makes an object owned by this one and sharing its state. Without a document the child takes this
// object's, so passing nullptr means "the same as mine" and not "none". The table is not handed
// on: code that makes table parts has to set m_table itself.
WordObject *WordObject::child(Kind kind, std::shared_ptr<WordDocument> document)
{
    auto *object = new WordObject(kind, m_state, document ? document : m_document, nullptr);
    object->m_owner = this;
    m_owned.push_back(object);
    return object;
}

void WordObject::spanInserted(int requested, int length)
{
    // As in Word, the range then spans what went in, so a paragraph added after it follows that.
    const WordDocumentModel &model = m_document->model;
    // The requested place is snapped and then held between 0 and the end of the story. The length
    // is the one the insertion reported.
    m_start = std::max(0, std::min(model.snap(requested), model.storyEnd()));
    m_end = m_start + length;
}

WordObject *WordObject::spanChild(Kind kind, int start, int end)
{
    WordObject *object = child(kind);
    object->m_start = start;
    object->m_end = end;
    return object;
}

// Counts by walking the paragraphs on each call, so the number follows every edit and there is no
// counter to keep in step.
int WordObject::countRuns(WordDocumentModel::Run::Kind runKind) const
{
    int count = 0;
    for (const auto &paragraph : m_document->model.paragraphs()) {
        for (const auto &run : paragraph.runs)
            count += run.kind == runKind ? 1 : 0;
    }
    return count;
}

// Hands out a reference into the shared document, so assigning to the result moves the selection
// for every object of that document. The object must have a document.
int &WordObject::selectionStart() const
{
    return m_document->selectionStart;
}

int &WordObject::selectionEnd() const
{
    return m_document->selectionEnd;
}

AutomationObject *WordObject::querySubObject(const char *function, const QVariantList &arguments)
{
    const char *name = function;
    AutomationObject *result = nullptr;
    // Tells two kinds of null result apart: a call this kind does not have clears the flag and is
    // raised as unknown below, while a known call that finds nothing, or has raised its own error,
    // leaves it set.
    bool known = true;
    switch (m_kind) {
    case Application:
        return queryApplication(name, arguments);
    case Documents:
        return queryDocuments(name, arguments);
    case Document:
        return queryDocument(name, arguments);
    case Selection:
        return querySelection(name, arguments);
    case Bibliography:
        if (is(name, Sig::Sources)) {
            WordObject *sources = child(Sources);
            // The application's list is the master list, which the stand-in keeps empty.
            sources->m_start = m_document ? 1 : 0;
            return sources;
        }
        known = false;
        break;
    case Sources:
        if (is(name, Sig::ItemInt)) {
            const int index = argumentAt(arguments, 0).toInt();
            // Indexes count from 1, and an m_start of 0 marks the master list. An index outside
            // the list gives null without raising an error.
            if (m_start == 0 || !m_document || index < 1 || index > m_document->sources.size())
                break;
            WordObject *source = child(Source);
            // The number is kept counting from 1; readProperty takes off the 1 when it fetches the
            // XML.
            source->m_start = index;
            return source;
        }
        known = false;
        break;
    case CaptionLabels:
        if (is(name, Sig::ItemVariantRef) || is(name, Sig::ItemVariant)) {
            // A label that is not there gives null without an error, so a caller can look first
            // and add it afterwards.
            if (m_state->captionLabels.contains(argumentAt(arguments, 0).toString()))
                result = child(CaptionLabel);
            break;
        }
        if (is(name, Sig::AddVariantRef)) {
            const QString label = argumentAt(arguments, 0).toString().trimmed();
            if (label.isEmpty()) {
                raise(BadArguments, QStringLiteral("A caption label needs a name."));
                break;
            }
            // Adding a label twice succeeds both times but lists it once.
            if (!m_state->captionLabels.contains(label))
                m_state->captionLabels.append(label);
            result = child(CaptionLabel);
            break;
        }
        known = false;
        break;
    case Fields:
        if (is(name, Sig::FieldsAdd))
            return addField(arguments);
        known = false;
        break;
    case InlineShapes:
        if (is(name, Sig::ItemInt)) {
            const int index = argumentAt(arguments, 0).toInt();
            int found = 0;
            for (int p = 0; p < m_document->model.paragraphs().size(); ++p) {
                const auto &runs = m_document->model.paragraphs().at(p).runs;
                for (int r = 0; r < runs.size(); ++r) {
                    // The counter goes up for pictures alone, as the || stops before it on other
                    // runs. With index 2 the first picture makes it 1 and is passed over, the
                    // second makes it 2 and is returned.
                    if (runs.at(r).kind != WordDocumentModel::Run::Picture || ++found != index)
                        continue;
                    // The shape is remembered as paragraph and run index, which point at the same
                    // picture only as long as no paragraph or run is added or removed before it.
                    return spanChild(InlineShape, p, r);
                }
            }
            break;
        }
        if (is(name, Sig::AddPicture)) {
            const QString path = QDir::fromNativeSeparators(argumentAt(arguments, 0).toString());
            if (!QFileInfo(path).isFile()) {
                raise(CallFailed, QStringLiteral("The picture file %1 cannot be read.").arg(path));
                break;
            }
            WordDocumentModel::Run picture;
            picture.kind = WordDocumentModel::Run::Picture;
            picture.picture = path;
            const int at = selectionEnd();
            // Both ends are the selection's end, so the picture goes in after the selected text
            // and replaces nothing. It takes up one position, hence the at + 1 for the selection.
            m_document->model.insertUnit(at, at, picture);
            selectionStart() = selectionEnd() = at + 1;
            return child(InlineShape);
        }
        known = false;
        break;
    case InlineShape:
        // Passes on the paragraph and run index, by which BreakLink and Type find the picture's
        // run.
        if (is(name, Sig::LinkFormat))
            return spanChild(LinkFormat, m_start, m_end);
        known = false;
        break;
    case TablesOfContents:
    case TablesOfFigures:
        if (is(name, Sig::TocAdd) || is(name, Sig::TofAdd)) {
            // Null when the argument is not one of our objects; the field then goes in at the end
            // of the selection.
            auto *range = qobject_cast<WordObject *>(AutomationObject::fromVariant(argumentAt(arguments, 0)));
            WordDocumentModel::Run field;
            field.kind = WordDocumentModel::Run::Field;
            if (m_kind == TablesOfContents) {
                field.instruction = QStringLiteral("TOC \\o \"1-3\" \\h \\z \\u");
            } else {
                // The caption label is the value after the range.
                const QString label = argumentAt(arguments, 1).toString();
                // The label "Figure" gives TOC \h \z \c "Figure", which gathers the captions of
                // that label.
                field.instruction = QStringLiteral("TOC \\h \\z \\c \"%1\"").arg(label);
            }
            // A placeholder, since the writer works out the field's result when the document is
            // saved.
            field.text = QStringLiteral(" ");
            const int at = range ? range->m_start : selectionEnd();
            const int length = m_document->model.insertUnit(at, range ? range->m_end : at, field);
            if (range && range->m_kind == Range)
                range->spanInserted(at, length);
            // Puts the selection behind the field, using the length insertUnit reports, which may
            // be more than the single unit.
            selectionStart() = selectionEnd() = at + length;
            return child(Field);
        }
        known = false;
        break;
    case Tables:
    case Table:
    case Cell:
    case CellRange:
        return queryTableParts(name, arguments);
    default:
        known = false;
        break;
    }
    if (!known)
        raiseUnknown(QString::fromLatin1(name));
    return result;
}

AutomationObject *WordObject::queryApplication(const char *name, const QVariantList &arguments)
{
    Q_UNUSED(arguments)
    if (is(name, Sig::Documents))
        return child(Documents);
    if (is(name, Sig::Options))
        return child(Options);
    if (is(name, Sig::CaptionLabels))
        return child(CaptionLabels);
    // The application itself carries no document, so this Bibliography has none either, and that
    // is how its Sources become the master list.
    if (is(name, Sig::Bibliography))
        return child(Bibliography, nullptr);
    if (is(name, Sig::ActiveDocument) || is(name, Sig::Selection)) {
        if (!m_state->active) {
            raise(CallFailed, QStringLiteral("This command is not available because no document is open."));
            return nullptr;
        }
        // The active document is handed over explicitly, as the application has none to inherit.
        // The child stays with that document even if another becomes active later.
        return child(is(name, Sig::Selection) ? Selection : Document, m_state->active);
    }
    raiseUnknown(QString::fromLatin1(name));
    return nullptr;
}

AutomationObject *WordObject::queryDocuments(const char *name, const QVariantList &arguments)
{
    if (is(name, Sig::ItemVariant) || is(name, Sig::ItemVariantRef)) {
        const QString wanted = samePath(argumentAt(arguments, 0).toString());
        for (const auto &document : m_state->documents) {
            // A document that was neither opened nor saved has no name yet and cannot be found by
            // path.
            if (!document->fullName.isEmpty() && samePath(document->fullName) == wanted)
                return child(Document, document);
        }
        raise(CallFailed, QStringLiteral("The requested member of the collection does not exist."));
        return nullptr;
    }
    if (is(name, Sig::DocumentsAdd)) {
        auto document = std::make_shared<WordDocument>();
        m_state->documents.append(document);
        // The new document becomes the active one, so Selection and ActiveDocument refer to it
        // from now on.
        m_state->active = document;
        return child(Document, document);
    }
    raiseUnknown(QString::fromLatin1(name));
    return nullptr;
}

AutomationObject *WordObject::queryDocument(const char *name, const QVariantList &arguments)
{
    if (is(name, Sig::InlineShapes))
        return child(InlineShapes);
    if (is(name, Sig::Bibliography))
        return child(Bibliography);
    if (is(name, Sig::TablesOfContents))
        return child(TablesOfContents);
    if (is(name, Sig::TablesOfFigures))
        return child(TablesOfFigures);
    if (is(name, Sig::Tables))
        return child(Tables);
    if (is(name, Sig::RangeStartEnd)) {
        const int length = m_document->model.length();
        const int start = argumentAt(arguments, 0).toInt();
        const int end = argumentAt(arguments, 1).toInt();
        // Both ends may equal the length, and an empty range is allowed: with a length of 10, 0 to
        // 10 and 10 to 10 pass, while 0 to 11 and 5 to 4 raise an error.
        if (start < 0 || end < start || end > length) {
            raise(BadArguments, QStringLiteral("The value is out of range."));
            return nullptr;
        }
        return spanChild(Range, start, end);
    }
    raiseUnknown(QString::fromLatin1(name));
    return nullptr;
}

AutomationObject *WordObject::querySelection(const char *name, const QVariantList &arguments)
{
    // Font and ParagraphFormat hold no values of their own; calls on them change the text selected
    // at the time of the call.
    if (is(name, Sig::Font))
        return child(Font);
    if (is(name, Sig::ParagraphFormat))
        return child(ParagraphFormat);
    if (is(name, Sig::Fields))
        return child(Fields);
    if (is(name, Sig::InlineShapes))
        return child(InlineShapes);
    if (is(name, Sig::Next)) {
        // Only words are walked: unit 2, count 1.
        if (argumentAt(arguments, 0).toInt() != 2) {
            raise(BadArguments, QStringLiteral("Only the word unit is available."));
            return nullptr;
        }
        // The search starts from the end of the selection: with 5 to 9 selected, from 9. The
        // selection does not move by itself, so a caller walking the words has to call Select on
        // the range it gets before asking again.
        const int from = selectionStart() == selectionEnd() ? selectionStart() : selectionEnd();
        int start = 0;
        int end = 0;
        // Null without an error means there is no further word, which ends a walk.
        if (!m_document->model.wordAt(from, &start, &end))
            return nullptr;
        return spanChild(Range, start, end);
    }
    raiseUnknown(QString::fromLatin1(name));
    return nullptr;
}

// Carries out a call on this object. A case that handles the call returns; one that breaks out of
// the switch ends at the raiseUnknown at the bottom, so a new signature needs a return of its own.
QVariant WordObject::dynamicCall(const char *function, const QVariantList &arguments)
{
    const char *name = function;
    switch (m_kind) {
    case Application:
        // Display settings have no bearing on the model, so they are accepted and dropped instead
        // of being raised as unknown.
        if (is(name, Sig::SetScreenUpdating) || is(name, Sig::SetDisplayAlerts))
            return QVariant();
        if (is(name, Sig::Quit)) {
            m_state->quit = true;
            // The state lets go of its documents, but a document lives on while an object made for
            // it still holds it.
            m_state->documents.clear();
            m_state->active.reset();
            return QVariant();
        }
        break;
    case Options:
        if (is(name, Sig::SetSaveInterval))
            return QVariant();
        break;
    case Documents:
        return callDocuments(name, arguments);
    case Document:
        return callDocument(name, arguments);
    case Selection:
        return callSelection(name, arguments);
    case Range:
        return callRange(name, arguments);
    case Font: {
        // Brought down to 0 or 1 because true may arrive as -1, and -1 is what the calls below
        // pass for the two formats that are not being set.
        const int value = argumentAt(arguments, 0).toInt() != 0 ? 1 : 0;
        const int start = selectionStart();
        const int end = selectionEnd();
        if (is(name, Sig::SetBoldInt) || is(name, Sig::SetBoldTri))
            m_document->model.setCharacterFormat(start, end, value, -1, -1);
        else if (is(name, Sig::SetItalicInt) || is(name, Sig::SetItalicTri))
            m_document->model.setCharacterFormat(start, end, -1, value, -1);
        else if (is(name, Sig::SetUnderlineInt) || is(name, Sig::SetUnderlineTri))
            m_document->model.setCharacterFormat(start, end, -1, -1, value);
        else
            break;
        return QVariant();
    }
    case ParagraphFormat:
        if (is(name, Sig::SetStyle)) {
            const QVariant style = argumentAt(arguments, 0);
            int number = style.toInt();
            // A style may come as a number or as a name. A name goes through styleNumber, since
            // toInt would turn it into 0.
            if (style.type() == QVariant::String)
                number = WordDocumentModel::styleNumber(style.toString());
            m_document->model.setParagraphStyle(selectionStart(), selectionEnd(), number);
            return QVariant();
        }
        break;
    case Bibliography:
        if (is(name, Sig::SetBibliographyStyle)) {
            const QString style = argumentAt(arguments, 0).toString().trimmed();
            // The application's Bibliography has no document whose style could be set.
            if (!m_document) {
                raise(CallFailed, QStringLiteral("The style is chosen for a document."));
                return QVariant();
            }
            if (style.isEmpty()) {
                raise(BadArguments, QStringLiteral("A bibliography style needs a name."));
                return QVariant();
            }
            m_document->bibliographyStyle = style;
            return QVariant();
        }
        break;
    case Sources:
        if (is(name, Sig::AddString)) {
            if (m_start == 0 || !m_document) {
                raise(CallFailed, QStringLiteral("The master source list cannot be changed here."));
                return QVariant();
            }
            const QString xml = argumentAt(arguments, 0).toString();
            if (!WordSources::isSourceElement(xml)) {
                raise(BadArguments, QStringLiteral("The source is not a bibliography Source element."));
                return QVariant();
            }
            // The element is kept as the text it came in, and its place in the list is its Item
            // number: the third one added is Item 3.
            m_document->sources.append(xml);
            return QVariant();
        }
        break;
    case LinkFormat:
        if (is(name, Sig::BreakLink)) {
            WordDocumentModel &model = m_document->model;
            // The indexes are checked first, as the text may have changed since the shape was
            // asked for; if the run is no longer there, the call does nothing.
            if (m_start < model.paragraphs().size() && m_end < model.paragraphs().at(m_start).runs.size())
                model.paragraphMarkup(m_start).runs[m_end].linked = false;
            return QVariant();
        }
        break;
    case Field:
        if (is(name, Sig::Update))
            return QVariant(); // results are worked out when the document is written
        break;
    case Cell:
        if (is(name, Sig::Merge))
            return mergeCells(arguments);
        break;
    case Table:
        // The table's style is set like a method: "Style" with the style's name.
        if (is(name, "Style")) {
            m_table->style = argumentAt(arguments, 0).toString();
            return QVariant();
        }
        break;
    case CellRange:
        if (is(name, Sig::SetText)) {
            // For the table parts, m_start is the row and m_end the column. The text given
            // replaces all of the cell's text.
            m_table->cell(m_start, m_end).text = argumentAt(arguments, 0).toString();
            return QVariant();
        }
        break;
    case CellFont: {
        // MsoTriState: -1 true, 0 false.
        const bool on = argumentAt(arguments, 0).toInt() != 0;
        // Unlike Font, this writes straight to one cell and leaves the selection out of it.
        auto &cell = m_table->cell(m_start, m_end);
        if (is(name, Sig::SetBoldTri) || is(name, Sig::SetBoldInt))
            cell.bold = on;
        else if (is(name, Sig::SetItalicTri) || is(name, Sig::SetItalicInt))
            cell.italic = on;
        else if (is(name, Sig::SetUnderlineTri) || is(name, Sig::SetUnderlineInt))
            cell.underline = on;
        else
            break;
        return QVariant();
    }
    default:
        break;
    }
    raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

QVariant WordObject::callDocuments(const char *name, const QVariantList &arguments)
{
    if (is(name, Sig::Open)) {
        const QString path = QDir::fromNativeSeparators(argumentAt(arguments, 0).toString());
        // The document is filled on the side and joins the list only after a successful read, so a
        // failed Open leaves the open documents and the active one as they were.
        auto document = std::make_shared<WordDocument>();
        const QString error = WordHtmlReader::read(path, &document->model);
        if (!error.isEmpty()) {
            raise(CallFailed, error);
            return QVariant();
        }
        // The name lets Documents find the document by path later. Open returns no object, so
        // callers get it that way or through ActiveDocument.
        document->fullName = path;
        m_state->documents.append(document);
        m_state->active = document;
        return QVariant();
    }
    raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

QVariant WordObject::callDocument(const char *name, const QVariantList &arguments)
{
    if (is(name, Sig::SetShowSpellingErrors) || is(name, Sig::SetShowGrammaticalErrors)
        || is(name, Sig::SetTrackMoves) || is(name, Sig::SetTrackRevisions) || is(name, Sig::SetUserControl))
        return QVariant();
    if (is(name, Sig::SaveAs))
        return saveAs(arguments);
    if (is(name, Sig::Close)) {
        m_state->documents.removeAll(m_document);
        // Closing the active document passes the role to the last one left: with A, B and C open
        // and C active, closing C makes B active, while closing A leaves C active. Closing the
        // last one leaves none active.
        if (m_state->active == m_document)
            m_state->active = m_state->documents.isEmpty() ? nullptr : m_state->documents.last();
        return QVariant();
    }
    if (is(name, Sig::GetCrossReferenceItems))
        return crossReferenceItems(argumentAt(arguments, 0).toInt());
    raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

QVariant WordObject::saveAs(const QVariantList &arguments)
{
    const QString path = QDir::fromNativeSeparators(argumentAt(arguments, 0).toString());
    // Without a format argument the default applies, which is written as .docx just like format
    // 12.
    const int format = arguments.size() > 1 ? arguments.at(1).toInt() : int(FormatDocumentDefault);
    if (path.isEmpty()) {
        raise(BadArguments, QStringLiteral("The file name is empty."));
        return QVariant();
    }
    QString error;
    if (format == FormatXmlDocument || format == FormatDocumentDefault) {
        error = DocxWriter::write(*m_document, path);
    } else if (format == FormatDocument) {
        // LibreOffice needs a .docx to start from, so the same writer is passed along to fill its
        // temporary file. The lambda may capture this because it is used before saveAs returns.
        error = LibreOfficeConverter::saveAs(path, QStringLiteral("doc"), [this](const QString &docx) {
            return DocxWriter::write(*m_document, docx);
        });
    } else {
        error = QStringLiteral("The save format %1 is not available.").arg(format);
    }
    if (!error.isEmpty()) {
        raise(CallFailed, error);
        return QVariant();
    }
    // Set only after a successful save, so a failed one keeps the name the document was known by.
    m_document->fullName = path;
    return QVariant();
}

QVariant WordObject::callSelection(const char *name, const QVariantList &arguments)
{
    WordDocumentModel &model = m_document->model;
    // References into the document, so every assignment below moves the selection at once.
    int &start = selectionStart();
    int &end = selectionEnd();
    if (is(name, Sig::Collapse)) {
        // 1 collapses to the start, anything else to the end: 3 to 8 becomes 3 to 3 or 8 to 8.
        if (argumentAt(arguments, 0).toInt() == 1)
            end = start;
        else
            start = end;
        return QVariant();
    }
    if (is(name, Sig::EndKey) || is(name, Sig::HomeKey)) {
        const int to = is(name, Sig::EndKey) ? model.storyEnd() : 0;
        // Extending moves a single end and keeps the other: with 4 to 6 selected, EndKey gives 4
        // to the story's end and HomeKey gives 0 to 6. Without it both ends go to the same place.
        if (argumentAt(arguments, 1).toInt() == 1) { // extend
            (is(name, Sig::EndKey) ? end : start) = to;
        } else {
            start = end = to;
        }
        return QVariant();
    }
    if (is(name, Sig::InsertAfter)) {
        // The selection may reach as far as length(), but text can go in no later than storyEnd(),
        // so the place is held back to that.
        const int at = std::min(end, model.storyEnd());
        const int length = model.insertText(at, argumentAt(arguments, 0).toString());
        // Keeps the start from lying behind the new text. With both ends at 21 and the story
        // ending at 20, an insertion of length 3 leaves 20 to 23 selected.
        if (start > at)
            start = at;
        end = at + length;
        return QVariant();
    }
    if (is(name, Sig::Select))
        return QVariant();
    if (is(name, Sig::InsertParagraphAfter)) {
        const int at = std::min(end, model.storyEnd());
        model.insertParagraphMark(at);
        // A paragraph mark takes up one position, which the selection now includes.
        end = at + 1;
        return QVariant();
    }
    if (is(name, Sig::SetEnd)) {
        const int to = argumentAt(arguments, 0).toInt();
        if (to < 0 || to > model.length()) {
            raise(BadArguments, QStringLiteral("The value is out of range."));
            return QVariant();
        }
        end = to;
        // Keeps the start from passing the end: setting the end of 5 to 9 to 3 gives 3 to 3.
        if (start > end)
            start = end;
        return QVariant();
    }
    if (is(name, Sig::InsertCrossReference)) {
        insertCrossReference(arguments);
        return QVariant();
    }
    if (is(name, Sig::InsertCaption)) {
        insertCaption(arguments);
        return QVariant();
    }
    raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

QVariant WordObject::callRange(const char *name, const QVariantList &arguments)
{
    if (is(name, Sig::Select)) {
        // Copies the range's ends into the document, after which Font, ParagraphFormat and the
        // Selection calls work on that span.
        selectionStart() = m_start;
        selectionEnd() = m_end;
        return QVariant();
    }
    if (is(name, Sig::InsertParagraphAfter)) {
        m_document->model.insertParagraphMark(std::min(m_end, m_document->model.storyEnd()));
        // Takes the new mark into the range, so that what is added after the range next follows
        // the mark.
        m_end += 1;
        return QVariant();
    }
    Q_UNUSED(arguments)
    raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

QVariant WordObject::readProperty(const char *name) const
{
    if (m_kind == Selection || m_kind == Range) {
        // A range answers from the ends it was given, the selection from the document's current
        // ones. Both then share the code below.
        const int start = m_kind == Range ? m_start : selectionStart();
        const int end = m_kind == Range ? m_end : selectionEnd();
        if (is(name, Sig::Start))
            return start;
        if (is(name, Sig::End))
            return end;
        if (is(name, Sig::Text))
            return m_document->model.text(start, end);
    }
    if (m_kind == CellParagraphFormat && is(name, Sig::Alignment))
        return m_table->cell(m_start, m_end).alignment;
    if (m_kind == Tables && is(name, Sig::Count))
        return countRuns(WordDocumentModel::Run::Table);
    // The master list counts as empty, in line with Item, which finds nothing in it.
    if (m_kind == Sources && is(name, Sig::Count))
        return m_start == 0 || !m_document ? 0 : m_document->sources.size();
    if (m_kind == Bibliography && m_document && is(name, Sig::BibliographyStyle))
        return m_document->bibliographyStyle;
    // Back from a number counting from 1 to a list position. value() gives an empty string if
    // there is no such entry.
    if (m_kind == Source && is(name, Sig::XML))
        return m_document->sources.value(m_start - 1);
    if (m_kind == InlineShapes && is(name, Sig::Count))
        return countRuns(WordDocumentModel::Run::Picture);
    if (m_kind == LinkFormat && is(name, Sig::Type)) {
        const auto &paragraphs = m_document->model.paragraphs();
        // 1 stands for a linked picture and 0 for one that is not, which is also the answer when
        // the run is no longer there.
        if (m_start < paragraphs.size() && m_end < paragraphs.at(m_start).runs.size())
            return paragraphs.at(m_start).runs.at(m_end).linked ? 1 : 0;
        return 0;
    }
    // Reading is const in the base class, but raising an error is not, hence the cast.
    const_cast<WordObject *>(this)->raiseUnknown(QString::fromLatin1(name));
    return QVariant();
}

bool WordObject::writeProperty(const char *name, const QVariant &value)
{
    // The font object has changed the selection already; handing it back changes nothing.
    if (m_kind == Selection && is(name, Sig::Font))
        return true;
    if (m_kind == CellParagraphFormat && is(name, Sig::Alignment)) {
        const int alignment = value.toInt();
        // Checked before the cell is touched, so a refused value leaves the old alignment in
        // place.
        if (alignment < 0 || alignment > 3) {
            raise(BadArguments, QStringLiteral("The alignment %1 is not available.").arg(alignment));
            return false;
        }
        m_table->cell(m_start, m_end).alignment = alignment;
        return true;
    }
    if (m_kind == Selection && is(name, Sig::Text)) {
        WordDocumentModel &model = m_document->model;
        const int start = std::min(selectionStart(), model.storyEnd());
        // The old text goes first and the new text goes in at the same start, so the selection
        // ends up covering the replacement: 4 to 9 replaced by an insertion of length 3 becomes 4
        // to 7.
        model.removeRange(start, selectionEnd());
        selectionStart() = start;
        selectionEnd() = start + model.insertText(start, value.toString());
        return true;
    }
    raiseUnknown(QString::fromLatin1(name));
    return false;
}

} // namespace Office
} // namespace Orvan
