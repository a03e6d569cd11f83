#pragma once

#include "framework/app/AppEnv.h"
#include "platform/desktop/LargeHeapPages.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

// What every model benchmark sets up before it measures: the heap the program runs with (large
// pages), an application (on the offscreen platform unless another is chosen), a settings
// sandbox and the program's start-up services, with the shapes the program loads at start-up.
class BenchEnvironment
{
public:
    BenchEnvironment(int &argc, char **argv)
        : m_app((Orvan::Desktop::useLargeHeapPages(argv), useOffscreenUnlessChosen(), argc), argv)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(Orvan::OrvanBase::AppEnv::instance()->shapesFolder());
    }

    // The size the command line asks for ("bench 1000"), else the benchmark's own default.
    static int ideaCountArgument(int argc, char **argv, int defaultCount)
    {
        const int requested = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
        return requested > 1 ? requested : defaultCount;
    }

    // Whether a part of the bench runs: all of them, or those named in TW_BENCH_ONLY (for
    // example "drag" or "view,typing"), so that one part can be measured again and again.
    static bool runsPart(const char *part)
    {
        const QString only = qEnvironmentVariable("TW_BENCH_ONLY");
        return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(part));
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
