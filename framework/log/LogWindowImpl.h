#pragma once

#include <QDialog>
#include <QList>

#include "framework/log/LogEntry.h"
#include "framework/ui_LogWindowBase.h"

class QAbstractButton;
class QTimer;

namespace Orvan {
namespace UIUtil {

// The window that shows what a long operation reports. It stays hidden while the
// operation is quick and shows itself once it has run for two seconds; it keeps
// every levelled message and lets the user filter the shown ones by level.
class LogWindowImpl : public QDialog, public Ui::LogWindowBase
{
    Q_OBJECT
public:
    // A negative delay makes a window without show timer: it appears only when asked.
    LogWindowImpl(const QString &title, QWidget *parent, int delay);

    static QWidget *create(const QString &title, QWidget *parent, int delay);

    // The view line of an entry: "source HH:mm:ss.zzz: body" as HTML, coloured by level.
    static QString entryLine(const LogEntry &entry);

    QList<LogEntry> entries() const { return m_log; }
    bool isDone() const { return m_done; }

signals:
    void cancelClicked();

public slots:
    void logStart();
    void logMessage(const QString &text, int level);
    void logMessage(int level, const QString &text);
    void logMessage(const QString &text);
    void logStepTitle(const QString &title);
    void logTotalSteps(int total);
    void logProgress(int value);
    void logIncProgress();
    void logHideProgress();
    void showIfHidden();
    void logDone();
    void setShowCancelButton(bool show);
    void onButtonBoxButtonClicked(QAbstractButton *button);
    void onClearClicked();
    void onLogDetailSelected(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showLogView();
    void appendHtmlParagraph(const QString &html);
    void appendPlainParagraph(const QString &text);
    void rebuildView();

    QList<LogEntry> m_log;
    QTimer *m_showTimer = nullptr;
    bool m_done = false;
};

} // namespace UIUtil
} // namespace Orvan
