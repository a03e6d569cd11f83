/*
 * Offers files as captioned preview icons on tabbed pages and records the user's pick. When a page
 * is first shown, its files are gathered, prepareList lays out its list, and requestPreviews notes
 * the list and progress bar of each URL before asking the cache. The cache answers by signal;
 * placePreview looks the URL up, has makeItem build the icon and advances the bar. Clicks store
 * the pick in m_choice and m_selectedFile, and a tab change withdraws the choice. The tips pane
 * works apart from this, stepping through a folder's HTML files from the last name kept in AppEnv.
 */
#include "app/opendialog/OpenFileDialog.h"

#include "app/docman/DocumentCacheSingleton.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/opendialog/OpenFileDialogItem.h"
#include "core/FileUtils.h"
#include "core/StringUtils.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/HelpKey.h"
#include "framework/options/OptionsSettingsContainer.h"

#include "ui_OpenFileDialogBase.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QVariant>

namespace Orvan {
namespace DocMan {

namespace {

// Repaints the recent list while previews stream in.
constexpr int kOpenDialogEventIntervalMs = 100;

// Compares the sizes first, so files of different length are never read. A file that cannot be
// opened counts as different, which makes withoutProgramCopies keep the user's file. Both files
// are read whole into memory.
bool sameFileBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// The user's templates less the unchanged copies of the program's: the user folder starts as a
// copy of the program's, or may be the same folder, and a shipped template is listed once, as
// the program's. A copy the user changed is a template of the user's own and stays.
QStringList withoutProgramCopies(const QStringList &user, const QString &userFolder, const QString &programFolder)
{
    if (programFolder.isEmpty())
        return user;
    const QDir programDir(programFolder);
    const QDir userDir(userFolder);
    QStringList kept;
    for (const QString &file : user) {
        // The program's counterpart has the same place below its own folder: with user folder /u/T
        // and program folder /p/T, /u/T/en/Letter.x is compared with /p/T/en/Letter.x.
        const QString original = programDir.filePath(userDir.relativeFilePath(file));
        const QFileInfo originalInfo(original);
        // isFile() comes first because canonicalFilePath() is empty for a missing file. Equal
        // canonical paths mean one file reached by two routes, such as a link or a shared folder,
        // and spare reading the bytes.
        const bool same = originalInfo.isFile()
            && (originalInfo.canonicalFilePath() == QFileInfo(file).canonicalFilePath() || sameFileBytes(file, original));
        if (!same)
            kept.append(file);
    }
    return kept;
}

// Drops the first file named as the blank template: the blank-document entry stands for it.
void removeBlankTemplate(QStringList *files, const QString &blankName)
{
    for (int i = 0; i < files->size(); ++i) {
        // The match runs over the whole path. The caller's name starts with a slash, so "/Blank.x"
        // matches "/t/Blank.x" but not "/t/My Blank.x".
        if (files->at(i).contains(blankName)) {
            files->removeAt(i);
            return;
        }
    }
}

} // namespace

OpenFileDialog::OpenFileDialog(QWidget *parent, bool modal, Qt::WindowFlags flags, const QStringList &recentFiles,
                               const QString &userTemplatesFolder, const QString &examplesFolder,
                               const QString &userPhraseBankFolder, const QString &programTemplatesFolder,
                               const QString &programPhraseBankFolder)
    : QDialog(parent, flags)
    , m_ui(std::make_unique<Ui::OpenFileDialogBase>())
    , m_recentFiles(recentFiles)
    , m_userTemplatesFolder(userTemplatesFolder)
    , m_programTemplatesFolder(programTemplatesFolder)
    , m_examplesFolder(examplesFolder)
    , m_userPhraseBankFolder(userPhraseBankFolder)
    , m_programPhraseBankFolder(programPhraseBankFolder)
{
    setModal(modal);
    m_ui->setupUi(this);
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();

    m_ui->programNameTL->setText(env->productName());
    QFont heading = m_ui->programNameTL->font();
    heading.setPointSizeF(heading.pointSizeF() * 2);
    heading.setWeight(75);
    m_ui->programNameTL->setFont(heading);
    setWindowTitle(tr("Open %1 Document").arg(QCoreApplication::applicationName()));

    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_ui->buttonBox->button(QDialogButtonBox::Open)->setText(tr("Open Other &Document..."));

    // The gesture is grabbed on each viewport, the widget that receives the mouse events, so
    // dragging with the left button scrolls the list.
    const QList<QListWidget *> scrolling = {m_ui->recentFilesLW,  m_ui->templatesLW,    m_ui->programTemplatesLW,
                                            m_ui->examplesLW,     m_ui->phraseBanksLW, m_ui->programPhraseBanksLW};
    for (QListWidget *list : scrolling)
        QScroller::grabGesture(list->viewport(), QScroller::LeftMouseButtonGesture);

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // QDialogButtonBox emits clicked before accepted or rejected, so handleButtonClicked has set
    // m_choice by the time the dialog closes.
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &OpenFileDialog::handleButtonClicked);
    connect(m_ui->recentFilesLW, &QListWidget::itemClicked, this, &OpenFileDialog::handleSelectRecentFile);
    connect(m_ui->recentFilesLW, &QListWidget::itemDoubleClicked, this, &OpenFileDialog::handleOpenRecentFile);
    for (QListWidget *list : {m_ui->templatesLW, m_ui->programTemplatesLW}) {
        connect(list, &QListWidget::itemClicked, this, &OpenFileDialog::handleSelectTemplate);
        connect(list, &QListWidget::itemDoubleClicked, this, &OpenFileDialog::handleOpenTemplate);
    }
    connect(m_ui->examplesLW, &QListWidget::itemClicked, this, &OpenFileDialog::handleSelectExample);
    connect(m_ui->examplesLW, &QListWidget::itemDoubleClicked, this, &OpenFileDialog::handleOpenExample);
    for (QListWidget *list : {m_ui->phraseBanksLW, m_ui->programPhraseBanksLW}) {
        connect(list, &QListWidget::itemClicked, this, &OpenFileDialog::handleSelectPhraseBank);
        connect(list, &QListWidget::itemDoubleClicked, this, &OpenFileDialog::handleOpenPhraseBank);
    }
    connect(m_ui->fileIconViewTW, &QTabWidget::currentChanged, this, &OpenFileDialog::handleTabChanged);
    connect(m_ui->nextTipTB, &QToolButton::clicked, this, &OpenFileDialog::handleNextTipClicked);
    connect(m_ui->previousTipTB, &QToolButton::clicked, this, &OpenFileDialog::handlePreviousTipClicked);
    for (QProgressBar *bar : {m_ui->fillRecentFilesPB, m_ui->fillTemplatesPB, m_ui->fillExamplesPB,
                              m_ui->fillPhraseBanksPB}) {
        // A bar hides itself once its value reaches its maximum. The maximum must therefore be
        // raised before the previews it counts come in.
        connect(bar, &QProgressBar::valueChanged, this, [bar](int value) {
            if (value >= bar->maximum())
                bar->hide();
        });
        bar->hide();
    }
    m_ui->resourcesDownloadPB->hide();
    DocumentCacheSingleton *cache = DocumentCacheSingleton::instance();
    // The cache is shared, so these signals can also report files this dialog did not ask for;
    // placePreview drops any URL it has no list for.
    connect(cache, &DocumentCacheSingleton::cachedFileAdded, this, &OpenFileDialog::handleCachedFileAdded);
    connect(cache, &DocumentCacheSingleton::cachedFileChanged, this, &OpenFileDialog::handleCachedFileChanged);
    connect(cache, &DocumentCacheSingleton::cachedFileFound, this, &OpenFileDialog::handleCachedFileFound);
    connect(&m_eventTimer, &QTimer::timeout, this, &OpenFileDialog::processEventsTimerTriggered);

    // The tab signal is already connected here. If the removed page was the current one, the tab
    // widget moves to another page and handleTabChanged fills that one.
    if (m_recentFiles.isEmpty())
        removePage(m_ui->recentFilesPage);

    // The icon database exists once start-up has loaded it.
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
        m_ui->previousTipTB->setIcon(icons->icon(QStringLiteral("backgreen")));
        m_ui->nextTipTB->setIcon(icons->icon(QStringLiteral("forwardgreen")));
    }
    // Called directly once, so a new dialog starts at the tip after the one stored last.
    handleNextTipClicked();
    const bool showTips = env->showTipsAtStartup();
    m_ui->showTipsCB->setChecked(showTips);
    // Connected after setChecked, so that showing the stored setting does not write it back.
    connect(m_ui->showTipsCB, &QCheckBox::stateChanged, this, &OpenFileDialog::handleShowTipsStateChanged);
    m_ui->tipsGB->setVisible(showTips);
    // The form has no Help button; F1 opens the page and leaves the dialog open.
    OrvanBase::answerHelpKey(this, tr("open_dialog.html"));
}

// Defined here, where ui_OpenFileDialogBase.h makes the form class complete; the header only
// declares it, and unique_ptr needs the full type to delete it.
OpenFileDialog::~OpenFileDialog() = default;

// Takes the tab away but does not delete the page, so the m_ui pointers to it and its lists stay
// valid. A page already removed has index -1 and is left alone, which makes repeated calls
// harmless.
void OpenFileDialog::removePage(QWidget *page)
{
    const int index = m_ui->fileIconViewTW->indexOf(page);
    if (index >= 0)
        m_ui->fileIconViewTW->removeTab(index);
}

void OpenFileDialog::setRecentFilesPageAvailable(bool available)
{
    if (!available)
        removePage(m_ui->recentFilesPage);
}

void OpenFileDialog::setTemplatesPageAvailable(bool available)
{
    if (!available)
        removePage(m_ui->templatesPage);
}

void OpenFileDialog::setExamplesPageAvailable(bool available)
{
    if (!available)
        removePage(m_ui->examplesPage);
}

void OpenFileDialog::setPhraseBanksPageAvailable(bool available)
{
    if (!available)
        removePage(m_ui->phraseBanksPage);
}

// Stores the folder without trailing separators in three spellings: as given, native and with
// forward slashes. On Windows C:/Docs/ is thus also found as C:\Docs; elsewhere the conversions
// change nothing and the entries are equal. An empty path is ignored.
void OpenFileDialog::addFolderName(const QString &path, const QString &name)
{
    if (path.isEmpty())
        return;
    QString folder = path;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    m_folderNames.append(qMakePair(folder, name));
    m_folderNames.append(qMakePair(QDir::toNativeSeparators(folder), name));
    m_folderNames.append(qMakePair(QDir::fromNativeSeparators(folder), name));
    // folderDisplayText stops at the first entry that matches, so the order made here decides
    // which name is used when several folders fit.
    m_folderNames = Util::sortStringPairs(m_folderNames, 0);
}

void OpenFileDialog::showRecentFilesPage()
{
    // Without this check a removed page would still be filled and have previews requested that
    // nobody can see.
    if (m_ui->fileIconViewTW->indexOf(m_ui->recentFilesPage) < 0)
        return;
    m_ui->fileIconViewTW->setCurrentWidget(m_ui->recentFilesPage);
    // A change of tab has already filled the page through handleTabChanged. This call serves the
    // page that was current before, for which no currentChanged is emitted; on a filled page it
    // does nothing.
    fillPage(m_ui->recentFilesPage);
}

void OpenFileDialog::showTemplatesPage()
{
    if (m_ui->fileIconViewTW->indexOf(m_ui->templatesPage) < 0)
        return;
    m_ui->fileIconViewTW->setCurrentWidget(m_ui->templatesPage);
    fillPage(m_ui->templatesPage);
}

void OpenFileDialog::showExamplesPage()
{
    if (m_ui->fileIconViewTW->indexOf(m_ui->examplesPage) < 0)
        return;
    m_ui->fileIconViewTW->setCurrentWidget(m_ui->examplesPage);
    fillPage(m_ui->examplesPage);
}

void OpenFileDialog::showPhraseBanksPage()
{
    if (m_ui->fileIconViewTW->indexOf(m_ui->phraseBanksPage) < 0)
        return;
    m_ui->fileIconViewTW->setCurrentWidget(m_ui->phraseBanksPage);
    fillPage(m_ui->phraseBanksPage);
}

// Fills a page the first time it is asked for and does nothing after that. A null page, as
// handleTabChanged passes when no tab is left, is ignored, and a widget that is none of the four
// pages is not marked as filled.
void OpenFileDialog::fillPage(QWidget *page)
{
    // Previews arrive after the fill, so an empty list does not yet mean an unfilled page.
    if (!page || m_filledPages.contains(page))
        return;
    // requestPreviews adds to the bar's maximum, so the count has to start from zero and not from
    // the maximum the form gave the bar.
    for (QProgressBar *bar : page->findChildren<QProgressBar *>()) {
        bar->setRange(0, 0);
        bar->setValue(0);
    }
    if (page == m_ui->recentFilesPage)
        fillRecentFiles();
    else if (page == m_ui->templatesPage)
        fillTemplates();
    else if (page == m_ui->examplesPage)
        fillExamples();
    else if (page == m_ui->phraseBanksPage)
        fillPhraseBanks();
    else
        return;
    m_filledPages.insert(page);
    m_eventTimer.start(kOpenDialogEventIntervalMs);
}

void OpenFileDialog::fillRecentFiles()
{
    // The only list prepared with dates: its items are given their file's modification time.
    prepareList(m_ui->recentFilesLW, m_ui->fillRecentFilesPB, true);
    requestPreviews(m_ui->recentFilesLW, m_ui->fillRecentFilesPB, m_recentFiles);
}

void OpenFileDialog::fillExamples()
{
    // The label shows HTML, so the folder is escaped; a name with "&" or "<" would otherwise be
    // read as markup.
    m_ui->examplesFolderL->setText(tr("Examples in <b>%1</b>").arg(m_examplesFolder.toHtmlEscaped()));
    const QString pattern = DocumentManagerSingleton::instance()->documentFilePattern();
    const QStringList files = m_examplesFolder.isEmpty() ? QStringList()
                                                         : Util::findFiles(m_examplesFolder, {pattern}, true);
    prepareList(m_ui->examplesLW, m_ui->fillExamplesPB, false);
    requestPreviews(m_ui->examplesLW, m_ui->fillExamplesPB, files);
}

// Fills two lists that share one progress bar: the user's templates, headed by the blank document,
// and the program's. User files that merely repeat a program template are dropped before the blank
// template is taken out of both lists.
void OpenFileDialog::fillTemplates()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    const QString pattern = loader->templateFilePattern();
    const QString blankName = QLatin1Char('/') + tr("Blank.%1").arg(loader->templateSuffix());
    QStringList program = m_programTemplatesFolder.isEmpty()
        ? QStringList()
        : Util::findFiles(m_programTemplatesFolder, {pattern}, true);
    QStringList user = m_userTemplatesFolder.isEmpty()
        ? QStringList()
        : withoutProgramCopies(Util::findFiles(m_userTemplatesFolder, {pattern}, true), m_userTemplatesFolder,
                               m_programTemplatesFolder);
    removeBlankTemplate(&user, blankName);
    removeBlankTemplate(&program, blankName);
    // Set before any preview is requested: placePreview, makeItem and the template slots recognise
    // the blank entry by comparing its path with this text.
    m_blankText = tr("Blank Document");
    // This entry is a label and not a file. It goes through the preview request like a path, and
    // it keeps the user list from ever being empty.
    user.prepend(m_blankText);
    m_ui->templatesFolderL->setText(m_userTemplatesFolder.isEmpty()
                                        ? tr("User Templates folder setting empty.")
                                        : tr("User Templates in <b>%1</b>").arg(m_userTemplatesFolder.toHtmlEscaped()));
    m_ui->templatesLW->show();
    prepareList(m_ui->templatesLW, m_ui->fillTemplatesPB, false);
    requestPreviews(m_ui->templatesLW, m_ui->fillTemplatesPB, user);

    m_ui->programTemplatesFolderL->setText(
        m_programTemplatesFolder.isEmpty()
            ? tr("Program Templates folder setting empty.")
            : tr("Program Templates in <b>%1</b>").arg(m_programTemplatesFolder.toHtmlEscaped()));
    // A program list with nothing to show goes with its heading, and leaves the page's bar to
    // the user list's previews.
    for (QWidget *part : {static_cast<QWidget *>(m_ui->templatesLine), static_cast<QWidget *>(m_ui->programTemplatesFolderL),
                          static_cast<QWidget *>(m_ui->programTemplatesLW)})
        part->setVisible(!program.isEmpty());
    if (program.isEmpty()) {
        m_ui->programTemplatesLW->clear();
    } else {
        // prepareList hides the shared bar and requestPreviews shows it again with the sum. With 5
        // user entries, the blank one included, and 8 program templates, the maximum goes from 5
        // to 13.
        prepareList(m_ui->programTemplatesLW, m_ui->fillTemplatesPB, false);
        requestPreviews(m_ui->programTemplatesLW, m_ui->fillTemplatesPB, program);
    }
}

// Works like fillTemplates with two lists on one bar, but without a blank entry and without
// comparing the user's files with the program's.
void OpenFileDialog::fillPhraseBanks()
{
    const QString pattern = DocumentManagerSingleton::instance()->documentFilePattern();
    const QStringList user = m_userPhraseBankFolder.isEmpty()
        ? QStringList()
        : Util::findFiles(m_userPhraseBankFolder, {pattern}, true);
    m_ui->phraseBanksFolderL->setText(
        m_userPhraseBankFolder.isEmpty()
            ? tr("User Phrasebanks folder setting empty.")
            : tr("User Phrasebanks in <b>%1</b>").arg(m_userPhraseBankFolder.toHtmlEscaped()));
    // With no user files the list is hidden while its heading stays, so the user still sees which
    // folder was searched or that the setting is empty.
    m_ui->phraseBanksLW->setVisible(!user.isEmpty());
    if (!user.isEmpty()) {
        prepareList(m_ui->phraseBanksLW, m_ui->fillPhraseBanksPB, false);
        requestPreviews(m_ui->phraseBanksLW, m_ui->fillPhraseBanksPB, user);
    }
    m_ui->programPhraseBanksFolderL->setText(
        m_programPhraseBankFolder.isEmpty()
            ? tr("Program Phrasebanks folder setting empty.")
            : tr("Program Phrasebanks in <b>%1</b>").arg(m_programPhraseBankFolder.toHtmlEscaped()));
    const QStringList program = m_programPhraseBankFolder.isEmpty()
        ? QStringList()
        : Util::findFiles(m_programPhraseBankFolder, {pattern}, true);
    const bool any = !user.isEmpty() || !program.isEmpty();
    m_ui->programPhraseBanksLW->setVisible(any);
    if (any) {
        prepareList(m_ui->programPhraseBanksLW, m_ui->fillPhraseBanksPB, false);
        requestPreviews(m_ui->programPhraseBanksLW, m_ui->fillPhraseBanksPB, program);
    }
}

// Lays out a list for previews, empties it and sets the fields makeItem draws with: icon size,
// placeholder font and colour, and whether items carry a date. It must run before requestPreviews,
// since clearing the list later would lose items already placed.
void OpenFileDialog::prepareList(QListWidget *list, QProgressBar *progress, bool withDates)
{
    m_withDates = withDates;
    // Aims at about five previews across the dialog's present width, at least 16 pixels each. A
    // width of 900 and a scroll bar of 17 give 180 - 17 - 1 = 162, and a height of 162 * 5 / 6 =
    // 135.
    const int w = qMax(16, width() / 5 - list->verticalScrollBar()->sizeHint().width() - 1);
    const int h = w * 5 / 6;
    m_iconSize = QSize(w, h);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(m_iconSize);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    // One row of previews with their two lines of name and folder always shows whole.
    list->setMinimumHeight(h + 2 * list->fontMetrics().lineSpacing() + 2 * list->spacing() + 2 * list->frameWidth()
                           + list->horizontalScrollBar()->sizeHint().height());
    list->clear();
    progress->hide();

    m_placeholderFont = list->font();
    // Scales the font so that the "?" is about as tall as the preview. If it measures 18 pixels at
    // 10 points and h is 135, the size becomes 10 * 135 / 18 = 75 points. A measured height of
    // zero leaves the font as it is and avoids a division by zero.
    const int questionHeight = QFontMetrics(m_placeholderFont).boundingRect(QStringLiteral("?")).height();
    if (questionHeight > 0)
        m_placeholderFont.setPointSizeF(m_placeholderFont.pointSizeF() * h / questionHeight);
    m_placeholderColour = list->palette().color(QPalette::Active, QPalette::Dark).lighter(200);
    list->setTextElideMode(Qt::ElideRight);
}

// Records where each preview belongs, then asks the cache for them. The order matters: an answer
// for a URL not yet recorded would be dropped by placePreview.
void OpenFileDialog::requestPreviews(QListWidget *list, QProgressBar *progress, const QStringList &paths)
{
    {
        // The lock ends before the cache is called. QMutex is not recursive by default, so an
        // answer delivered during the call would block in placePreview if it were still held.
        QMutexLocker lock(&m_mutex);
        for (const QString &path : paths) {
            const QUrl url = QUrl::fromLocalFile(path);
            // insert() replaces an existing entry, so a path requested again goes to the list of
            // the later request.
            m_listByUrl.insert(url, list);
            m_progressByUrl.insert(url, progress);
        }
    }
    // The bar counts the previews still awaited; it hides itself when all came.
    if (!paths.isEmpty()) {
        // Adds to the maximum instead of setting it, so a second list on the same page extends the
        // count.
        progress->setRange(0, progress->maximum() + paths.size());
        progress->show();
    }
    DocumentCacheSingleton::instance()->requestFilePreviews(paths);
}

void OpenFileDialog::handleCachedFileAdded(const QUrl &url, const QVariant &preview)
{
    placePreview(url, preview);
}

// Does nothing on purpose of the signal's data: placePreview adds an item each time, so passing a
// change on would list the file twice.
void OpenFileDialog::handleCachedFileChanged(const QUrl &, const QVariant &) {}

void OpenFileDialog::handleCachedFileFound(const QUrl &url, const QVariant &preview)
{
    placePreview(url, preview);
}

// Turns one answer of the cache into a list item. The list and bar are looked up under the lock
// and used after it is released; for a URL not requested here both are null and the answer is
// ignored.
void OpenFileDialog::placePreview(const QUrl &url, const QVariant &preview)
{
    QListWidget *list = nullptr;
    QProgressBar *progress = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        list = m_listByUrl.value(url);
        progress = m_progressByUrl.value(url);
    }
    if (!list || !progress)
        return;
    // The blank entry survives the round trip: fromLocalFile() keeps a relative path relative, so
    // toLocalFile() returns the same text and the comparison below finds it.
    const QString path = url.toLocalFile();
    // An answer that holds no image gives a null QImage, which makeItem draws as a placeholder.
    const QImage image = preview.canConvert<QImage>() ? preview.value<QImage>() : QImage();
    // A recent file deleted since it was recorded is left out.
    if (path == m_blankText || QFileInfo::exists(path)) {
        list->addItem(makeItem(path, image, list));
        list->sortItems(Qt::AscendingOrder);
    }
    // Counts files left out as well; otherwise the bar would never reach its maximum and stay
    // visible.
    progress->setValue(progress->value() + 1);
}

// Replaces a known folder by its display name and writes the rest as steps. With /data/T
// registered as "My Templates", /data/T/Letters/Short becomes "My Templates > Letters > Short". A
// folder that matches no entry keeps its full path, so /srv/docs becomes " > srv > docs".
QString OpenFileDialog::folderDisplayText(const QString &folder) const
{
    QString text = folder;
    for (const QPair<QString, QString> &entry : m_folderNames) {
        if (text.startsWith(entry.first)) {
            text.replace(entry.first, entry.second);
            break;
        }
    }
    return text.replace(QLatin1Char('/'), QStringLiteral(" > "));
}

// Draws the preview, composes the two caption lines and returns a new item without a parent; the
// list takes ownership when placePreview adds it.
QListWidgetItem *OpenFileDialog::makeItem(const QString &path, const QImage &image, const QListWidget *list)
{
    const int w = m_iconSize.width();
    const int h = m_iconSize.height();
    QPixmap picture(m_iconSize);
    picture.fill(QColor(QStringLiteral("white")));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, so a 162 by 135
    // picture needs a frame of 161 by 134 to keep its right and bottom edges.
    const QRect frame(0, 0, w - 1, h - 1);
    {
        // The inner block ends the painter before the pixmap is handed to QIcon.
        QPainter painter(&picture);
        if (image.isNull()) {
            // The blank document draws as an empty page; other files without a preview get "?".
            if (path != m_blankText) {
                painter.setFont(m_placeholderFont);
                painter.setPen(m_placeholderColour);
                painter.drawText(frame, Qt::AlignCenter, QStringLiteral("?"));
            }
        } else {
            // The image fills one direction and is centred in the other. In 162 by 135, a 400 by
            // 200 image becomes 162 by 81 and is drawn at y = (135 - 81) / 2 = 27.
            const QImage scaled = image.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            const QPoint at = scaled.width() == w ? QPoint(0, (h - scaled.height()) / 2)
                                                  : QPoint((w - scaled.width()) / 2, 0);
            painter.drawImage(at, scaled);
        }
        // Back to the default black pen, since the placeholder may have changed the colour.
        painter.setPen(QPen());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
    // The names are shortened to the preview's width in pixels. A list of one folder, named in
    // its heading, gives each file its name without the suffix they all share and its place in
    // that folder; the recent files name their whole folder, shortened in the middle.
    const QFileInfo info(path);
    const QString ownFolder = listFolder(list);
    // QFileInfo gives "." for a path without a folder, as the blank entry has; clearing it leaves
    // the second line empty.
    QString folder = info.path();
    if (folder == QLatin1String("."))
        folder.clear();
    QString second;
    if (!ownFolder.isEmpty() && !folder.isEmpty()) {
        // In a list of /t/en, a file in /t/en/Letters/Short gets "Letters > Short". A file
        // directly in the folder gives "." and one outside it starts with "..", and neither gets a
        // second line.
        const QString inside = QDir(ownFolder).relativeFilePath(folder);
        if (inside != QLatin1String(".") && !inside.startsWith(QLatin1String("..")))
            second = QString(inside).replace(QLatin1Char('/'), QStringLiteral(" > "));
    } else if (!folder.isEmpty()) {
        second = folderDisplayText(folder);
    }
    // completeBaseName() drops only the last suffix, so "Letter.v2.x" is shown as "Letter.v2".
    const QString name = ownFolder.isEmpty() ? info.fileName() : info.completeBaseName();
    const QFontMetrics metrics(list->font());
    const QString text = metrics.elidedText(name, Qt::ElideRight, w) + QLatin1Char('\n')
        + metrics.elidedText(second, Qt::ElideMiddle, w);
    const QDateTime date = m_withDates ? info.lastModified() : QDateTime();
    auto *item = new OpenFileDialogItem(QIcon(picture), text, date);
    // The caption may be shortened, so the full path is kept in the item; the click handlers read
    // it from here.
    item->setData(OpenFileDialogItem::PathRole, path);
    item->setTextAlignment(Qt::AlignLeft);
    // One arg() call fills all five places at once, so a "%1" inside a file name is not taken for
    // a place marker.
    item->setToolTip(tr("<html><b>File name:</b> %1<br><b>Folder:</b> %2<br><b>Size:</b> %3<br><b>Created:</b> %4%5</html>")
                         .arg(info.fileName().toHtmlEscaped(), info.path().toHtmlEscaped(),
                              QString::number(info.size()), info.birthTime().toString(Qt::TextDate),
                              image.isNull() ? tr("<br>Failed to find preview image.") : QString()));
    return item;
}

// Tells makeItem which folder the entries are relative to, by comparing the list's pointer with
// the form's lists. An empty result makes makeItem show the full file name and the whole folder.
QString OpenFileDialog::listFolder(const QListWidget *list) const
{
    // Templates sit in a folder of the interface language, which adds nothing to their place.
    const QString language = OrvanBase::AppEnv::instance()->languageCode();
    // Without a language code the English subfolder is used.
    const QString languageCode = language.isEmpty() ? QStringLiteral("en") : language;
    if (list == m_ui->templatesLW)
        return Util::languageSubfolder(m_userTemplatesFolder, languageCode);
    if (list == m_ui->programTemplatesLW)
        return Util::languageSubfolder(m_programTemplatesFolder, languageCode);
    if (list == m_ui->examplesLW)
        return m_examplesFolder;
    if (list == m_ui->phraseBanksLW)
        return m_userPhraseBankFolder;
    if (list == m_ui->programPhraseBanksLW)
        return m_programPhraseBankFolder;
    return QString();
}

// Also runs when showTemplatesPage and its siblings switch tabs. The choice belonged to an entry
// on the page being left, so it is withdrawn and OK stays disabled until a new click.
void OpenFileDialog::handleTabChanged(int index)
{
    fillPage(m_ui->fileIconViewTW->widget(index));
    m_choice = ChoiceNone;
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

// A single click only notes the entry and enables OK; the dialog stays open.
void OpenFileDialog::selectEntry(QListWidgetItem *item, int choice)
{
    if (!item)
        return;
    m_selectedFile = item->data(OpenFileDialogItem::PathRole).toString();
    m_choice = choice;
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}

// A double-click notes the entry and closes the dialog. Both fields are set before accept(),
// because the opener may read them as soon as the dialog finishes.
void OpenFileDialog::openEntry(QListWidgetItem *item, int choice)
{
    if (!item)
        return;
    m_selectedFile = item->data(OpenFileDialogItem::PathRole).toString();
    m_choice = choice;
    accept();
}

void OpenFileDialog::handleSelectRecentFile(QListWidgetItem *item)
{
    selectEntry(item, ChoiceRecentFile);
}

void OpenFileDialog::handleSelectExample(QListWidgetItem *item)
{
    selectEntry(item, ChoiceExample);
}

void OpenFileDialog::handleSelectPhraseBank(QListWidgetItem *item)
{
    selectEntry(item, ChoicePhraseBank);
}

void OpenFileDialog::handleSelectTemplate(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->data(OpenFileDialogItem::PathRole).toString() == m_blankText) {
        // The blank document has no file, so m_selectedFile is left as it was. Callers must check
        // choice() before using selectedFile(); a double-click stores the entry's label there.
        m_choice = ChoiceBlankDocument;
        m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
        return;
    }
    selectEntry(item, ChoiceTemplate);
}

void OpenFileDialog::handleOpenRecentFile(QListWidgetItem *item)
{
    openEntry(item, ChoiceRecentFile);
}

void OpenFileDialog::handleOpenExample(QListWidgetItem *item)
{
    openEntry(item, ChoiceExample);
}

void OpenFileDialog::handleOpenPhraseBank(QListWidgetItem *item)
{
    openEntry(item, ChoicePhraseBank);
}

void OpenFileDialog::handleOpenTemplate(QListWidgetItem *item)
{
    if (!item)
        return;
    const bool blank = item->data(OpenFileDialogItem::PathRole).toString() == m_blankText;
    openEntry(item, blank ? ChoiceBlankDocument : ChoiceTemplate);
}

void OpenFileDialog::handleButtonClicked(QAbstractButton *button)
{
    // The box's accepted and rejected signals close the dialog; closing it here as well
    // would report the end twice to the opener.
    switch (m_ui->buttonBox->standardButton(button)) {
    // OK has no case of its own: it reaches the default branch and keeps the choice made by the
    // last click in a list.
    case QDialogButtonBox::Cancel:
        m_choice = ChoiceCancelled;
        break;
    case QDialogButtonBox::Help:
        helpClicked();
        break;
    case QDialogButtonBox::Open:
        // Open has the accept role in QDialogButtonBox, so the dialog closes as accepted right
        // after the choice is noted.
        openOtherFileClicked();
        break;
    default:
        break;
    }
}

void OpenFileDialog::okClicked()
{
    accept();
}

void OpenFileDialog::cancelClicked()
{
    m_choice = ChoiceCancelled;
    reject();
}

// Reports the wish for help by signal and does not close the dialog.
void OpenFileDialog::helpClicked()
{
    m_choice = ChoiceHelp;
    emit showHelp();
}

// Notes the choice without closing; for the button, the box's accepted signal does that.
void OpenFileDialog::openOtherFileClicked()
{
    m_choice = ChoiceOtherFile;
}

void OpenFileDialog::closeEvent(QCloseEvent *event)
{
    // Set before the base class handles the event, since that may reject the dialog and let the
    // opener read the choice.
    m_choice = ChoiceCancelled;
    QDialog::closeEvent(event);
}

void OpenFileDialog::processEventsTimerTriggered()
{
    // update() only schedules a paint, so ticks that come before the next paint are merged.
    m_ui->recentFilesLW->viewport()->update();
}

namespace {

// The option, not the environment's localized folder of the same name.
QString openDialogTipsFolder()
{
    // The cast is not checked at run time, so the AppEnv instance must really be an
    // OptionsSettingsContainer.
    return static_cast<OptionsUI::OptionsSettingsContainer *>(OrvanBase::AppEnv::instance())->tipsFolder();
}

} // namespace

// Gives bare file names, sorted without regard to case, and reads the folder anew on each call.
// The empty setting is caught first because QDir would take an empty path as the current
// directory.
QStringList OpenFileDialog::tipFiles() const
{
    const QString folder = openDialogTipsFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

void OpenFileDialog::handleNextTipClicked()
{
    const QStringList files = tipFiles();
    if (files.isEmpty()) {
        m_ui->tipsGB->hide();
        return;
    }
    // With tips a, b and c, b leads to c; c, or a name no longer in the folder (index -1), leads
    // to a.
    const int last = files.indexOf(OrvanBase::AppEnv::instance()->lastTipViewed());
    showTip(files.at(last < 0 || last == files.size() - 1 ? 0 : last + 1));
}

void OpenFileDialog::handlePreviousTipClicked()
{
    const QStringList files = tipFiles();
    if (files.isEmpty()) {
        m_ui->tipsGB->hide();
        return;
    }
    const int last = files.indexOf(OrvanBase::AppEnv::instance()->lastTipViewed());
    // Steps the other way: from c to b, and from a or an unknown name round to c.
    showTip(files.at(last <= 0 ? files.size() - 1 : last - 1));
}

void OpenFileDialog::showTip(const QString &name)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString path = QDir(openDialogTipsFolder()).filePath(name);
    if (Util::isReadableFile(path))
        m_ui->tipTextBrowser->setSource(QUrl::fromLocalFile(path));
    // Stored even when the file could not be read, so the next click moves past it instead of
    // trying it again.
    env->setLastTipViewed(name);
}

// Shows or hides the pane at once and saves the setting for later dialogs. A partly checked state
// changes nothing.
void OpenFileDialog::handleShowTipsStateChanged(int state)
{
    if (state == Qt::Checked) {
        m_ui->tipsGB->show();
        OrvanBase::AppEnv::instance()->setShowTipsAtStartup(true);
    } else if (state == Qt::Unchecked) {
        m_ui->tipsGB->hide();
        OrvanBase::AppEnv::instance()->setShowTipsAtStartup(false);
    }
}

} // namespace DocMan
} // namespace Orvan
