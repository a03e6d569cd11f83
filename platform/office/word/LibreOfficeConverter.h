#pragma once

#include <functional>

#include <QString>

namespace Orvan {
namespace Office {

// Turns a .docx of ours into another word-processor format with LibreOffice: started without a
// shell, from an argument list, with a profile folder of its own (so it neither touches nor
// waits for the user's LibreOffice), inside a private temporary folder, and stopped after a
// time limit.
class LibreOfficeConverter
{
public:
    // Writes the .docx with `writeDocx` into the private folder, converts it to `format`
    // ("doc") and puts the result at the target through a save file. Empty on success, else
    // the reason, naming the package to install when LibreOffice is missing.
    static QString saveAs(const QString &target, const QString &format,
                          const std::function<QString(const QString &docxPath)> &writeDocx);

    // The program started; empty looks for "soffice" on the search path.
    static void setProgram(const QString &program);
    static QString program();
    // Milliseconds a conversion may take (120 s unless set).
    static void setTimeLimit(int milliseconds);
    static int timeLimit();

    static QString missingText();
};

} // namespace Office
} // namespace Orvan
