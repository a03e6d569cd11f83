/*
 * Connects the reports of a long operation to a log window that is known only as a QObject.
 * setLogWindow() matches each signal to a slot by its signature text and, in the other direction,
 * ties the window's cancel signal to cancelClicked(). That slot only sets a flag, which the
 * operation has to poll through isCancelled().
 */
#include "framework/log/LogClient.h"

#include <QMetaMethod>

#include "framework/FrameworkLogging.h"

namespace Orvan {
namespace UIUtil {

namespace {

struct Route
{
    QMetaMethod signal;
    // Must be in Qt's normalised form, QString for const QString & and no spaces, because
    // indexOfSlot() compares the text exactly.
    const char *slot;
};

// A window is any object with these slots, so the receiving side is looked up by signature.
QVector<Route> windowRoutes()
{
    return {
        {QMetaMethod::fromSignal(qOverload<int, const QString &>(&LogClient::logMessage)), "logMessage(int,QString)"},
        {QMetaMethod::fromSignal(qOverload<const QString &>(&LogClient::logMessage)), "logMessage(QString)"},
        {QMetaMethod::fromSignal(&LogClient::logStepTitle), "logStepTitle(QString)"},
        {QMetaMethod::fromSignal(&LogClient::logTotalSteps), "logTotalSteps(int)"},
        {QMetaMethod::fromSignal(&LogClient::logProgress), "logProgress(int)"},
        {QMetaMethod::fromSignal(&LogClient::logIncProgress), "logIncProgress()"},
        {QMetaMethod::fromSignal(&LogClient::logHideProgress), "logHideProgress()"},
        {QMetaMethod::fromSignal(&LogClient::logStart), "logStart()"},
        // The log ends when the client goes away, not when it reports logDone().
        {QMetaMethod::fromSignal(&QObject::destroyed), "logDone()"},
        {QMetaMethod::fromSignal(&LogClient::logAllowCancel), "setShowCancelButton(bool)"},
    };
}

} // namespace

LogClient::LogClient()
    : QObject(nullptr)
{
}

bool LogClient::isCancelled()
{
    return m_cancelled;
}

void LogClient::cancelClicked()
{
    // Nothing here resets the flag, so a client once cancelled stays cancelled.
    m_cancelled = true;
}

void LogClient::log(int level, const QString &text)
{
    emit logMessage(level, text);
}

void LogClient::setLogWindow(QObject *window)
{
    // A window destroyed meanwhile reads as null here, and Qt has already dropped its connections.
    // For a living one both directions are cut, or reports would reach two windows.
    if (m_logWindow) {
        QObject::disconnect(this, nullptr, m_logWindow, nullptr);
        QObject::disconnect(m_logWindow, nullptr, this, nullptr);
    }
    m_logWindow = window;
    if (!window)
        return;

    const QMetaObject *target = window->metaObject();
    const QVector<Route> routes = windowRoutes();
    for (const Route &route : routes) {
        const int slot = target->indexOfSlot(route.slot);
        // A missing slot loses only its own report; the remaining routes are still connected.
        if (slot < 0) {
            qCWarning(lcFramework) << "log window" << target->className() << "has no slot" << route.slot;
            continue;
        }
        QObject::connect(this, route.signal, window, target->method(slot));
    }

    // The window's Cancel button is how the user asks an operation to stop.
    const int cancelSignal = target->indexOfSignal("cancelClicked()");
    // The cancel signal is optional, so a window without it is accepted with no warning.
    if (cancelSignal >= 0) {
        const QMetaMethod cancelSlot = metaObject()->method(metaObject()->indexOfSlot("cancelClicked()"));
        QObject::connect(window, target->method(cancelSignal), this, cancelSlot);
    }
}

} // namespace UIUtil
} // namespace Orvan
