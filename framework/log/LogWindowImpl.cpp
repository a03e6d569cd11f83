/*
 * Collects the messages of an operation, shows them with its progress, and passes on the user's
 * wish to cancel. Levelled messages are kept in m_log whether or not the window is visible; the
 * text view is only a rendering of them, rebuilt when the window is shown, the level filter
 * changes or the log is cleared. logStart() starts a timer that brings the window up, and
 * logDone() stops it and hides the window. Closing also just hides it, so collecting goes on.
 */
#include "framework/log/LogWindowImpl.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace Orvan {
namespace UIUtil {

namespace {

constexpr int kShowDelayMs = 2000;
constexpr int kLevelDebug = 1;
constexpr int kLevelInfo = 3;
constexpr int kLevelFatal = 6;
constexpr int kLevelShowWindow = 8;

// An empty result means the line keeps the view's normal text colour.
QString levelColour(int level)
{
    switch (level) {
    case 4:
        return QStringLiteral("#800080");
    case 5:
        return QStringLiteral("#FFA500");
    case 6:
        return QStringLiteral("#FF0000");
    default:
        return QString();
    }
}

QString levelBody(int level, const QString &text)
{
    switch (level) {
    case 2:
        return LogWindowImpl::tr("Detail: %1").arg(text);
    case 3:
        return LogWindowImpl::tr("Info: %1").arg(text);
    case 4:
        return LogWindowImpl::tr("Warning: %1").arg(text);
    case 5:
        return LogWindowImpl::tr("Error: %1").arg(text);
    case 6:
        return LogWindowImpl::tr("Fatal Error: %1").arg(text);
    default:
        return text;
    }
}

} // namespace

LogWindowImpl::LogWindowImpl(const QString &title, QWidget *parent, int delay)
    : QDialog(parent)
{
    setupUi(this);
    setWindowTitle(title);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &LogWindowImpl::onButtonBoxButtonClicked);
    buttonBox->hide();
    logDetailGB->hide();
    logTextLabel->hide();
    logProgressBar->hide();
    adjustSize();
    logTextEdit->setReadOnly(true);
    // A negative delay creates no timer; the window then comes up by itself only for a message of
    // level kLevelShowWindow.
    if (delay >= 0) {
        m_showTimer = new QTimer(this);
        m_showTimer->setSingleShot(true);
        m_showTimer->setInterval(delay);
        connect(m_showTimer, &QTimer::timeout, this, &LogWindowImpl::showIfHidden);
    }
    connect(clearPB, &QPushButton::clicked, this, &LogWindowImpl::onClearClicked);

    const QString levelNames[] = {tr("Debug"), tr("Detail"), tr("Info"), tr("Warning"), tr("Error"), tr("Fatal")};
    for (int level = kLevelDebug; level <= kLevelFatal; ++level)
        logDetailCB->addItem(QIcon(), levelNames[level - kLevelDebug], level);
    // The filter starts at Info, index 3 - 1 = 2. It is set before the signal is connected, so it
    // triggers no rebuild during construction.
    logDetailCB->setCurrentIndex(kLevelInfo - kLevelDebug);
    connect(logDetailCB, qOverload<int>(&QComboBox::currentIndexChanged), this, &LogWindowImpl::onLogDetailSelected);
}

QWidget *LogWindowImpl::create(const QString &title, QWidget *parent, int delay)
{
    return new LogWindowImpl(title, parent, delay);
}

// The line is escaped before the colour span is put around it, so the span remains the only
// markup. The values are filled in by one arg() call, so a "%1" inside a message stays as it is.
QString LogWindowImpl::entryLine(const LogEntry &entry)
{
    // Messages carry file names and document text: shown as text, never as markup.
    const QString line = QStringLiteral("%1 %2: %3")
                             .arg(entry.source, entry.time.toString(QStringLiteral("HH:mm:ss.zzz")),
                                  levelBody(entry.level, entry.text))
                             .toHtmlEscaped();
    const QString colour = levelColour(entry.level);
    if (colour.isEmpty())
        return line;
    return QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(colour, line);
}

void LogWindowImpl::logStart()
{
    // Only the view is emptied: entries in m_log stay and return at the next rebuild.
    logTextEdit->clear();
    m_done = false;
    if (m_showTimer)
        m_showTimer->start(kShowDelayMs);
    logProgressBar->hide();
}

void LogWindowImpl::logMessage(const QString &text, int level)
{
    // Takes the arguments in the order of LogClient::message().
    logMessage(level, text);
}

void LogWindowImpl::logMessage(int level, const QString &text)
{
    if (level == 0 || level == 7)
        return;
    // This level is a request to bring the window up; its text is not logged.
    if (level == kLevelShowWindow) {
        showIfHidden();
        return;
    }
    LogEntry entry;
    // sender() is set only while a signal is calling this slot, so a direct call is logged as
    // coming from "Unknown".
    const QObject *source = sender();
    entry.source = source ? source->objectName() : QString();
    if (entry.source.isEmpty())
        entry.source = QStringLiteral("Unknown");
    entry.time = QDateTime::currentDateTime();
    entry.level = level;
    entry.text = text;
    m_log.append(entry);
    // While visible every new entry is shown at once; the filter applies on rebuilds.
    if (isVisible())
        appendHtmlParagraph(entryLine(entry));
}

void LogWindowImpl::logMessage(const QString &text)
{
    // Unlevelled text goes to the view alone and not into m_log, so the next rebuild removes it.
    showLogView();
    appendPlainParagraph(text);
}

void LogWindowImpl::logStepTitle(const QString &title)
{
    // isHidden() tells the label's own state; isVisible() would also be false whenever the window
    // itself is not on screen.
    if (logTextLabel->isHidden()) {
        logTextLabel->show();
        adjustSize();
    }
    logTextLabel->setText(title);
}

void LogWindowImpl::logTotalSteps(int total)
{
    if (logProgressBar->isHidden()) {
        logProgressBar->show();
        adjustSize();
    }
    // With the minimum at 0, a total of 0 turns the bar into Qt's busy indicator.
    logProgressBar->setMaximum(total);
}

void LogWindowImpl::logProgress(int value)
{
    logProgressBar->setValue(value);
}

// A bar still at -1 with minimum 0 goes to 1 on the first step; adding 1 to the raw value would
// show 0.
void LogWindowImpl::logIncProgress()
{
    // The bar starts below its minimum until the first step is reported.
    logProgressBar->setValue(qMax(logProgressBar->value(), logProgressBar->minimum()) + 1);
}

void LogWindowImpl::logHideProgress()
{
    logProgressBar->hide();
}

void LogWindowImpl::showIfHidden()
{
    if (!isVisible())
        show();
    else
        raise();
}

void LogWindowImpl::logDone()
{
    // Without this, an operation that ends before the timer fires would still make the window pop
    // up afterwards.
    if (m_showTimer)
        m_showTimer->stop();
    m_done = true;
    hide();
}

void LogWindowImpl::setShowCancelButton(bool show)
{
    buttonBox->setStandardButtons(show ? QDialogButtonBox::Cancel : QDialogButtonBox::Close);
    // The row is offered only while the operation can act on a cancel request.
    buttonBox->setVisible(show);
}

void LogWindowImpl::onButtonBoxButtonClicked(QAbstractButton *button)
{
    if (!button)
        return;
    switch (buttonBox->standardButton(button)) {
    case QDialogButtonBox::Close:
        hide();
        break;
    case QDialogButtonBox::Cancel:
        showLogView();
        appendPlainParagraph(tr("Cancelling..."));
        // Cancelling is only a request: the window stays open, with the note just added, until the
        // operation reports its end.
        emit cancelClicked();
        break;
    default:
        break;
    }
}

void LogWindowImpl::onClearClicked()
{
    // The entries themselves must go, or the next rebuild would bring them back.
    m_log.clear();
    rebuildView();
}

void LogWindowImpl::onLogDetailSelected(int)
{
    // Entries of every kept level are still in m_log, so choosing a lower level brings earlier
    // ones back into view.
    rebuildView();
}

void LogWindowImpl::closeEvent(QCloseEvent *event)
{
    hide();
    event->accept();
}

void LogWindowImpl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Entries that arrived while the window was hidden were not rendered, so the view is built
    // from m_log now. The filter group first appears once there is something to filter.
    if (!m_log.isEmpty()) {
        logDetailGB->show();
        rebuildView();
    }
}

void LogWindowImpl::showLogView()
{
    if (logTextEdit->isHidden()) {
        logTextEdit->show();
        setSizeGripEnabled(true);
        adjustSize();
    }
}

void LogWindowImpl::appendHtmlParagraph(const QString &html)
{
    // A separate cursor leaves the user's own caret and selection alone. An empty document already
    // has one block, so a new one is inserted only after existing text; its fresh formats keep the
    // previous line's colour from carrying over.
    QTextCursor cursor(logTextEdit->document());
    cursor.movePosition(QTextCursor::End);
    if (!logTextEdit->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(html);
}

void LogWindowImpl::appendPlainParagraph(const QString &text)
{
    QTextCursor cursor(logTextEdit->document());
    cursor.movePosition(QTextCursor::End);
    if (!logTextEdit->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // insertText() takes the text literally, so angle brackets in it need no escaping.
    cursor.insertText(text);
}

void LogWindowImpl::rebuildView()
{
    logTextEdit->clear();
    // The item data is the lowest level shown: with Warning chosen it is 4, so entries of levels
    // 4, 5 and 6 appear and 1 to 3 are left out.
    const int minimum = logDetailCB->currentData().toInt();
    for (const LogEntry &entry : qAsConst(m_log)) {
        if (entry.level >= minimum)
            appendHtmlParagraph(entryLine(entry));
    }
}

} // namespace UIUtil
} // namespace Orvan
