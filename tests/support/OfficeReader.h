#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace TestSupport {

// Whether LibreOffice and pdftotext are there to read the office files the program writes.
inline bool officeReaderAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Opens an office file in LibreOffice (headless, a profile of its own), prints it to PDF and
// returns the PDF's text; `error` says what failed. The empty string on any failure. With
// `imageCount`, also the number of pictures on the PDF's pages (pdfimages), -1 when unknown.
// With `firstPages`, pictures of the first two pages are written as "<firstPages>-N.png".
inline QString officeFileText(const QString &path, QString *error = nullptr, int *imageCount = nullptr,
                              const QString &firstPages = QString())
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder"));
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), work.path(), path});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        return fail(QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(soffice.readAll()));
    const QString pdf = work.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(pdf))
        return fail(QStringLiteral("no PDF: ") + QString::fromLocal8Bit(soffice.readAll()));
    if (imageCount) {
        *imageCount = -1;
        QProcess pdfimages;
        pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        if (pdfimages.waitForFinished(60000) && pdfimages.exitCode() == 0) {
            // Two header lines, then one line per picture.
            const QList<QByteArray> lines = pdfimages.readAllStandardOutput().trimmed().split('\n');
            *imageCount = qMax(0, lines.size() - 2);
        }
    }
    if (!firstPages.isEmpty()) {
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                    QStringLiteral("2"), pdf, firstPages});
        if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
            return fail(QStringLiteral("pdftoppm failed"));
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return fail(QStringLiteral("pdftotext failed"));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace TestSupport
