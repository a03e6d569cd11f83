// Cross references of the .docx export: keys written in place of idea links while the ideas
// are written, replaced by Word cross references once every target is in the document.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;
using namespace WordConst;

namespace {

// Length of a UUID in Id128 form: hexadecimal digits without braces or hyphens, so no punctuation
// splits the key when the text is walked word by word.
constexpr int CrossReferenceKeyLength = 32;


} // namespace

// All links to one idea share one key. Both maps are filled together and must stay in step: one
// finds the key while writing, the other finds the idea while resolving.
QString MSDocxExporter::crossReferenceKey(const QUuid &ideaId)
{
    const auto known = m_crossReferenceKeyOf.constFind(ideaId);
    if (known != m_crossReferenceKeyOf.cend())
        return known.value();
    QString key = QUuid::createUuid().toString(QUuid::Id128);
    m_crossReferenceKeys.insert(key, ideaId);
    m_crossReferenceKeyOf.insert(ideaId, key);
    return key;
}

// A second call for the same idea replaces the first entry. Negative ordinals are all stored as
// -1, which resolveCrossReferences reads as "place unknown".
void MSDocxExporter::setHeadingText(const QUuid &ideaId, const QString &text, int headingOrdinal)
{
    m_headings.insert(ideaId, qMakePair(text, headingOrdinal >= 0 ? headingOrdinal : -1));
}

QStringList MSDocxExporter::crossReferenceItems(int referenceType) const
{
    if (!m_document)
        return QStringList();
    return m_document->dynamicCall(Sig::GetCrossReferenceItems, {referenceType}).toStringList();
}

// Runs after the last idea is written. It fetches Word's headings, walks the text once to count
// the words for the progress display, then walks it again and replaces each key by a reference or
// by plain text.
void MSDocxExporter::resolveCrossReferences(Document::DocumentObj *document)
{
    const QList<QPair<int, QString>> lists{
        {NumberedItems, tr("Getting Numbered Items...")}, {Headings, tr("Getting Headings...")},
        {Bookmarks, tr("Getting Bookmarks...")},         {Footnotes, tr("Getting Footnotes...")},
        {Endnotes, tr("Getting Endnotes...")},           {Figures, tr("Getting Figure References...")},
        {Tables, tr("Getting Table References...")}};
    QStringList headings;
    for (const auto &list : lists) {
        emit logMessage(list.second);
        const QStringList items = crossReferenceItems(list.first);
        if (list.first == Headings)
            headings = items;
    }
    // Trims each item and collapses its inner white space, the form in which writeIdea notes
    // numbered headings. The order is untouched, so an item's index still equals its ordinal.
    for (QString &heading : headings)
        heading = heading.simplified();
    // Without a key in the text the word-by-word walk would change nothing.
    if (m_crossReferenceKeys.isEmpty())
        return;

    std::unique_ptr<AutomationObject> selection(m_word->querySubObject(Sig::Selection));
    // Without a selection, selecting the empty range at the start may produce one. If it does not,
    // the keys stay unresolved and nothing is thrown.
    if (!selection) {
        std::unique_ptr<AutomationObject> start(m_document->querySubObject(Sig::RangeStartEnd, {0, 0}));
        if (start) {
            start->dynamicCall(Sig::Select);
            selection.reset(m_word->querySubObject(Sig::Selection));
        }
    }
    if (!selection)
        return;
    watchComErrors(selection.get());
    selection->dynamicCall(Sig::Collapse, WordConst::collapseToStart());
    selection->dynamicCall(Sig::HomeKey, WordConst::wholeStoryMove());

    emit logMessage(tr("Adding Cross References..."));
    // Counted before each move, so the word under the selection is included: with three words two
    // moves succeed, the third finds nothing, and the count is 3.
    int words = 0;
    for (;;) {
        ++words;
        std::unique_ptr<AutomationObject> next(selection->querySubObject(Sig::Next, WordConst::nextWord()));
        if (!next)
            break;
        next->dynamicCall(Sig::Select);
    }
    emit logTotalSteps(words);
    // The count left the selection at the end, so it goes back to the start for the second walk.
    selection->dynamicCall(Sig::HomeKey, WordConst::wholeStoryMove());

    Document::Node *root = document->rootNode();
    for (int step = 1;; ++step) {
        emit logProgress(step);
        const QString text = selection->property(Sig::Text).toString();
        // Only words as long as a key are looked up; most are not.
        const QString key = text.size() >= CrossReferenceKeyLength ? text.left(CrossReferenceKeyLength) : QString();
        if (!key.isEmpty() && m_crossReferenceKeys.contains(key)) {
            if (text.size() > CrossReferenceKeyLength) {
                // A word in Word includes its trailing space. For a key at 100 with one space the
                // text has 33 characters and ends at 133, so the new end is 133 - 33 + 32 = 132.
                // The space stays outside the selection and is not replaced with the key.
                const int end = selection->property(Sig::End).toInt();
                selection->dynamicCall(Sig::SetEnd, {end - text.size() + CrossReferenceKeyLength});
            }
            const QUuid targetId = m_crossReferenceKeys.value(key);
            Document::IdeaNode *target =
                root ? Document::IdeaNode::dynamicCastFromNode(root->findById(targetId)) : nullptr;
            if (!target) {
                selection->dynamicCall(Sig::InsertAfter, {QStringLiteral("???????????")});
                selection->dynamicCall(Sig::Select);
            } else {
                QVariantList reference;
                QString failure;
                const int kind = target->ideaType();
                if (kind == TableIdea) {
                    // Word's table captions are addressed by their place, counted from 1, so the
                    // idea's table number serves as the item index. Without a positive number no
                    // reference is made and the title is used below.
                    const int number = target->tableNo(layer());
                    if (number > 0) {
                        reference = {Tables, LabelAndNumberKind, number, true, false};
                        failure = QStringLiteral("Failed to insert table reference.");
                    }
                } else if (kind == ImageIdea) {
                    const int number = target->imageNo(layer());
                    if (number > 0) {
                        reference = {Figures, LabelAndNumberKind, number, true, false};
                        failure = QStringLiteral("Failed to insert image reference.");
                    }
                } else if (kind != ReferenceIdea) {
                    // An idea that got no heading yields an empty text and -1, and so no heading
                    // reference.
                    const QPair<QString, int> written = m_headings.value(targetId, qMakePair(QString(), -1));
                    const QString &heading = written.first;
                    int index = -1;
                    // The target's own heading where its place in the list is known, so that
                    // two ideas with one heading text each keep their own target.
                    const int ordinal = written.second;
                    // The ordinal is trusted only if the text at that place agrees; otherwise the
                    // last heading with the same text is taken. With "Notes" at ordinals 1 and 4,
                    // a link to the second finds "Notes" at 4 and keeps its own target.
                    if (ordinal >= 0 && ordinal < headings.size() && headings.at(ordinal) == heading)
                        index = ordinal;
                    else
                        index = headings.lastIndexOf(heading);
                    if (!heading.isEmpty() && index >= 0) {
                        // Word counts the items from 1 and the list here from 0, so ordinal 4
                        // becomes item 5.
                        reference = {Headings, HeadingTextKind, index + 1, true, false};
                        failure = QStringLiteral("Failed to insert cross reference.");
                    }
                }
                // An empty list means that no target was found in Word. The title then takes the
                // key's place, with line breaks turned into spaces so that it cannot split the
                // paragraph.
                if (!reference.isEmpty()) {
                    // Clears older errors, so that the check after the call sees only what this
                    // insertion reported.
                    watchComErrors(selection.get());
                    selection->dynamicCall(Sig::InsertCrossReference, reference);
                    if (m_comErrorCode != 0)
                        throw Util::Exception(comErrorText(failure));
                } else if (kind != ReferenceIdea || !target->title().isEmpty()) {
                    // Nothing in Word to refer to: the reader sees the target's title, not the key.
                    selection->setProperty(Sig::Text, target->title().simplified());
                    selection->dynamicCall(Sig::Collapse, {0});
                }
            }
        }
        // Asked for only after the replacement, so the walk goes on from the changed text. No next
        // word means the end of the document and is the normal way out.
        std::unique_ptr<AutomationObject> next(selection->querySubObject(Sig::Next, WordConst::nextWord()));
        if (!next) {
            emit logHideProgress();
            return;
        }
        next->dynamicCall(Sig::Select);
    }
}

} // namespace Persistence
} // namespace Orvan
