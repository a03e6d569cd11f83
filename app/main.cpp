/*
 * Sets up heap pages before runProgram takes over the process.
 */
#include "app/startup/ProgramEntry.h"
#include "platform/desktop/LargeHeapPages.h"

int main(int argc, char *argv[])
{
    Orvan::Desktop::useLargeHeapPages(argv);
    return Orvan::OrvanApp::runProgram(argc, argv);
}
