/*
 * Supplies the pieces the site's pages have in common: the charset line, the UTF-8 writing that
 * has to agree with it, the removal of active content by pattern, and the translation of Qt fonts
 * into CSS. The functions keep no state between calls apart from the compiled patterns.
 */
#include "persistence/export/html/WebsitePageWriter.h"

#include "core/CheckedFileBatch.h"
#include "core/Exception.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QRegularExpression>

namespace Orvan {
namespace Persistence {
namespace WebsitePageWriter {

QString metaLine()
{
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
}

void writeFile(Util::CheckedFileBatch &files, const QString &path, const QString &text)
{
    // The encoding must stay the one metaLine names, or browsers misread non-ASCII text.
    files.writeWholeOrThrow(path, text.toUtf8());
}

QString withoutActiveContent(const QString &html)
{
    static const QRegularExpression scripts(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression openScript(QStringLiteral("</?script\\b[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression events(
        QStringLiteral("(<[a-zA-Z][^>]*?)\\s+on[a-zA-Z]+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression javascript(
        QStringLiteral("(=\\s*[\"']?)\\s*javascript\\s*:[^\"'>\\s]*(?:[^\"'>]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = html;
    // Whole elements go first, together with their code. Removing single tags first would leave
    // the code standing as visible text; the second pattern takes the unpaired tags that remain.
    result.remove(scripts);
    result.remove(openScript);
    // One event attribute goes per pass: a tag may carry several.
    for (QString before; before != result;) {
        // In <a onclick="x" onload="y"> the first match ends after onclick, and the search goes on
        // beyond the tag's start. The next pass takes onload, and a last one finds no change and
        // ends the loop.
        before = result;
        result.replace(events, QStringLiteral("\\1"));
    }
    // The part up to the opening quote is kept and the address becomes "#", so
    // href="javascript:go()" turns into href="#".
    result.replace(javascript, QStringLiteral("\\1#"));
    return result;
}

// Picks the nearest named weight; its position gives the CSS value. QFont::Normal is entry 3 and
// gives (3 + 1) * 100 = 400, QFont::Bold is entry 6 and gives 700. A value halfway between two
// keeps the lighter one, as only a strictly smaller distance replaces the best.
int cssWeight(int qtWeight)
{
    static const int kQt[] = {QFont::Thin,     QFont::ExtraLight, QFont::Light,     QFont::Normal, QFont::Medium,
                              QFont::DemiBold, QFont::Bold,       QFont::ExtraBold, QFont::Black};
    int best = 0;
    for (int i = 1; i < 9; ++i) {
        if (qAbs(kQt[i] - qtWeight) < qAbs(kQt[best] - qtWeight))
            best = i;
    }
    return (best + 1) * 100;
}

QString fontStyle(const QFont &font, const QColor &colour)
{
    // The family name ends up inside a double-quoted attribute, so its quotes must be escaped.
    QString style = QStringLiteral("font-family:%1;").arg(font.family().toHtmlEscaped());
    style += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
    // Oblique fonts are written as italic too.
    if (font.style() != QFont::StyleNormal)
        style += QStringLiteral("font-style:italic;");
    style += QStringLiteral("font-weight:%1;").arg(cssWeight(font.weight()));
    if (font.underline())
        style += QStringLiteral("text-decoration:underline;");
    if (colour.isValid())
        style += QStringLiteral("color:%1;").arg(colour.name());
    return style;
}

} // namespace WebsitePageWriter
} // namespace Persistence
} // namespace Orvan
