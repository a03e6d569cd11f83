#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace PrintTest {

// Reads printed PDF files the way a person would look at them: the text as it stands on the
// page (pdftotext -layout), where each word stands (pdftotext -bbox) and each page as a
// picture (pdftoppm), from poppler-utils.
class PdfTools
{
public:
    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    }

    // The text of every page; pages are separated by form feeds.
    static QString layoutText(const QString &pdf)
    {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            return QString();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    static QStringList pageTexts(const QString &pdf)
    {
        QStringList pages = layoutText(pdf).split(QLatin1Char('\f'));
        // pdftotext ends the last page with a form feed too.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    struct Word
    {
        int page; // 1-based
        QString text;
        QRectF box; // in points from the page's top left corner
    };

    static QList<Word> words(const QString &pdf)
    {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            return {};
        const QString xhtml = QString::fromUtf8(tool.readAllStandardOutput());
        const QRegularExpression tag(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                    "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<Word> found;
        int page = 0;
        for (auto it = tag.globalMatch(xhtml); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(1).isEmpty()) {
                ++page;
                continue;
            }
            found.append({page, match.captured(5),
                          QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                 QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
        }
        return found;
    }

    // One page (1-based) rendered at the resolution, in grey; null on failure. The picture is
    // also kept beside the test as <name>.png, to be looked at. A region, in the rendered
    // page's pixels, renders that part alone.
    static QImage pagePicture(const QString &pdf, int page, int dpi, const QString &keepAs = QString(),
                              const QRect &region = QRect())
    {
        QTemporaryDir folder;
        const QString stem = folder.filePath(QStringLiteral("page"));
        QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                              QStringLiteral("-png"), QStringLiteral("-gray")};
        if (region.isValid())
            arguments << QStringLiteral("-x") << QString::number(region.x()) << QStringLiteral("-y")
                      << QString::number(region.y()) << QStringLiteral("-W") << QString::number(region.width())
                      << QStringLiteral("-H") << QString::number(region.height());
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"), arguments << pdf << stem);
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            return QImage();
        QImage picture(stem + QStringLiteral(".png"));
        if (!keepAs.isEmpty() && !picture.isNull())
            picture.save(QDir::current().filePath(keepAs + QStringLiteral(".png")));
        return picture;
    }

    // The smallest rectangle holding every pixel darker than light grey.
    static QRect inkBounds(const QImage &picture)
    {
        QRect bounds;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) < 200)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
};

} // namespace PrintTest
