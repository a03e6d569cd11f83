#include "app/startup/ProgramEntry.h"

int main(int argc, char *argv[])
{
    return Orvan::OrvanApp::runProgram(argc, argv);
}
