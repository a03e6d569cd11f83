#pragma once

#include <QCoreApplication>
#include <QString>

namespace Orvan {
namespace Persistence {

// The private folder where an office export leaves the files it hands to the office program.
class OfficeTemporaryFolder
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::Persistence::OfficeTemporaryFolder)

public:
    // Makes a new folder, readable by the user only, in the program's temporary files folder
    // (the system's when none is set) and returns its path; throws Util::Exception when it cannot.
    static QString make();
};

} // namespace Persistence
} // namespace Orvan
