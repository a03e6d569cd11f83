/*
 * Works out which entries the tip dialog can show and opens the dialog. tipList() joins the
 * animations entry and the tip file names into one list, and nextTip() and previousTip() move
 * through it in a circle from the entry seen last. The entries are bare names, which the dialog
 * joins with the folders from the program options.
 */
#include "app/help/TipUI.h"

#include "app/help/TipOfTheDayDialog.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Orvan {
namespace TipUI {

// Cannot clash with a tip file, because listed names end in ".html" or ".htm".
const char AnimationsEntry[] = "ANIMATIONS";

namespace {

const QStringList &htmlPatterns()
{
    static const QStringList patterns{QStringLiteral("*.html"), QStringLiteral("*.htm")};
    return patterns;
}

} // namespace

QStringList htmlPagesIn(const QString &folder)
{
    // An empty text would list the working folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // Name filters ignore case unless QDir::CaseSensitive is given, so "Intro.HTML" is listed too.
    // Subfolders are not searched.
    return QDir(folder).entryList(htmlPatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList tipList()
{
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    QStringList tips;
    if (!htmlPagesIn(options->animationsFolder()).isEmpty())
        tips.append(QLatin1String(AnimationsEntry));
    tips += htmlPagesIn(options->tipsFolder());
    return tips;
}

bool tipsAvailable()
{
    return !tipList().isEmpty();
}

QString nextTip(const QStringList &tips, const QString &last)
{
    if (tips.isEmpty())
        return QString();
    const int index = tips.indexOf(last);
    // With three tips, index 1 leads to 2, and 2 wraps to 0. A tip no longer listed gives -1 and
    // also starts at 0.
    return tips.at(index < 0 || index == tips.size() - 1 ? 0 : index + 1);
}

QString previousTip(const QStringList &tips, const QString &last)
{
    if (tips.isEmpty())
        return QString();
    const int index = tips.indexOf(last);
    // With three tips, index 2 leads to 1; both 0 and an unlisted tip (-1) lead to 2.
    return tips.at(index <= 0 ? tips.size() - 1 : index - 1);
}

QString animationsPageHtml(const QString &productName, const QStringList &pages)
{
    QString html = TipOfTheDayDialog::tr(
                       "<HTML><BODY><H1>Animated Program Demonstrations (Recommended)</H1><P>Sit back, relax and let "
                       "us explain how to use %1. Please choose from one of the following demonstrations which will "
                       "be  shown using your computers web browser.</P>")
                       .arg(productName.toHtmlEscaped());
    if (!pages.isEmpty()) {
        html += QStringLiteral("<UL>");
        for (const QString &page : pages) {
            // "file:" with the name as a path: after "file://" the name would be a host,
            // which URLs keep only in lower case.
            const QString href = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
            const QString label = QFileInfo(page).completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' '));
            // Both values go into one arg() call: "My demo.html" has "%20" in its address, which a
            // second call would take for a marker.
            html += QStringLiteral("<LI><A HREF=\"%1\" >%2</A>").arg(href.toHtmlEscaped(), label.toHtmlEscaped());
        }
        html += QStringLiteral("</UL>");
    }
    return html + QStringLiteral("</BODY></HTML>");
}

void showTipOfTheDay(QWidget *parent)
{
    auto *dialog = new TipOfTheDayDialog(parent, "TipOfTheDay", true, Qt::WindowFlags(), !tipsAvailable());
    // open() returns at once, so the dialog outlives this function and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void showAnimatedHelp(QWidget *parent, const QString &title)
{
    auto *dialog = new TipOfTheDayDialog(parent, "TipOfTheDay", true, Qt::WindowFlags(), true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without a title the form's own stays.
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->open();
}

} // namespace TipUI
} // namespace Orvan
