// The fields, captions and cross references of the Word stand-in.
#include "platform/office/word/WordAutomation.h"

#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/WordSources.h"
#include "platform/office/word/WordState.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace Office {

namespace {

// Word's field types the exporters add.
enum FieldType { FieldCitation = 96, FieldBibliography = 97 };


// The paragraphs a cross-reference list numbers: headings (type 1), or the captions of a
// label (-1 Figure, -2 Table, or the label's name), in order. Captions are looked for only up
// to the `wanted` one (all for -1), as a reference needs only those up to its item.
QVector<int> referenceTargets(const WordDocumentModel &model, const QVariant &type, int wanted = -1)
{
    QVector<int> targets;
    QString label;
    int number = 0;
    // A string names the label itself, so captions under labels other than Figure and Table can be
    // found too. A number other than 1, -1 or -2 leaves the label empty and matches nothing.
    if (type.type() == QVariant::String) {
        label = type.toString();
    } else {
        number = type.toInt();
        if (number == -1)
            label = QStringLiteral("Figure");
        else if (number == -2)
            label = QStringLiteral("Table");
    }
    if (label.isEmpty() && number == 1) {
        // All of them, shared rather than copied.
        return model.headingParagraphs();
    }
    const auto &paragraphs = model.paragraphs();
    // A `wanted` of 0 ends the loop at once with an empty list, while -1 never equals a size and
    // so reads the whole document.
    for (int p = 0; p < paragraphs.size() && targets.size() != wanted; ++p) {
        const auto &paragraph = paragraphs.at(p);
        if (label.isEmpty() ? (number == 1 && WordDocumentModel::isHeading(paragraph.style))
                            : paragraph.captionLabel == label)
            targets.append(p);
    }
    return targets;
}

} // namespace

QVariant WordObject::crossReferenceItems(int type) const
{
    QStringList items;
    const WordDocumentModel &model = m_document->model;
    for (int p : referenceTargets(model, type))
        items.append(model.paragraphs().at(p).plainText());
    return items;
}

// Checks the item and the kind before it touches the document, then sees to it that the target has
// a bookmark and replaces the selection with a REF field naming it. The field's text is taken from
// the target as it reads at this moment.
bool WordObject::insertCrossReference(const QVariantList &arguments)
{
    WordDocumentModel &model = m_document->model;
    const QVariant type = argumentAt(arguments, 0);
    const int kind = argumentAt(arguments, 1).toInt();
    const int item = argumentAt(arguments, 2).toInt();
    // A negative item is raised to 0, since -1 would ask for all captions; the check below then
    // rejects it.
    const QVector<int> targets = referenceTargets(model, type, std::max(item, 0));
    if (item < 1 || item > targets.size()) {
        raise(BadArguments, QStringLiteral("The cross-reference item %1 does not exist.").arg(item));
        return false;
    }
    // Heading text (-1) for headings; label and number (3) or the whole caption for captions.
    const bool caption = type.toInt() != 1 || type.type() == QVariant::String;
    if ((!caption && kind != -1) || (caption && kind != 3 && kind != -1 && kind != 4)) {
        raise(BadArguments, QStringLiteral("The reference kind %1 is not available for this item.").arg(kind));
        return false;
    }
    const int target = targets.at(item - 1);
    // A bookmark already there is reused, so several references to one paragraph share its name. A
    // counter of 7 gives _Ref000000007.
    if (model.paragraphs().at(target).bookmark.isEmpty())
        model.setParagraphBookmark(target, QStringLiteral("_Ref%1").arg(m_document->nextBookmark++, 9, 10, QLatin1Char('0')));
    const auto &paragraph = model.paragraphs().at(target);
    WordDocumentModel::Run field;
    field.kind = WordDocumentModel::Run::Field;
    field.instruction = QStringLiteral("REF %1 \\h").arg(paragraph.bookmark);
    field.text = paragraph.plainText();
    // insertCaption writes the label and its blank as the first run and the number field as the
    // second, so the two joined give "Figure 2" without the title.
    if (caption && kind == 3 && paragraph.runs.size() >= 2)
        field.text = paragraph.runs.at(0).text + paragraph.runs.at(1).text;
    field.text = field.text.trimmed();
    if (field.text.isEmpty())
        field.text = QStringLiteral(" ");
    const int start = selectionStart();
    const int length = model.insertUnit(start, selectionEnd(), field);
    selectionStart() = selectionEnd() = start + length;
    return true;
}

// Writes label, blank, number field and title one after the other, moving `at` past each
// insertion, so the steps depend on their order. The title goes in as passed, with no separator
// before it.
bool WordObject::insertCaption(const QVariantList &arguments)
{
    WordDocumentModel &model = m_document->model;
    const QString label = argumentAt(arguments, 0).toString();
    if (!m_state->captionLabels.contains(label)) {
        raise(BadArguments, QStringLiteral("The caption label '%1' does not exist.").arg(label));
        return false;
    }
    const QString title = argumentAt(arguments, 1).toString();
    // Below the item: into the selection's paragraph when that is empty, else a new one after it.
    int at = std::min(selectionEnd(), model.storyEnd());
    int p = model.paragraphAt(at);
    // The length counts the paragraph mark, so 1 means empty. For "Hi" at position 0 it is 3: the
    // new mark goes in at 2 and the caption's paragraph starts at 3.
    if (model.paragraphs().at(p).length() > 1) {
        at = model.paragraphStart(p) + model.paragraphs().at(p).length() - 1;
        model.insertParagraphMark(at);
        p += 1;
        at += 1;
    }
    // With two Figure captions and one Table caption above, a new Figure gets 3 and a new Table
    // gets 2.
    const int number = 1 + model.captionsBefore(p, label);
    at += model.insertText(at, label + QLatin1Char(' '));
    WordDocumentModel::Run sequence;
    sequence.kind = WordDocumentModel::Run::Field;
    sequence.instruction = QStringLiteral("SEQ %1 \\* ARABIC").arg(label);
    sequence.text = QString::number(number);
    at += model.insertUnit(at, at, sequence);
    at += model.insertText(at, title);
    // The style must be set before the mark below is inserted, as insertParagraphMark then gives
    // the paragraph after the caption the Normal style. captionsBefore and referenceTargets go by
    // captionLabel, so without it the caption would be neither counted nor listed.
    auto &paragraph = model.paragraphMarkup(p);
    paragraph.style = WordDocumentModel::StyleCaption;
    paragraph.captionLabel = label;
    // The caption is a paragraph of its own: what is typed next goes into the one after it.
    if (p == model.paragraphs().size() - 1)
        model.insertParagraphMark(at);
    selectionStart() = selectionEnd() = at + 1;
    return true;
}

// Replaces the passed range, not the selection, with a field and then moves both along with the
// text. The arguments are checked before the text is changed; a bad one raises an error and gives
// null.
AutomationObject *WordObject::addField(const QVariantList &arguments)
{
    WordDocumentModel &model = m_document->model;
    auto *range = qobject_cast<WordObject *>(AutomationObject::fromVariant(argumentAt(arguments, 0)));
    if (!range || range->m_kind != Range) {
        raise(BadArguments, QStringLiteral("A field needs a range of the document."));
        return nullptr;
    }
    const int type = argumentAt(arguments, 1).toInt();
    WordDocumentModel::Run field;
    field.kind = WordDocumentModel::Run::Field;
    if (type == FieldCitation) {
        const QString tag = argumentAt(arguments, 2).toString().trimmed();
        if (tag.isEmpty()) {
            raise(BadArguments, QStringLiteral("A citation needs the tag of a source."));
            return nullptr;
        }
        field.instruction = QStringLiteral("CITATION %1 \\l 1033").arg(tag);
        // A tag is listed once, at its first citation, and before the text is made, because
        // citationText is given the list.
        if (!m_document->citedTags.contains(tag))
            m_document->citedTags.append(tag);
        field.text = WordSources::citationText(m_document->sources, tag, m_document->bibliographyStyle,
                                               m_document->citedTags);
    } else if (type == FieldBibliography) {
        field.instruction = QStringLiteral("BIBLIOGRAPHY");
        field.text = QStringLiteral(" ");
    } else {
        raise(BadArguments, QStringLiteral("The field type %1 is not available.").arg(type));
        return nullptr;
    }
    const int start = range->m_start;
    const int end = range->m_end;
    const int length = model.insertUnit(start, end, field);
    range->spanInserted(start, length);
    // The selection keeps its place in the text around the field.
    const int delta = length - (end - start);
    // With a range of 5 to 8 and a field of 12 characters delta is 9, so a cursor at 20 goes to
    // 29. A selection equal to that range keeps its start and ends up around the field.
    int &selStart = selectionStart();
    int &selEnd = selectionEnd();
    if (selStart >= end)
        selStart += delta;
    if (selEnd >= end)
        selEnd += delta;
    // This is for a cursor just before a range that had text: it goes behind the field. For an
    // empty range the shift above has already done so.
    if (selStart == start && selEnd == start)
        selStart = selEnd = start + length;
    return child(Field);
}

} // namespace Office
} // namespace Orvan
