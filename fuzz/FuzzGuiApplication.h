#pragma once

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace FuzzInput {

// Readers that reach fonts need a GUI application; one lives for the whole run and is never
// torn down, so its platform objects are not reported as leaks at exit. Whatever the input
// reaches of the settings stays out of the user's own, and the readers' warnings about odd
// input would drown the fuzzer's own output.
inline void startGuiApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.*=false"));
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app)
}

} // namespace FuzzInput
