/*
 * Steps through the tip pages in a text browser, or shows the page of demonstrations. The position
 * is not held in the dialog but in the lastTipViewed option: the next and previous slots read it,
 * pick a neighbour from a fresh tipList(), and showEntry() writes it back. The entry
 * AnimationsEntry leads to showAnimations(), which falls back on the documentation server when the
 * folder offers nothing. Clicked links come to handleAnchorClicked(), which keeps local names
 * within the animations folder and hands other schemes to openPageLink().
 */
#include "app/help/TipOfTheDayDialog.h"

#include "app/help/HelpLib.h"
#include "app/help/TipUI.h"
#include "app/startup/ProductIdentity.h"
#include "core/ApplicationStrings.h"
#include "core/FileUtils.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/net/UrlDownload.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "richtext/HtmlFragments.h"
#include "richtext/UrlOpening.h"
#include "widgets/ProgramOptions.h"

#include "ui_TipOfTheDayDialogBase.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

namespace Orvan {
namespace TipUI {

namespace {

OptionsUI::OptionsSettingsContainer *options()
{
    return OrvanWidgets::programOptions();
}

void warnNotLaunched(const QString &target)
{
    QMessageBox::warning(nullptr, TipOfTheDayDialog::tr("Failed to launch hyperlink"),
                         TipOfTheDayDialog::tr("Failed to launch hyperlink '%1'.").arg(target));
}

} // namespace

TipOfTheDayDialog::TipOfTheDayDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags,
                                     bool animationsMode)
    : QDialog(parent, flags)
    , m_ui(new Ui::TipOfTheDayDialogBase)
{
    // Set before setupUi(), which puts in the form's name only where none is set yet.
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    m_ui->setupUi(this);
    connect(m_ui->previousTipPushButton, &QPushButton::clicked, this, &TipOfTheDayDialog::previousTipClicked);
    connect(m_ui->nextTipPushButton, &QPushButton::clicked, this, &TipOfTheDayDialog::nextTipClicked);
    connect(m_ui->closePushButton, &QPushButton::clicked, this, &TipOfTheDayDialog::closeClicked);
    connect(m_ui->tipTextBrowser, &QTextBrowser::anchorClicked, this, &TipOfTheDayDialog::handleAnchorClicked);
    // With link opening off the browser does not follow a link itself; it just emits
    // anchorClicked, and handleAnchorClicked() decides.
    m_ui->tipTextBrowser->setOpenLinks(false);
    m_ui->tipTextBrowser->setOpenExternalLinks(false);
    // The dialog is small: headings of the pages it shows are kept in proportion.
    m_ui->tipTextBrowser->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: large; } h2 { font-size: medium; }"));

    connect(m_ui->showTipsAtStartupCheckBox, &QCheckBox::clicked, this, &TipOfTheDayDialog::showTipsAtStartupClicked);
    // setChecked() does not emit clicked, so loading the option here does not write it back.
    m_ui->showTipsAtStartupCheckBox->setChecked(options()->showTipsAtStartup());

    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
        m_ui->previousTipPushButton->setIcon(icons->icon(QStringLiteral("backgreen")));
        m_ui->nextTipPushButton->setIcon(icons->icon(QStringLiteral("forwardgreen")));
    }
    // Measured after the icons are set, since an icon can change the size hint.
    m_ui->closePushButton->setMaximumHeight(m_ui->previousTipPushButton->sizeHint().height());

    if (animationsMode) {
        m_ui->previousTipPushButton->hide();
        m_ui->nextTipPushButton->hide();
        m_ui->showTipsAtStartupCheckBox->setText(tr("Show animations at startup"));
        showEntry(QLatin1String(AnimationsEntry));
    } else {
        // Opening counts as a step forward: if "a.html" was seen last and "b.html" follows it, the
        // dialog starts with "b.html".
        nextTipClicked();
    }
}

TipOfTheDayDialog::~TipOfTheDayDialog() = default;

void TipOfTheDayDialog::nextTipClicked()
{
    // The folders are listed again on each click, so pages added or removed while the dialog is
    // open are taken into account.
    const QStringList tips = tipList();
    if (tips.isEmpty())
        showNoTips();
    else
        showEntry(nextTip(tips, options()->lastTipViewed()));
}

void TipOfTheDayDialog::previousTipClicked()
{
    const QStringList tips = tipList();
    if (tips.isEmpty())
        showNoTips();
    else
        showEntry(previousTip(tips, options()->lastTipViewed()));
}

void TipOfTheDayDialog::showTipsAtStartupClicked()
{
    // Both modes write this same option, although the box has another label in animations mode.
    options()->setShowTipsAtStartup(m_ui->showTipsAtStartupCheckBox->isChecked());
}

void TipOfTheDayDialog::closeClicked()
{
    close();
}

void TipOfTheDayDialog::showEntry(const QString &entry)
{
    if (entry == QLatin1String(AnimationsEntry)) {
        showAnimations();
        return;
    }
    // Entries are names listed in the tips folder; only the bare name is ever looked up.
    const QString path = QDir(options()->tipsFolder()).filePath(QFileInfo(entry).fileName());
    // An empty folder text makes QDir mean the working folder, so it is ruled out before the path
    // counts.
    if (!options()->tipsFolder().isEmpty() && Util::isReadableFile(path)) {
        m_ui->tipTextBrowser->setSource(QUrl::fromLocalFile(path));
        m_tipPath = path;
    }
    // Stored even if the file could not be read: the browser and m_tipPath then keep the former
    // page, but the next click moves past the unreadable entry instead of meeting it again.
    options()->setLastTipViewed(entry);
}

// Tries three sources in turn: the folder's own index.html, a page generated from the HTML files
// in the folder, and the documentation server.
void TipOfTheDayDialog::showAnimations()
{
    const QString folder = options()->animationsFolder();
    const bool folderExists = !folder.isEmpty() && QFileInfo(folder).isDir();
    bool shown = false;
    // Meaningful only with folderExists: for an empty folder text this would name a file in the
    // working folder.
    const QString index = QDir(folder).filePath(QStringLiteral("index.html"));
    if (folderExists && QFileInfo(index).isFile()) {
        const QString html = Util::readTextLines(index).join(QLatin1Char('\n'));
        m_ui->tipTextBrowser->setHtml(UIUtil::removeOpeningTags(html, QStringLiteral("img")));
        shown = true;
    } else if (folderExists) {
        const QStringList pages = htmlPagesIn(folder);
        m_ui->tipTextBrowser->setHtml(animationsPageHtml(UIUtil::GUIAppEnv::instance()->productName(), pages));
        // A folder without pages leaves this false, and fetchAnimations() then replaces the bare
        // introduction just set.
        shown = !pages.isEmpty();
    }
    m_tipPath.clear();
    if (!shown)
        fetchAnimations();
    // A later nextTip() goes on with the first tip file: the one after this entry if the list
    // holds it, or the start of the list if it does not.
    options()->setLastTipViewed(QLatin1String(AnimationsEntry));
}

void TipOfTheDayDialog::fetchAnimations()
{
    const QUrl address = HelpLib::documentationQueryUrl();
    bool ok = false;
    // Preset for the case of an empty address, where no download runs, ok stays false and this
    // text reaches the error page.
    QString errorText = tr("No documentation server is configured");
    QByteArray reply;
    if (!address.isEmpty())
        reply = UIUtil::downloadUrl(address, this, &ok, &errorText, tr("Downloading list of animations..."));
    if (ok) {
        m_ui->tipTextBrowser->setHtml(QString::fromUtf8(reply));
    } else {
        m_ui->tipTextBrowser->setHtml(
            tr("<html><body>Failed to find animations (error %1).<br><br>Please contact support.</body></html>")
                .arg(errorText.toHtmlEscaped()));
    }
}

// Leaves lastTipViewed alone, so the place in the list is kept for when tips are back.
// showTipOfTheDay() chooses animations mode for an empty list, so through it this page appears
// only if the entries vanish after that check.
void TipOfTheDayDialog::showNoTips()
{
    const QString folder = QDir::toNativeSeparators(options()->tipsFolder());
    QString html = tr("<p><b>No tips were found in the tips folder %1.</b></p>").arg(folder.toHtmlEscaped());
    const QString support = QString::fromUtf8(Util::ApplicationStrings::get(OrvanApp::SupportWebSite)).trimmed();
    if (support.isEmpty())
        html += tr("<p>Please contact Product Support.</p>");
    else
        html += tr("<p>Please contact <a href=\"%1\">Product Support</a>.</p>").arg(support.toHtmlEscaped());
    m_ui->tipTextBrowser->setHtml(html);
    m_tipPath.clear();
}

void TipOfTheDayDialog::handleAnchorClicked(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() || scheme == QLatin1String("file")) {
        QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
        if (path.startsWith(QLatin1String("//")))
            path.remove(0, 2);
        openLocalPage(path);
        return;
    }
    const UIUtil::MouseCursorHandle busy;
    // Pages may come from the documentation service: web and mail links only.
    if (!HelpLib::openPageLink(url))
        warnNotLaunched(url.toDisplayString());
}

void TipOfTheDayDialog::openLocalPage(const QString &path)
{
    // A link names a demonstration of the animations folder by its bare name; whatever else
    // a page says (an absolute path, "..") never reaches beyond that folder.
    const QString name = QFileInfo(path).fileName();
    const QString folder = options()->animationsFolder();
    if (name.isEmpty() || folder.isEmpty())
        return;
    const QFileInfo file(QDir(folder).filePath(name));
    // Empty if the folder does not exist. The test below needs that case excluded, as the prefix
    // would shrink to "/", with which Unix absolute paths begin.
    const QString inside = QFileInfo(folder).canonicalFilePath();
    // Canonical paths have symbolic links resolved, so a link in the folder that points elsewhere
    // is refused. The added slash keeps a folder "demos2" from passing as part of "demos".
    if (!file.isFile() || !file.isReadable() || inside.isEmpty()
        || !file.canonicalFilePath().startsWith(inside + QLatin1Char('/')))
        return;
    const QString absolute = file.absoluteFilePath();
    const UIUtil::MouseCursorHandle busy;
    // A declined question leaves the error untouched: only a failure is reported.
    int error = 0;
    if (!UIUtil::openUrl(absolute, &error) && error != 0)
        warnNotLaunched(absolute);
}

} // namespace TipUI
} // namespace Orvan
