#pragma once

#include <QString>

namespace TestSupport {

// Runs the rows of a test function once more in a child process of the same test program and
// hands each row of the parent the outcome of its twin. The child runs as an ordinary user
// when the tests run as root, so that a read-only file or folder refuses writes there as it
// does on a person's desk, and it may narrow its own limits (a file size cap) without any
// risk to the parent's run. A row checks in the child; in the parent it reports:
//
//     if (!TestSupport::ChildRows::inChild())
//         return TestSupport::ChildRows::verifyCurrentRow();
class ChildRows
{
public:
    static bool inChild();
    // Runs the child for the current test function when this is its first row, then fails the
    // row with the child's words when its twin failed (or never ran).
    static void verifyCurrentRow();
    // Called by the test main before anything else: in the child, as root, becomes "nobody".
    static void becomeOrdinaryUserInChild();
};

} // namespace TestSupport
