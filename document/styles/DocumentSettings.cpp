/*
 * Creates and owns a document's nine styles and its page setup, and keeps title, description and
 * preview beside them. Styles are reached by typed getters or by kind bit; both routes pass
 * through one helper that logs when a style is null. A plain value that differs is stored first,
 * then announced by its own signal and by documentSettingsChanged, while the dirty flag has a
 * signal of its own. copyFrom feeds the plain values through these setters and lets the existing
 * styles copy from their counterparts.
 */
#include "document/styles/DocumentSettings.h"

#include "document/DocumentLogging.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/PresentationStyle.h"
#include "document/styles/QuizdrillStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "document/styles/WebExportStyle.h"
#include "framework/undo/OperationStack.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

namespace Orvan {
namespace Document {

// The object has no QObject parent, so whoever creates it must delete it. The stack is not owned:
// it is held in a QPointer, which turns null if the stack is destroyed first.
DocumentSettings::DocumentSettings(OrvanUtil::OperationStack *undoStack, Util::VariableContainer *variables,
                                   UIUtil::VariableTable *variableTable)
    : QObject(nullptr)
    , UIUtil::SettingsContainer(variables, variableTable)
    , m_undoStack(undoStack)
{
    // Every style and the print settings receive this object as their parent.
    m_ideaMapStyle = new IdeaMapStyle(this);
    m_bibStyle = new BibStyle(this);
    m_imageStyle = new ImageStyle(this);
    m_textViewStyle = new TextViewStyle(this);
    m_tocStyle = new TOCStyle(this);
    m_presentationStyle = new PresentationStyle(this);
    m_webExportStyle = new WebExportStyle(this);
    m_quizdrillStyle = new QuizdrillStyle(this);
    m_printSettings = new DocumentPrintSettings(this);
    // Print settings start with A4; under the English default localization the setter switches
    // them to Letter, which also calls their setDirty.
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::DefaultLocalizationEN))
        m_printSettings->setPaperSize(QPageSize::Letter);
    m_tableStyle = new TableStyle(this);
}

DocumentSettings::~DocumentSettings()
{
    // Styles are deleted here, while the members of this object still exist; QObject would delete
    // remaining children only after those members are gone. The print settings are not in this
    // list and are left to their parent.
    delete m_ideaMapStyle;
    delete m_textViewStyle;
    delete m_bibStyle;
    delete m_imageStyle;
    delete m_tocStyle;
    delete m_presentationStyle;
    delete m_webExportStyle;
    delete m_quizdrillStyle;
    delete m_tableStyle;
}

// --- styles ---

namespace {
// Being a template, it returns the pointer with its own type, so the getters need no cast. It only
// reports a null and passes it on; callers still receive null.
template <typename Style>
Style *settingsStyle(Style *style, const char *warning)
{
    // The text goes in as an argument to "%s", so a percent sign in it would not be taken for a
    // format.
    if (!style)
        qCWarning(lcDocument, "%s", warning);
    return style;
}
} // namespace

IdeaMapStyle *DocumentSettings::ideaMapStyle() const
{
    return settingsStyle(m_ideaMapStyle, "Fatal: DocumentSettings object has no IdeaMapStyle");
}

TextViewStyle *DocumentSettings::textViewStyle() const
{
    return settingsStyle(m_textViewStyle, "Fatal: DocumentSettings object has no TextViewStyle");
}

BibStyle *DocumentSettings::bibStyle() const
{
    return settingsStyle(m_bibStyle, "Fatal: DocumentSettings object has no BibStyle");
}

ImageStyle *DocumentSettings::imageStyle() const
{
    return settingsStyle(m_imageStyle, "Fatal: DocumentSettings object has no ImageStyle");
}

TOCStyle *DocumentSettings::tocStyle() const
{
    return settingsStyle(m_tocStyle, "Fatal: DocumentSettings object has no TOCStyle");
}

PresentationStyle *DocumentSettings::presentationStyle() const
{
    return settingsStyle(m_presentationStyle, "Fatal: DocumentSettings object has no PresentationStyle");
}

WebExportStyle *DocumentSettings::webExportStyle() const
{
    return settingsStyle(m_webExportStyle, "Fatal: DocumentSettings object has no WebExportStyle");
}

QuizdrillStyle *DocumentSettings::quizdrillStyle() const
{
    return settingsStyle(m_quizdrillStyle, "Fatal: DocumentSettings object has no QuizdrillStyle");
}

TableStyle *DocumentSettings::tableStyle() const
{
    return settingsStyle(m_tableStyle, "Fatal: DocumentSettings object has no TableStyle");
}

// Expects exactly one kind bit. A combined mask such as IdeaMap | TextView, which is 3, matches no
// case and gives null without a warning, as does All. To handle a mask, call this once per bit.
StyleBase *DocumentSettings::style(int kind) const
{
    switch (kind) {
    case IdeaMap:
        return ideaMapStyle();
    case TextView:
        return textViewStyle();
    case Bib:
        return bibStyle();
    case Presentation:
        return presentationStyle();
    case TOC:
        return tocStyle();
    case Image:
        return imageStyle();
    case WebExport:
        return webExportStyle();
    case Quizdrill:
        return quizdrillStyle();
    case Table:
        return tableStyle();
    default:
        return nullptr;
    }
}

QPointer<DocumentPrintSettings> DocumentSettings::printSettings() const
{
    // Returned as a QPointer, so a holder that outlives the print settings finds null instead of a
    // dangling pointer. Unlike the style getters, this logs nothing.
    return m_printSettings;
}

// The new style has no parent and is not tied to any settings object, so the caller owns it. The
// cases mirror those of style(): a new kind must be added to both switches, or one of them will
// answer null for it.
StyleBase *DocumentSettings::createStyle(int kind)
{
    switch (kind) {
    case IdeaMap:
        return new IdeaMapStyle;
    case TextView:
        return new TextViewStyle;
    case Bib:
        return new BibStyle;
    case Presentation:
        return new PresentationStyle;
    case TOC:
        return new TOCStyle;
    case Image:
        return new ImageStyle;
    case WebExport:
        return new WebExportStyle;
    case Quizdrill:
        return new QuizdrillStyle;
    case Table:
        return new TableStyle;
    default:
        return nullptr;
    }
}

// --- plain values ---

void DocumentSettings::setTitle(const QString &title)
{
    // Qt treats a null and an empty string as equal, so replacing one with the other announces
    // nothing.
    if (m_title == title)
        return;
    // Stored before the signals, so receivers that ask title() get the new text. The specific
    // signal goes out before the general one; the dirty flag is not set here.
    m_title = title;
    emit titleChanged(title);
    emit documentSettingsChanged();
}

void DocumentSettings::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged(description);
    emit documentSettingsChanged();
}

void DocumentSettings::setPreview(const QImage &preview)
{
    // Compares picture contents, so a newly made but identical preview raises no signals. For two
    // equal pictures this can mean going through all their pixels.
    if (m_preview == preview)
        return;
    m_preview = preview;
    emit previewChanged(preview);
    emit documentSettingsChanged();
}

void DocumentSettings::setIsDirty(bool dirty)
{
    if (m_dirty == dirty)
        return;
    m_dirty = dirty;
    // documentSettingsChanged is not emitted here, so setting or clearing the flag is not mistaken
    // for a change of content.
    emit isDirtyChanged(dirty);
}

void DocumentSettings::setDirty()
{
    setIsDirty(true);
}

QString DocumentSettings::htmlStyleTagsHelpText()
{
    // The whole table is one translation text, so any edit to it, even to markup, detaches
    // existing translations. Escaped brackets show a tag as typed, while the plain tags in the
    // output column are rendered as the sample.
    return tr("<br>The font can be changed using HTML style tags:<br><table>\n"
              "<tr><td>Tag</td><td>Output</td></tr>\n"
              "<tr><td>&lt;b&gt;text&lt;/b&gt;</td><td>Bold text, i.e. <b>bold</b></td></tr>\n"
              "<tr><td>&lt;i&gt;text&lt;/i&gt;</td><td>Italic text, i.e. <i>italic</i></td></tr>\n"
              "<tr><td>&lt;u&gt;text&lt;/u&gt;</td><td>Underlined text, i.e. <u>underlined</u></td></tr>\n"
              "<tr><td>&lt;em&gt;text&lt;/em&gt;</td><td>Emphasised text, i.e. <em>emphasised</em></td></tr>\n"
              "<tr><td>&lt;strong&gt;text&lt;/strong&gt;</td><td>Strong text, i.e. <strong>strong</strong></td></tr>\n"
              "<tr><td>&lt;subb&gt;text&lt;/sub&gt;</td><td>Subscripted text, i.e. <sub>sub</sub>scripted</td></tr>\n"
              "<tr><td>&lt;supb&gt;text&lt;/sup&gt;</td><td>Superscripted text, i.e. <sup>super</sup>scripted</td>"
              "</tr>\n"
              "</table>");
}

// --- copying ---

void DocumentSettings::copyFrom(const DocumentSettings *other)
{
    // Without a source, the settings stay as they are.
    if (!other)
        return;
    // The setters skip equal values, so copying from settings with the same title, description and
    // preview emits none of their signals.
    setTitle(other->m_title);
    setDescription(other->m_description);
    setPreview(other->m_preview);
    // The quiz time and the page setup stay with the document.
    ideaMapStyle()->copyFrom(other->ideaMapStyle());
    // Each style copies into the object already here instead of being replaced, so pointers handed
    // out earlier by the getters and connections to the styles stay valid.
    textViewStyle()->copyFrom(other->textViewStyle());
    bibStyle()->copyFrom(other->bibStyle());
    imageStyle()->copyFrom(other->imageStyle());
    tocStyle()->copyFrom(other->tocStyle());
    presentationStyle()->copyFrom(other->presentationStyle());
    webExportStyle()->copyFrom(other->webExportStyle());
    // A new style must be added to this list by hand, or its values will not be carried over.
    tableStyle()->copyFrom(other->tableStyle());
}

} // namespace Document
} // namespace Orvan
