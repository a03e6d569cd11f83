/*
 * Makes another word-processor format out of a .docx by running LibreOffice as a child process. A
 * conversion finds the program, has the caller's function write the .docx into a temporary folder,
 * runs soffice on it with a fresh profile, and copies the result to the target. Each step that
 * fails returns its reason at once, and the temporary folder goes with the function's scope,
 * whatever the outcome. The program and the time limit are process-wide settings, to be set before
 * the conversion they are meant for.
 */
#include "platform/office/word/LibreOfficeConverter.h"

#include "core/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>

namespace Orvan {
namespace Office {

namespace {

QString &programSetting()
{
    static QString program;
    return program;
}

std::atomic<int> &timeLimitSetting()
{
    static std::atomic<int> limit{120000};
    return limit;
}

} // namespace

void LibreOfficeConverter::setProgram(const QString &program)
{
    programSetting() = program;
}

QString LibreOfficeConverter::program()
{
    // A program set by hand is not replaced by a search: if it cannot be executed the answer is
    // empty, which saveAs reports as a missing LibreOffice.
    if (!programSetting().isEmpty())
        return QFileInfo(programSetting()).isExecutable() ? programSetting() : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

void LibreOfficeConverter::setTimeLimit(int milliseconds)
{
    timeLimitSetting() = milliseconds;
}

int LibreOfficeConverter::timeLimit()
{
    return timeLimitSetting();
}

QString LibreOfficeConverter::missingText()
{
    return QStringLiteral("The Word 97-2003 format (.doc) is made by LibreOffice, which is not installed. "
                          "Install the package \"libreoffice-writer\", or export as Word 2007 (.docx).");
}

QString LibreOfficeConverter::saveAs(const QString &target, const QString &format,
                                     const std::function<QString(const QString &docxPath)> &writeDocx)
{
    const QString soffice = program();
    if (soffice.isEmpty())
        return missingText();
    // QTemporaryDir makes its folder readable by the user only.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/thinkweave-convert-XXXXXX"));
    if (!work.isValid())
        return QStringLiteral("Cannot make a temporary folder: %1").arg(work.errorString());
    // The base name matters, as LibreOffice names its output after the input: document.docx
    // becomes document.doc.
    const QString docx = work.filePath(QStringLiteral("document.docx"));
    const QString written = writeDocx(docx);
    if (!written.isEmpty())
        return written;
    const QString outFolder = work.filePath(QStringLiteral("out"));
    const QString profile = work.filePath(QStringLiteral("profile"));
    if (!QDir().mkpath(outFolder) || !QDir().mkpath(profile))
        return QStringLiteral("Cannot make a temporary folder in %1.").arg(work.path());

    QProcess process;
    process.setProgram(soffice);
    process.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outFolder, docx});
    // Error output is merged in so that the readAll below can quote it when the conversion fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(30000))
        return QStringLiteral("LibreOffice could not be started: %1").arg(process.errorString());
    if (!process.waitForFinished(timeLimit())) {
        process.kill();
        // Waits for the killed process to end, so that it is not still using the folder when that
        // is removed.
        process.waitForFinished(5000);
        // Three significant digits: 120000 ms reads as "120", 1500 ms as "1.5".
        return QStringLiteral("LibreOffice did not finish the conversion within %1 seconds.")
            .arg(timeLimit() / 1000.0, 0, 'g', 3);
    }
    // The format doubles as the file's extension, so it has to be a bare one such as "doc",
    // without a filter name after it.
    const QString result = outFolder + QStringLiteral("/document.") + format;
    QFile converted(result);
    // A clean exit is not enough: the output file must also exist and open.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !converted.open(QIODevice::ReadOnly)) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return QStringLiteral("LibreOffice could not convert the document to %1.%2")
            .arg(format, output.isEmpty() ? QString() : QStringLiteral("\n") + output.left(500));
    }
    // The target is not touched before this point, so a failed conversion leaves a file already
    // there as it was.
    const QByteArray bytes = converted.readAll();
    QString failure;
    Util::CheckedSaveFile::writeWhole(target, bytes, &failure);
    return failure;
}

} // namespace Office
} // namespace Orvan
