#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// How a long operation reports what it is doing. The operation talks only to this
// interface; the implementer decides whether the reports reach a window or nowhere.
//
// Log levels: 1 Debug, 2 Detail, 3 Info, 4 Warning, 5 Error, 6 Fatal; 0 and 7 are
// ignored by the log window, and 8 asks it to show itself without adding a line.
class ProgressHandler
{
public:
    virtual ~ProgressHandler() = default;

    virtual void logAllowCancel(bool allow) = 0;
    virtual bool isCancelled() = 0;
    virtual void logTotalSteps(int total) = 0;
    virtual void logProgress(int value) = 0;
    virtual void logIncProgress() = 0;
    virtual void logHideProgress() = 0;
    virtual void logSetLabelText(const QString &text) = 0;
    virtual void logStepTitle(const QString &title) = 0;
    virtual void logMessage(int level, const QString &text) = 0;
    virtual void logMessage(const QString &text) = 0;
    virtual void logStart() = 0;
    virtual void logDone() = 0;
};

} // namespace Util
} // namespace Orvan
