/*
 * Shows the progress and log of a spell-check run and, for a rejected word, a page with its
 * suggestions. The caller fills the page with setHasSuggestions(), setResult() and
 * showChoicePage(); a button then completes the stored result in choose() and sends it out with
 * choiceMade(). Stopping is a flag the run reads through isStopped(), so neither Cancel nor Stop
 * closes the window by itself. Closing it by any route goes through announceClosing(), which
 * reports a stop once.
 */
#include "language/spelling/SpellCheckDialog.h"

#include "framework/managers/HelpKey.h"
#include "widgets/controls/ScreenLayout.h"
#include "ui_SpellCheckDialogBase.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>

namespace Orvan {
namespace SpellCheckerLib {

SpellCheckDialog::SpellCheckDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SpellCheckDialogBase>())
{
    setModal(true);
    // The dialog is deleted after closing, so whoever keeps a pointer to it needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    m_ui->stackedWidget->setCurrentWidget(m_ui->logPage);
    m_ui->misspelledWordLineEdit->setReadOnly(true);
    m_ui->suggestionsListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->spellCheckLogTB->setVisible(m_ui->showDetailsCB->isChecked());

    connect(m_ui->showDetailsCB, &QCheckBox::toggled, this, &SpellCheckDialog::handleShowDetailsToggled);
    connect(m_ui->cancelPB, &QPushButton::clicked, this, &SpellCheckDialog::handleCancelClicked);
    connect(m_ui->replacePushButton, &QPushButton::clicked, this, &SpellCheckDialog::replacePressed);
    connect(m_ui->replaceAllPushButton, &QPushButton::clicked, this, &SpellCheckDialog::replaceAllPressed);
    connect(m_ui->ignorePushButton, &QPushButton::clicked, this, &SpellCheckDialog::ignorePressed);
    connect(m_ui->ignoreAllPushButton, &QPushButton::clicked, this, &SpellCheckDialog::ignoreAllPressed);
    connect(m_ui->addPushButton, &QPushButton::clicked, this, &SpellCheckDialog::addPressed);
    connect(m_ui->stopPushButton, &QPushButton::clicked, this, &SpellCheckDialog::stopPressed);
    connect(m_ui->suggestionsListBox, &QListWidget::currentItemChanged, this,
            &SpellCheckDialog::suggestionHighlighted);
    connect(m_ui->suggestionsListBox, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::suggestionSelected);
    OrvanBase::answerHelpKey(this, tr("spell_checking.html"));
}

// Defined here, where the generated form class is complete, as the unique_ptr needs it to delete
// the form.
SpellCheckDialog::~SpellCheckDialog() = default;

void SpellCheckDialog::setResult(const SpellResult &result)
{
    m_result = SpellResult();
    m_ui->misspelledWordLineEdit->clear();
    m_ui->replacementWordLineEdit->clear();
    m_ui->suggestionsListBox->clear();
    m_result = result;
    m_ui->misspelledWordLineEdit->setText(result.word);
    m_ui->suggestionsListBox->addItems(result.suggestions);
    // Selecting the first row triggers suggestionHighlighted(), which fills the replacement field.
    // Without suggestions the field stays empty.
    if (m_ui->suggestionsListBox->count() > 0)
        m_ui->suggestionsListBox->setCurrentRow(0);
}

// Without suggestions both Replace buttons are disabled, so setHasSuggestions() has to be called
// first.
void SpellCheckDialog::showChoicePage()
{
    m_ui->stackedWidget->setCurrentWidget(m_ui->userChoicePage);
    m_ui->replacePushButton->setEnabled(m_hasSuggestions);
    m_ui->replaceAllPushButton->setEnabled(m_hasSuggestions);
    show();
}

void SpellCheckDialog::standBeside(const QRect &word)
{
    if (word.isEmpty() || (isVisible() && !frameGeometry().intersects(word)))
        return;
    // Null when the word's centre lies on no screen; the dialog's own screen is used then.
    QScreen *screen = QGuiApplication::screenAt(word.center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    QSize frame = frameGeometry().size();
    // Before it is first shown the window system has not framed it yet: its title bar will
    // take room too.
    if (!isVisible() && frame == size())
        frame.rheight() += style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    move(UIUtil::besideRect(word, frame, screen->availableGeometry()));
}

void SpellCheckDialog::appendLog(const QString &line)
{
    m_ui->spellCheckLogTB->append(line);
}

void SpellCheckDialog::setProgressMaximum(int maximum)
{
    m_ui->spellCheckProgressPB->setMaximum(maximum);
}

void SpellCheckDialog::setProgressValue(int value)
{
    m_ui->spellCheckProgressPB->setValue(value);
}

int SpellCheckDialog::progressValue() const
{
    return m_ui->spellCheckProgressPB->value();
}

void SpellCheckDialog::handleShowDetailsToggled(bool on)
{
    m_ui->spellCheckLogTB->setVisible(on);
}

// Just raises the flag and announces it; the controller sees it before it checks another word and
// ends the run itself.
void SpellCheckDialog::handleCancelClicked()
{
    m_stopped = true;
    emit cancelled();
}

// Starts from the result given to setResult(), so the word and its suggestions travel back with
// the choice. Without takeReplacement the text typed in the replacement field is not taken over.
void SpellCheckDialog::choose(int choice, bool takeReplacement)
{
    m_result.choice = choice;
    if (takeReplacement)
        m_result.replacement = m_ui->replacementWordLineEdit->text();
    // A directly connected slot may call setResult() for the next word before this returns, so it
    // must copy what it needs first.
    emit choiceMade(m_result);
}

void SpellCheckDialog::replacePressed()
{
    choose(SpellResult::Replace, true);
}

void SpellCheckDialog::replaceAllPressed()
{
    choose(SpellResult::ReplaceAll, true);
}

void SpellCheckDialog::ignorePressed()
{
    choose(SpellResult::Ignore, false);
}

void SpellCheckDialog::ignoreAllPressed()
{
    choose(SpellResult::IgnoreAll, false);
}

void SpellCheckDialog::addPressed()
{
    choose(SpellResult::AddToDictionary, true);
}

void SpellCheckDialog::stopPressed()
{
    choose(SpellResult::Stop, false);
}

void SpellCheckDialog::suggestionHighlighted(QListWidgetItem *current, QListWidgetItem *)
{
    // Clearing the list reports a null current item, which must not touch the replacement.
    if (current)
        m_ui->replacementWordLineEdit->setText(current->text());
}

void SpellCheckDialog::suggestionSelected(QListWidgetItem *item)
{
    if (!item)
        return;
    // Set before replacePressed(), which reads the replacement back from this field.
    m_ui->replacementWordLineEdit->setText(item->text());
    replacePressed();
}

// Closing can arrive here twice: QDialog::closeEvent() calls reject() on a visible dialog, and a
// listener to closing() may call close(). The guard is set before the signals go out, so they are
// sent once.
void SpellCheckDialog::announceClosing()
{
    if (m_closing)
        return;
    m_closing = true;
    m_result.choice = SpellResult::Stop;
    // Set before the signals, because the controller resumes its walk inside closing() and must
    // find the run stopped.
    m_stopped = true;
    emit cancelled();
    emit closing();
}

void SpellCheckDialog::closeEvent(QCloseEvent *event)
{
    announceClosing();
    QDialog::closeEvent(event);
}

void SpellCheckDialog::reject()
{
    // Escape closes the dialog as its close button does.
    announceClosing();
    QDialog::reject();
}

} // namespace SpellCheckerLib
} // namespace Orvan
