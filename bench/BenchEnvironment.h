#pragma once

#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QApplication>
#include <QByteArray>

// What every model benchmark sets up before it measures: an application (on the offscreen
// platform unless another is chosen), a settings sandbox and the program's start-up services.
class BenchEnvironment
{
public:
    BenchEnvironment(int &argc, char **argv)
        : m_app((useOffscreenUnlessChosen(), argc), argv)
    {
    }

private:
    static void useOffscreenUnlessChosen()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }

    QApplication m_app;
    TestSupport::SettingsSandbox m_sandbox;
    TestSupport::ProgramServices m_services;
};
