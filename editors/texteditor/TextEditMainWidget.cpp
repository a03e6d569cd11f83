/*
 * Runs a rich-text window around one QTextEdit, which is either handed in or made here. Commands
 * travel from the tools through slots into the editor. The editor's state travels back through
 * updateButtons and the availability handlers, which only set the look of the tools. The tools are
 * connected to signals of user action, so that way back does not format the text again. The
 * constructor must have the editor in place before it builds the tools. The editor and the tools
 * sit behind guarded pointers, because fileClose deletes the editor and a window without actions
 * has no tools.
 */
#include "editors/texteditor/TextEditMainWidget.h"

#include "editors/richtext/TextEditRC.h"
#include "framework/app/AppEnv.h"
#include "framework/views/FinderToolBarIF.h"
#include "richtext/ResourceContainer.h"
#include "richtext/SharedTextDocument.h"
#include "richtext/UIHelpers.h"
#include "richtext/UrlOpening.h"
#include "widgets/controls/ComboBoxHelpers.h"
#include "widgets/controls/TextColorAction.h"
#include "widgets/controls/TextEditHelpers.h"
#include "widgets/windows/ShortcutClashResolver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolBar>

namespace Orvan {
namespace TextEditUI {

TextEditMainWidget::TextEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *checker,
                                       Orvan::UIUtil::ResourceContainer *resources, QTextDocument *document,
                                       int buttonSize, bool withActions, bool undoRedoToolBar,
                                       bool wordInSaveFilter, bool rtfReadable, bool wordReadable,
                                       const QString &startFolder, bool restrictFileDialog, QWidget *parent,
                                       QTextEdit *editor)
    : MainWidget(parent, false, false, true)
    , m_resources(resources)
    , m_withActions(withActions)
    , m_withUndoRedoToolBar(undoRedoToolBar)
    , m_rtfReadable(rtfReadable)
    , m_wordReadable(wordReadable)
    , m_startFolder(startFolder)
    , m_restrictFileDialog(restrictFileDialog)
{
    // Nothing here writes Word documents, so the save dialog never offers them: a save
    // under that filter would write nothing while looking like success.
    Q_UNUSED(wordInSaveFilter)
    setToolBarIconSize(buttonSize < 0 ? options()->buttonSize() : buttonSize);

    // An editor handed in keeps a parent it already has; one without a parent is adopted by the
    // window and so is deleted along with it.
    if (editor) {
        m_editor = editor;
        if (!editor->parent())
            editor->setParent(this);
    } else {
        // With neither an editor nor a container given, the window holds its own container, and
        // m_resources then points into m_ownResources.
        if (!m_resources) {
            m_ownResources = std::make_unique<Orvan::UIUtil::ResourceContainer>();
            m_resources = m_ownResources.get();
        }
        m_editor = new TextEditRC(checker, this, m_resources);
    }
    // A shared document takes its own route, but only into a TextEditRC. Any other pairing uses
    // the plain setDocument, and a null document leaves the editor with the one it made itself.
    auto *shared = qobject_cast<Orvan::UIUtil::SharedTextDocument *>(document);
    if (shared && richEdit())
        richEdit()->setSharedDocument(shared);
    else if (document)
        m_editor->setDocument(document);

    setCentralWidget(m_editor);
    setFocusProxy(m_editor);
    // As an idea's window it floats over the document window, whose keys reach it too.
    Orvan::OrvanWidgets::ShortcutClashResolver::install();

    // The parts join into one dialog filter: with RTF readable and Word not, the result is
    // "Readable Formats(*.htm *.html *.txt *.rtf)", its first word group translated.
    m_readableFilter = tr("Readable Formats") + QLatin1String("(*.htm *.html *.txt")
                       + (rtfReadable ? QLatin1String(" *.rtf") : QLatin1String(""))
                       + (wordReadable ? QLatin1String(" *.doc") : QLatin1String("")) + QLatin1Char(')');
    m_htmlFilter = tr("HTML Files (*.htm *.html)");
    m_textFilter = tr("Text Files (*.txt)");
    m_rtfFilter = tr("Rich Text Format Documents (*.rtf)");
    m_wordFilter = tr("Microsoft (tm) Word Documents (*.doc)");
    m_allFilesFilter = tr("All Files (*.*)");

    // The menu option is read once, before the tools are made, because createMenu tests
    // m_useMenuBar. createFormatActions also needs m_editor, whose current font fills the font
    // boxes.
    if (withActions) {
        m_useMenuBar = options()->useMenuBar();
        createFileActions();
        createEditActions();
        createFindBar();
        createFormatActions();
    }
    m_editor->setAcceptRichText(true);

    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TextEditMainWidget::updateButtons);
    connect(m_editor, &QTextEdit::copyAvailable, this, &TextEditMainWidget::handleCopyAvailable);
    connect(m_editor, &QTextEdit::undoAvailable, this, &TextEditMainWidget::handleUndoAvailable);
    connect(m_editor, &QTextEdit::redoAvailable, this, &TextEditMainWidget::handleRedoAvailable);

    m_editor->viewport()->setFocus(Qt::OtherFocusReason);
    // This goes straight to the editor instead of through setReadOnly, since a window without
    // actions has no tool bars to hide.
    if (!withActions)
        m_editor->setReadOnly(true);

    // The link signals belong to TextEditRC, so a plain QTextEdit gives no link clicks. Each
    // signal is overloaded, and qOverload picks the form that carries the link as text.
    if (TextEditRC *rich = richEdit()) {
        connect(rich, qOverload<const QString &>(&TextEditRC::anchorClicked), this,
                &TextEditMainWidget::onAnchorClicked);
        connect(rich, qOverload<const QString &>(&TextEditRC::anchorDoubleClicked), this,
                &TextEditMainWidget::onAnchorDoubleClicked);
    }
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TextEditMainWidget::clipboardDataChanged);

    // The clipboard signal reports changes only, so the paste command gets its first state from a
    // direct call.
    clipboardDataChanged();
    // These commands start disabled and wait for the editor's availability signals. Entries are
    // null without actions, and the undo pair also without its tool bar.
    for (QAction *action : {m_copyAction.data(), m_cutAction.data(), m_deleteAction.data(), m_undoAction.data(),
                            m_redoAction.data()}) {
        if (action)
            action->setEnabled(false);
    }
    // A virtual call made in a constructor reaches this class's version, so an override in a
    // derived window does not run for this first update.
    updateButtons();
}

// Defined here because the header only forward-declares ResourceContainer, and the unique_ptr
// needs the complete type to delete it.
TextEditMainWidget::~TextEditMainWidget() = default;

// The application environment object itself serves as the settings container, so the options are
// shared by the whole program and not kept per window.
Orvan::TextEditOptionsUI::TextEditSettingsContainer *TextEditMainWidget::options()
{
    return Orvan::OrvanBase::AppEnv::instance();
}

QTextEdit *TextEditMainWidget::textEdit() const
{
    return m_editor.data();
}

// Null both when the editor is gone and when it is not a TextEdit, so callers need just one test
// before using the extra functions.
TextEdit *TextEditMainWidget::baseEdit() const
{
    return qobject_cast<TextEdit *>(m_editor.data());
}

TextEditRC *TextEditMainWidget::richEdit() const
{
    return qobject_cast<TextEditRC *>(m_editor.data());
}

// The find colours are only stored here and take effect at the next mark-all search; the editor
// colours are applied at once.
void TextEditMainWidget::setStyleColors(const QColor &background, const QColor &selectionBackground,
                                        const QColor &selectionText, const QColor &findBackground,
                                        const QColor &findText)
{
    if (m_editor)
        Orvan::UIUtil::setTextEditColors(m_editor, background, selectionBackground, selectionText);
    m_findBackgroundColor = findBackground;
    m_findTextColor = findText;
}

void TextEditMainWidget::setDefaultTextColor(const QColor &colour)
{
    if (m_editor)
        m_editor->setTextColor(colour);
}

// The default font covers text without a font of its own. setCurrentFont then sets the format at
// the cursor, or of the selection if there is one.
void TextEditMainWidget::setDefaultFont(const QFont &font)
{
    if (!m_editor)
        return;
    if (TextEdit *edit = baseEdit())
        edit->setDefaultFont(font);
    else
        m_editor->document()->setDefaultFont(font);
    m_editor->setCurrentFont(font);
}

// --- File

void TextEditMainWidget::filePrint()
{
}

// Deletes the editor but leaves the window open. From then on textEdit() is null, isReadOnly()
// returns true and the editing slots return without effect.
void TextEditMainWidget::fileClose()
{
    delete m_editor.data();
    m_editor = nullptr;
}

// The close is accepted without a question about unsaved text; an owner that needs to act on it
// listens to closing().
void TextEditMainWidget::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closing();
}

// --- Edit

void TextEditMainWidget::editUndo()
{
    if (m_editor)
        m_editor->undo();
}

void TextEditMainWidget::editRedo()
{
    if (m_editor)
        m_editor->redo();
}

void TextEditMainWidget::editCut()
{
    if (m_editor)
        m_editor->cut();
}

void TextEditMainWidget::editCopy()
{
    if (m_editor)
        m_editor->copy();
}

// The order of the tests decides what a clipboard with several formats yields: an image wins over
// URLs, and URLs over text. Both special cases need a TextEditRC; other editors go on to the text
// paste.
void TextEditMainWidget::editPaste()
{
    if (!m_editor)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    TextEditRC *rich = richEdit();
    if (rich && data->hasImage()) {
        rich->insertImage(data->imageData().value<QImage>(), QString());
    } else if (rich && data->hasUrls()) {
        rich->insertUrls(data->urls());
    } else if (TextEdit *edit = baseEdit()) {
        edit->pasteFromClipboard();
    } else {
        m_editor->paste();
    }
}

// In the plain case textCursor() returns a copy, but removing through it still changes the
// document, and the editor's own cursor follows.
void TextEditMainWidget::editDelete()
{
    if (TextEdit *edit = baseEdit())
        edit->removeSelectedText();
    else if (m_editor)
        m_editor->textCursor().removeSelectedText();
}

// Runs on each clipboard change in the system, also in windows without a paste command, hence the
// early return.
void TextEditMainWidget::clipboardDataChanged()
{
    if (!m_pasteAction)
        return;
    if (TextEdit *edit = baseEdit())
        m_pasteAction->setEnabled(edit->canPaste());
    else
        m_pasteAction->setEnabled(m_editor && m_editor->canPaste());
}

// Copy, cut and delete all depend on a selection, so one signal drives the three of them.
void TextEditMainWidget::handleCopyAvailable(bool available)
{
    for (QAction *action : {m_copyAction.data(), m_cutAction.data(), m_deleteAction.data()}) {
        if (action)
            action->setEnabled(available);
    }
}

void TextEditMainWidget::handleUndoAvailable(bool available)
{
    if (m_undoAction)
        m_undoAction->setEnabled(available);
}

void TextEditMainWidget::handleRedoAvailable(bool available)
{
    if (m_redoAction)
        m_redoAction->setEnabled(available);
}

// --- Format

void TextEditMainWidget::textBold()
{
    // A checkable action flips its state before it emits triggered, so isChecked() is already the
    // state the user asked for. The underline and italic slots rely on the same order.
    if (m_editor && m_boldAction)
        m_editor->setFontWeight(m_boldAction->isChecked() ? QFont::Bold : QFont::Normal);
}

void TextEditMainWidget::textUnderline()
{
    if (m_editor && m_underlineAction)
        m_editor->setFontUnderline(m_underlineAction->isChecked());
}

void TextEditMainWidget::textItalic()
{
    if (m_editor && m_italicAction)
        m_editor->setFontItalic(m_italicAction->isChecked());
}

// Shared by superscript and subscript. Switching one on clears the other's button; going back to
// normal leaves the other button alone.
void TextEditMainWidget::setVerticalAlignment(QTextCharFormat::VerticalAlignment alignment, QAction *other)
{
    // The blocker below also serves as a re-entry mark: a nested call finds the signals blocked
    // and returns. Callers that block this window's signals themselves therefore get no change.
    if (!m_editor || signalsBlocked())
        return;
    const QSignalBlocker blocker(this);
    // Only the vertical alignment is set in this format, so the merge keeps font, colour and the
    // other properties of the text.
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    m_editor->mergeCurrentCharFormat(format);
    if (alignment != QTextCharFormat::AlignNormal && other)
        other->setChecked(false);
}

// With subscript active, checking superscript merges AlignSuperScript and unchecks subscript.
// Unchecking superscript merges AlignNormal.
void TextEditMainWidget::textSuperScript()
{
    const bool on = m_superscriptAction && m_superscriptAction->isChecked();
    setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal, m_subscriptAction);
}

void TextEditMainWidget::textSubScript()
{
    const bool on = m_subscriptAction && m_subscriptAction->isChecked();
    setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal, m_superscriptAction);
}

void TextEditMainWidget::textFamily(const QString &family)
{
    if (!m_editor)
        return;
    m_editor->setFontFamily(family);
    // Choosing from the box moved the focus there; giving it back lets the user type on at once.
    m_editor->viewport()->setFocus();
}

void TextEditMainWidget::textSize(const QString &size)
{
    if (!m_editor)
        return;
    bool ok = false;
    // "12" sets 12 points, while "0", "10.5" or an empty text changes nothing. The focus returns
    // to the text in either case.
    const int points = size.toInt(&ok, 10);
    if (ok && points > 0)
        m_editor->setFontPointSize(points);
    m_editor->viewport()->setFocus();
}

// List styles need a TextEdit; with any other editor the choice has no effect.
void TextEditMainWidget::textStyle(QTextListFormat::Style style)
{
    if (TextEdit *edit = baseEdit())
        edit->setListStyle(style);
}

void TextEditMainWidget::textColor()
{
    if (!m_editor)
        return;
    // The chosen colour comes back through setTextColor, which is named as a string. Renaming that
    // slot or changing its parameter would still compile but break the connection at run time.
    Orvan::UIUtil::openColorDialog(this, tr("Select Text Color"), m_editor->textColor(), this,
                                   SLOT(setTextColor(QColor)), nullptr);
}

void TextEditMainWidget::setTextColor(const QColor &colour)
{
    // An invalid colour is no choice, so text and button stay as they are.
    if (!colour.isValid() || !m_editor)
        return;
    m_editor->setTextColor(colour);
    if (m_textColorAction)
        m_textColorAction->setTextColor(colour);
    colorChanged(colour);
}

// Receives the alignment group's triggered action and finds the alignment by comparing pointers;
// an action that is none of the four does nothing.
void TextEditMainWidget::textAlign(QAction *action)
{
    if (!m_editor || !action)
        return;
    if (action == m_alignLeftAction)
        m_editor->setAlignment(Qt::AlignLeft);
    else if (action == m_alignCenterAction)
        m_editor->setAlignment(Qt::AlignHCenter);
    else if (action == m_alignRightAction)
        m_editor->setAlignment(Qt::AlignRight);
    else if (action == m_alignJustifyAction)
        m_editor->setAlignment(Qt::AlignJustify);
}

// Shows the font at the cursor in the tools. setChecked emits toggled but not triggered, so the
// style slots do not run and the text is left alone.
void TextEditMainWidget::fontChanged(const QFont &font)
{
    OrvanWidgets::ComboBoxHelpers::showTextSilently(m_fontFamilyBox, font.family(), false);
    // A size set in pixels has no point size to show.
    if (font.pointSize() > 0)
        OrvanWidgets::ComboBoxHelpers::showTextSilently(m_fontSizeBox, QString::number(font.pointSize()), false);
    // Demi-bold (63) already reads as bold, medium (57) not.
    if (m_boldAction)
        m_boldAction->setChecked(font.weight() > 57);
    if (m_italicAction)
        m_italicAction->setChecked(font.style() != QFont::StyleNormal);
    if (m_underlineAction)
        m_underlineAction->setChecked(font.underline());
}

void TextEditMainWidget::colorChanged(const QColor &colour)
{
    if (m_textColorAction)
        m_textColorAction->setTextColor(colour);
}

// The value is a set of flags, so each bit is tested instead of comparing the whole: AlignHCenter
// together with a vertical flag still finds the centre button. Checking one button unchecks the
// others through their exclusive group.
void TextEditMainWidget::alignmentChanged(int alignment)
{
    if (alignment & Qt::AlignLeft) {
        if (m_alignLeftAction)
            m_alignLeftAction->setChecked(true);
    } else if (alignment & Qt::AlignHCenter) {
        if (m_alignCenterAction)
            m_alignCenterAction->setChecked(true);
    } else if (alignment & Qt::AlignRight) {
        if (m_alignRightAction)
            m_alignRightAction->setChecked(true);
    } else if (alignment & Qt::AlignJustify) {
        if (m_alignJustifyAction)
            m_alignJustifyAction->setChecked(true);
    }
}

// Normal text unchecks both buttons. Alignments other than normal, superscript and subscript leave
// them as they were.
void TextEditMainWidget::verticalAlignmentChanged(QTextCharFormat::VerticalAlignment alignment)
{
    if (!m_superscriptAction || !m_subscriptAction)
        return;
    if (alignment == QTextCharFormat::AlignNormal || alignment == QTextCharFormat::AlignSuperScript) {
        m_superscriptAction->setChecked(alignment == QTextCharFormat::AlignSuperScript);
        m_subscriptAction->setChecked(false);
    } else if (alignment == QTextCharFormat::AlignSubScript) {
        m_superscriptAction->setChecked(false);
        m_subscriptAction->setChecked(true);
    }
}

// Runs at each cursor move and copies the format found there to the tools, so the buttons always
// describe the place where typing would go on.
void TextEditMainWidget::updateButtons()
{
    if (!m_editor)
        return;
    const QTextCharFormat format = m_editor->currentCharFormat();
    alignmentChanged(int(m_editor->alignment()));
    fontChanged(format.font());
    // Text without a foreground of its own yields a default brush, whose colour is black.
    colorChanged(format.foreground().color());
    verticalAlignmentChanged(format.verticalAlignment());
}

// --- Links

void TextEditMainWidget::onAnchorClicked(const QString &href)
{
    // Internal links are "#" followed by a UUID. A single click on another kind of link does
    // nothing here; only a double click opens it.
    if (!href.startsWith(QLatin1Char('#')))
        return;
    const QUuid id(href.mid(1));
    if (!id.isNull())
        emit anchorClicked(id);
}

void TextEditMainWidget::onAnchorDoubleClicked(const QString &href)
{
    if (!href.startsWith(QLatin1Char('#'))) {
        // The safe opener: web and mail addresses at once, anything else after a question.
        Orvan::UIUtil::openUrl(href);
        return;
    }
    // mid(1) drops the "#". Text that is not a UUID gives a null QUuid, and then no signal is
    // sent.
    const QUuid id(href.mid(1));
    if (!id.isNull())
        emit anchorDoubleClicked(id);
}

void TextEditMainWidget::linkToImage()
{
}

void TextEditMainWidget::linkToURL()
{
}

// --- Read-only mode and finding

bool TextEditMainWidget::isReadOnly() const
{
    // A window whose editor was closed counts as read-only, so callers need no separate test.
    return !m_editor || m_editor->isReadOnly();
}

void TextEditMainWidget::setReadOnly(bool readOnly)
{
    // A call that changes nothing returns before it touches the bars, so their present visibility
    // is kept.
    if (!m_editor || m_editor->isReadOnly() == readOnly)
        return;
    // The second font tool bar (bold, italic, underline, colours) and the find bar stay.
    const Orvan::TextEditOptionsUI::TextEditSettingsContainer *settings = options();
    // The options are read anew on each change of mode, so leaving read-only mode follows the
    // present settings and not those at construction. Bars that were not built are null here.
    const QList<QPair<QToolBar *, bool>> toolBars = {
        {m_fileToolBar, settings->showFileToolBar()},     {m_undoRedoToolBar, settings->showUndoToolBar()},
        {m_fontNamesToolBar, settings->showFontToolBar()}, {m_editToolBar, settings->showEditToolBar()},
        {m_formatToolBar, settings->showFormatToolBar()}, {m_styleToolBar, settings->showStyleToolBar()},
        {m_superSubToolBar, settings->showVAlignToolBar()},
    };
    if (readOnly) {
        hideMenuBar();
        for (const auto &entry : toolBars) {
            if (entry.first)
                entry.first->hide();
        }
    } else {
        // Menus exist only when the option was on when the window was built.
        if (m_useMenuBar && settings->useMenuBar())
            showMenuBar();
        // Hiding covers each listed bar, but showing only those whose option is on: with
        // showFileToolBar() false, the file bar stays hidden.
        for (const auto &entry : toolBars) {
            if (entry.first && entry.second)
                entry.first->show();
        }
    }
    m_editor->setReadOnly(readOnly);
}

void TextEditMainWidget::handleFindClicked(const QString &text, int flags)
{
    if (!m_editor)
        return;
    const bool wholeWords = flags & Orvan::FindLib::FinderToolBarIF::WholeWords;
    const bool caseSensitive = flags & Orvan::FindLib::FinderToolBarIF::CaseSensitive;
    // Marking all matches is a separate mode: the direction flag is not read and the view is not
    // scrolled.
    if (flags & Orvan::FindLib::FinderToolBarIF::MarkAll) {
        Orvan::UIUtil::highlightAllMatches(m_editor, text, caseSensitive, wholeWords, m_findTextColor,
                                    m_findBackgroundColor);
        return;
    }
    const bool forwards = flags & Orvan::FindLib::FinderToolBarIF::Forwards;
    // The view moves only when a match was found; a failed search leaves it where it is.
    if (Orvan::UIUtil::findInTextEdit(m_editor, text, caseSensitive, wholeWords, forwards))
        m_editor->ensureCursorVisible();
}

void TextEditMainWidget::handleFindClearClicked()
{
    // Extra selections lie over the text and are not part of the document, so removing them
    // changes neither the text nor its undo history.
    Orvan::UIUtil::clearExtraSelections(m_editor);
}

} // namespace TextEditUI
} // namespace Orvan
