/*
 * Turns the change signals of a document's styles and print settings into undo steps.
 * connectStyles wires the signals to slots and takes an XML snapshot of each object present. A
 * slot then hands over to recordStyleChange or recordPrintChange, which pushes a step holding the
 * previous snapshot and stores the current text as the new one. The snapshots are shared state and
 * must match the last state seen, or a later step would restore the wrong values. Undo comes back
 * through restoreStyle, whose changes to the live style travel through the same slots.
 */
#include "document/styles/DocumentSettings.h"

#include "document/styles/BibStyle.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentStyleChangeOp.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/PresentationStyle.h"
#include "document/styles/QuizdrillStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "document/styles/WebExportStyle.h"
#include "framework/undo/OperationStack.h"

#include <QDomDocument>
#include <QMetaMethod>

#include <memory>

namespace Orvan {
namespace Document {

namespace {

// The styles in member order: their recording slot, the prefix of their steps' texts and
// the place of their snapshot.
struct RecordedStyle
{
    int kind;
    // Looked up by text among the receiver's slots; a name that matches no slot leaves the style
    // unconnected without an error.
    const char *slotName;
    const char *prefix;
};

// The row number is also the index into m_snapshots, so that array needs a place for each row. A
// new style needs a row here and, unless it is read in place, a case in restoreStyle.
const RecordedStyle RecordedStyles[] = {
    {DocumentSettings::IdeaMap, "onIdeaMapStyleChanged", "IdeaMap Style setting: "},
    {DocumentSettings::TextView, "onTextViewStyleChanged", "TextView Style setting: "},
    {DocumentSettings::Bib, "onBibStyleChanged", "Bib Style setting: "},
    {DocumentSettings::Image, "onImageStyleChanged", "Image Style setting: "},
    {DocumentSettings::TOC, "onTocStyleChanged", "TOC Style setting: "},
    {DocumentSettings::Presentation, "onPresentationStyleChanged", "Presentation Style setting: "},
    {DocumentSettings::WebExport, "onWebExportStyleChanged", "WebExport Style setting: "},
    {DocumentSettings::Quizdrill, "onQuizdrillStyleChanged", "Quizdrill Style setting: "},
    {DocumentSettings::Table, "onTableStyleChanged", "Table Style setting: "},
};

// Compares for equality, so a mask of several kinds finds no row: IdeaMap gives 0 and Table gives
// 8, but the two combined give -1.
int recordedStyleIndex(int kind)
{
    for (int i = 0; i < int(sizeof(RecordedStyles) / sizeof(RecordedStyles[0])); ++i) {
        if (RecordedStyles[i].kind == kind)
            return i;
    }
    return -1;
}

// Signals that are no change of the document: Qt's own, and the upload password, which is
// a program setting and never part of a document.
bool isRecordedSignal(const QByteArray &name)
{
    return name.contains("Changed") && !name.contains("objectNameChanged") && name != "uploadPasswordChanged";
}

// The casts are unchecked: both objects must really be of type Style, so the kind given to
// restoreStyle has to match its live style.
template <typename Style>
void copyRestored(StyleBase *live, StyleBase *restored)
{
    static_cast<Style *>(live)->copyFrom(static_cast<Style *>(restored));
}

} // namespace

// Works on the meta-object at run time, so a new signal of a style is recorded without being
// listed here, as long as its name passes isRecordedSignal. A null object is ignored, which lets
// connectStyles pass on a style that is absent.
void DocumentSettings::connectChangedSignals(QObject *object, QObject *receiver, const char *slotName)
{
    if (!object || !receiver)
        return;
    const QMetaObject *receiverMeta = receiver->metaObject();
    QMetaMethod slot;
    // The first slot whose signature contains the name wins, so no slot name may be part of
    // another. An equality test would fail, because the signature includes the parameter list:
    // "onBibStyleChanged()" against "onBibStyleChanged".
    for (int i = 0; i < receiverMeta->methodCount(); ++i) {
        const QMetaMethod method = receiverMeta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.methodSignature().contains(slotName)) {
            slot = method;
            break;
        }
    }
    if (!slot.isValid())
        return;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        // With UniqueConnection a repeated call adds no second connection; otherwise one change
        // would run its slot twice once readXML has called connectStyles again.
        if (signal.methodType() == QMetaMethod::Signal && isRecordedSignal(signal.name()))
            QObject::connect(object, signal, receiver, slot, Qt::UniqueConnection);
    }
}

void DocumentSettings::connectStyles()
{
    for (const RecordedStyle &recorded : RecordedStyles)
        connectChangedSignals(style(recorded.kind), this, recorded.slotName);
    if (m_printSettings) {
        connectChangedSignals(m_printSettings, this, "onPrintSettingsChanged");
        // The names of the two group signals do not contain "Changed", so connectChangedSignals
        // passes them over and they are connected by hand.
        connect(m_printSettings.data(), &UIUtil::PrintSettings::changeGroupStarted, this,
                &DocumentSettings::onPrintChangeGroupStarted, Qt::UniqueConnection);
        connect(m_printSettings.data(), &UIUtil::PrintSettings::changeGroupFinished, this,
                &DocumentSettings::onPrintChangeGroupFinished, Qt::UniqueConnection);
    }
    // The present state becomes the baseline: after a load, the first undo step goes back to the
    // loaded values and not to those before the load.
    for (int i = 0; i < int(sizeof(RecordedStyles) / sizeof(RecordedStyles[0])); ++i) {
        if (StyleBase *recordedStyle = style(RecordedStyles[i].kind))
            m_snapshots[i] = recordedStyle->toXmlString();
    }
    if (m_printSettings)
        m_printSnapshot = m_printSettings->toXmlString();
}

// The sender is known only while a slot runs for a signal, so this has to be called from within
// one. In a direct call the name is empty, and the step's text is the bare prefix or "Page Setup".
QString DocumentSettings::callingSignalName() const
{
    const QObject *caller = sender();
    const int index = senderSignalIndex();
    if (!caller || index < 0)
        return QString();
    return QString::fromLatin1(caller->metaObject()->method(index).name());
}

void DocumentSettings::markChanged()
{
    if (!m_dirty)
        setIsDirty(true);
}

// Runs after the style has changed, so the earlier state exists only in m_snapshots. When
// labelsSize takes an idea map style from state A to B, the step holds A, its text is "IdeaMap
// Style setting: labelsSizeChanged", and B becomes the snapshot.
void DocumentSettings::recordStyleChange(int kind)
{
    const int index = recordedStyleIndex(kind);
    StyleBase *changed = style(kind);
    if (index < 0 || !changed)
        return;
    // Without an idle stack no step is made, yet the snapshot and the dirty flag still move on, as
    // the next step must start from the state reached here.
    if (m_undoStack && m_undoStack->isIdle()) {
        // Has to come before the snapshot is refreshed; afterwards the step would hold the new
        // state and its undo would change nothing.
        auto *op = new DocumentStyleChangeOp(kind, changed, m_snapshots[index]);
        op->setText(QLatin1String(RecordedStyles[index].prefix) + callingSignalName());
        m_undoStack->push(op);
    }
    m_snapshots[index] = changed->toXmlString();
    markChanged();
}

// The step is recorded before the announcements, so a listener that changes the style again finds
// the snapshot up to date. The other style slots keep the same order.
void DocumentSettings::onIdeaMapStyleChanged()
{
    recordStyleChange(IdeaMap);
    emit ideaMapStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onImageStyleChanged()
{
    recordStyleChange(Image);
    emit imageStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onTextViewStyleChanged()
{
    recordStyleChange(TextView);
    emit textViewStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onBibStyleChanged()
{
    recordStyleChange(Bib);
    emit bibStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onTocStyleChanged()
{
    recordStyleChange(TOC);
    emit tocStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onPresentationStyleChanged()
{
    recordStyleChange(Presentation);
    emit presentationStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onWebExportStyleChanged()
{
    recordStyleChange(WebExport);
    emit webExportStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onQuizdrillStyleChanged()
{
    recordStyleChange(Quizdrill);
    emit quizdrillStyleChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onTableStyleChanged()
{
    recordStyleChange(Table);
    emit tableStyleChanged();
    emit documentSettingsChanged();
}

// Names outside the table, and the empty name of a direct call, share the general text. The static
// table holds untranslated texts and tr looks them up on each call, so a change of language still
// takes effect.
QString DocumentSettings::printStepText(const QString &signalName)
{
    static const struct
    {
        const char *signal;
        const char *text;
    } Steps[] = {
        {"marginLeftChanged", QT_TR_NOOP("Change Left Margin")},
        {"marginRightChanged", QT_TR_NOOP("Change Right Margin")},
        {"marginTopChanged", QT_TR_NOOP("Change Top Margin")},
        {"marginBottomChanged", QT_TR_NOOP("Change Bottom Margin")},
        {"printUnitMeasureChanged", QT_TR_NOOP("Change Margin Unit")},
        {"paperSizeChanged", QT_TR_NOOP("Change Paper Size")},
        {"pageOrientationChanged", QT_TR_NOOP("Change Page Orientation")},
    };
    for (const auto &step : Steps) {
        if (signalName == QLatin1String(step.signal))
            return tr(step.text);
    }
    return tr("Page Setup");
}

// Needs m_printSettings to be set; both callers test it first. On false they announce nothing.
bool DocumentSettings::recordPrintChange(const QString &text)
{
    const QString current = m_printSettings->toXmlString();
    // The dirty flag's signal, or a value set back within a group, changes nothing to record.
    if (current == m_printSnapshot)
        return false;
    if (m_undoStack && m_undoStack->isIdle()) {
        auto *op = new PrintSettingsChangeOp(m_printSettings, m_printSnapshot);
        op->setText(text);
        m_undoStack->push(op);
    }
    m_printSnapshot = current;
    return true;
}

void DocumentSettings::onPrintSettingsChanged()
{
    if (!m_printSettings)
        return;
    // Within a group the snapshot stays at the state before the group, so its changes end up in
    // one step.
    if (m_printGroupDepth > 0) {
        // The step waits for the group's end; the document is changed already.
        if (m_printSettings->toXmlString() != m_printSnapshot)
            markChanged();
        return;
    }
    if (!recordPrintChange(printStepText(callingSignalName())))
        return;
    markChanged();
    emit printSettingsChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::onPrintChangeGroupStarted(const QString &text)
{
    // The outermost group names the step; nested ones just raise the depth.
    if (m_printGroupDepth++ == 0)
        m_printGroupText = text;
}

void DocumentSettings::onPrintChangeGroupFinished()
{
    // A finish without a start is ignored, so the depth does not fall below zero. With two nested
    // groups the first finish takes the depth from 2 to 1 and returns; the second reaches 0 and
    // records the step.
    if (m_printGroupDepth == 0 || --m_printGroupDepth > 0 || !m_printSettings)
        return;
    if (!recordPrintChange(m_printGroupText))
        return;
    markChanged();
    emit printSettingsChanged();
    emit documentSettingsChanged();
}

void DocumentSettings::restoreStyle(int kind, StyleBase *live, const QString &snapshot)
{
    if (!live)
        return;
    // A snapshot that does not parse leaves an empty document: the style takes its defaults.
    QDomDocument document;
    document.setContent(snapshot, false);
    if (kind == Quizdrill) {
        // The quiz time changes only by reading.
        live->readXML(document);
        return;
    }
    // The snapshot is read into a temporary style and copied from there. The live object itself
    // stays, so pointers and connections to it remain valid.
    std::unique_ptr<StyleBase> restored(createStyle(kind));
    if (!restored)
        return;
    restored->readXML(document);
    switch (kind) {
    case IdeaMap:
        copyRestored<IdeaMapStyle>(live, restored.get());
        break;
    case TextView:
        copyRestored<TextViewStyle>(live, restored.get());
        break;
    case Bib:
        copyRestored<BibStyle>(live, restored.get());
        break;
    case Presentation:
        copyRestored<PresentationStyle>(live, restored.get());
        break;
    case TOC:
        copyRestored<TOCStyle>(live, restored.get());
        break;
    case Image:
        copyRestored<ImageStyle>(live, restored.get());
        break;
    case WebExport:
        copyRestored<WebExportStyle>(live, restored.get());
        break;
    case Table:
        copyRestored<TableStyle>(live, restored.get());
        break;
    default:
        break;
    }
}

} // namespace Document
} // namespace Orvan
