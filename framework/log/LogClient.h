#pragma once

#include <QObject>
#include <QPointer>

#include "core/ProgressHandler.h"

namespace Orvan {
namespace UIUtil {

// The progress protocol as Qt signals: every report of a long operation becomes
// the signal of the same name, so whoever runs the operation can route the reports
// to a log window. Importers and exporters derive from it.
class LogClient : public QObject, public Util::ProgressHandler
{
    Q_OBJECT
public:
    LogClient();

    bool isCancelled() override;

    // The everyday call of subclasses: one levelled log line.
    void log(int level, const QString &text);

    // Routes the reports to a window (any object with the log window's slots), or
    // to nothing for null. Connections to a previous window are removed first.
    void setLogWindow(QObject *window);
    QObject *logWindow() const { return m_logWindow; }

public slots:
    void cancelClicked();

signals:
    void logAllowCancel(bool allow) override;
    void logMessage(int level, const QString &text) override;
    void logMessage(const QString &text) override;
    // For subclasses that hand a text and a level to whoever runs them; never emitted here.
    void message(const QString &text, int level);
    void logStepTitle(const QString &title) override;
    void logSetLabelText(const QString &text) override;
    void logTotalSteps(int total) override;
    void logProgress(int value) override;
    void logIncProgress() override;
    void logHideProgress() override;
    void logDone() override;
    void logStart() override;

private:
    QPointer<QObject> m_logWindow;
    bool m_cancelled = false;
};

} // namespace UIUtil
} // namespace Orvan
