#pragma once

#include <QString>
#include <QStringList>

namespace Orvan {
namespace OrvanApp {

// What program entry hands to the start-up sequence behind the splash screen.
struct StartupHandOver
{
    // Every argument in lower case, the program path included.
    QStringList switches;
    int productNumber = 0;
    QStringList documentPaths;
    // Without the dot: "twvd" and "twvt", or the sibling family's.
    QString documentExtension;
    QString templateExtension;
};

// The program: fixes its identity from the executable's name, hands the command line's
// documents to an instance already running (and ends with 0), or starts behind the splash
// screen and runs the event loop, tearing the process-wide services down when it ends.
int runProgram(int argc, char **argv);

} // namespace OrvanApp
} // namespace Orvan
