/*
 * Builds the paint window around one canvas and connects its tool bars, the clipboard, dropped
 * pictures and image files to it. Pictures that are pasted, dropped or opened are checked for null
 * and then go through the canvas's setImage. Pencil and eraser are kept as opposites, and the
 * colour box acts only while the pencil is active. Palette, colour index and pen width come from
 * the program options, and a change to any program variable reloads them. Saving runs from
 * slotSave, which settles the name and overwriting, to saveTo, which writes the file and announces
 * it.
 */
#include "media/paint/ScribbleWindow.h"

#include "core/FileUtils.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/HelpKey.h"
#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "media/paint/ScribbleCanvas.h"
#include "widgets/controls/AnimatedAction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolBar>

namespace Orvan {
namespace Scribble {

namespace {

// Must equal ScribbleOptionsSubDialogFactory::PageNumber, or the Settings command asks for a
// different page.
constexpr int WindowPainterPage = 11;

OrvanBase::AppEnv *paintEnv()
{
    return OrvanBase::AppEnv::instance();
}

// AppEnv is itself a paint settings container, so this is a plain conversion to its base class and
// nothing here has to be freed.
ScribbleOptionsUI::ScribbleSettingsContainer *paintOptions()
{
    return paintEnv();
}

} // namespace

ScribbleWindow::ScribbleWindow(QObject *container, QWidget *parent)
    : SDISubWindow(parent, Qt::Window, false)
    , m_container(container)
{
    setObjectName(QStringLiteral("scribbleWindow"));
    // Closing destroys the window, so whoever keeps a pointer to it needs one that clears itself,
    // like the QPointer in ScribbleManager.
    setAttribute(Qt::WA_DeleteOnClose);
    OrvanBase::answerHelpKey(this, tr("paint_window.html"));
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the tool bars and the colour box are sized for 16 pixel icons.
    const int s = icons ? icons->iconSize() : 16;
    // Has to come before the canvas is created, because the canvas takes its first pen colour from
    // the palette. If the index lies outside the palette, value returns an invalid colour instead
    // of failing.
    loadSettings();
    m_penWidth = paintOptions()->penWidth();
    m_canvas = new ScribbleCanvas(m_palette.value(m_colorIndex), m_penWidth, this);
    m_canvas->setWhatsThis(tr("Paint canvas, click and drag the mouse to paint."));
    setCentralWidget(m_canvas);

    QToolBar *file = addToolBar(tr("File Tools"));
    file->setObjectName(QStringLiteral("scribbleFileTools"));
    file->setIconSize(QSize(s, s));
    file->setMovable(false);
    m_save = addCommand(file, "save", QT_TR_NOOP("Save"), QT_TR_NOOP("Ctrl+S"), "File|Save", QT_TR_NOOP("Save image to file..."));
    m_open = addCommand(file, "open", QT_TR_NOOP("Open"), QT_TR_NOOP("Ctrl+O"), "File|Open", QT_TR_NOOP("Read image from file..."));
    m_settings = addCommand(file, "optionswrench", QT_TR_NOOP("Settings..."), QT_TR_NOOP("Ctrl+E"), "File|Settings",
                            QT_TR_NOOP("Change settings..."));
    connect(m_save, &QAction::triggered, this, &ScribbleWindow::slotSave);
    connect(m_open, &QAction::triggered, this, &ScribbleWindow::slotOpen);
    connect(m_settings, &QAction::triggered, this, &ScribbleWindow::slotSettings);

    QToolBar *edit = addToolBar(tr("Edit tools"));
    edit->setObjectName(QStringLiteral("scribbleEditTools"));
    m_copy = addCommand(edit, "copy", QT_TR_NOOP("Copy"), QT_TR_NOOP("Ctrl+C"), "Edit|Copy", QT_TR_NOOP("Copy image to clipboard"));
    m_paste = addCommand(edit, "paste", QT_TR_NOOP("Paste"), QT_TR_NOOP("Ctrl+V"), "Edit|Paste", QT_TR_NOOP("Paste image from clipboard"));
    m_clear = addCommand(edit, "delete", QT_TR_NOOP("Clear"), QT_TR_NOOP("Delete"), "Edit|Clear", QT_TR_NOOP("Erase image"));
    connect(m_copy, &QAction::triggered, this, &ScribbleWindow::slotCopy);
    connect(m_paste, &QAction::triggered, this, &ScribbleWindow::slotPaste);
    connect(m_clear, &QAction::triggered, this, &ScribbleWindow::slotClear);

    // The paint tools get a row of their own, so that a small window shows every one of them.
    addToolBarBreak();
    QToolBar *paint = addToolBar(tr("Paint tools"));
    paint->setObjectName(QStringLiteral("scribblePaintTools"));
    m_colorBox = new QComboBox(paint);
    m_colorBox->setObjectName(QStringLiteral("scribbleColorBox"));
    m_colorBox->setToolTip(tr("Pen color"));
    m_colorBox->setWhatsThis(tr("Pen color"));
    m_colorBox->setMinimumHeight(s);
    m_colorBox->setMaximumWidth(2 * s);
    paint->addWidget(m_colorBox);
    m_penWidthBox = new QSpinBox(paint);
    m_penWidthBox->setObjectName(QStringLiteral("scribblePenWidthBox"));
    // The widths the Painter settings offer, so that the box shows the width the pen draws.
    m_penWidthBox->setRange(1, 50);
    m_penWidthBox->setSingleStep(1);
    m_penWidthBox->setToolTip(tr("Pen width"));
    m_penWidthBox->setWhatsThis(tr("Pen width"));
    // Set before valueChanged is connected, so this first value doesn't reach the canvas through
    // the signal; the canvas gets its width directly.
    m_penWidthBox->setValue(m_penWidth);
    connect(m_penWidthBox, QOverload<int>::of(&QSpinBox::valueChanged), m_canvas.data(), &ScribbleCanvas::setPenWidth);
    paint->addWidget(m_penWidthBox);
    m_eraser = new OrvanWidgets::AnimatedAction("eraser", tr("Eraser"), QKeySequence(tr("Ctrl+R", "Edit|Eraser")), this,
                                                "scribbleEraser");
    m_eraser->setCheckable(true);
    m_eraser->setToolTip(tr("Activate eraser"));
    m_eraser->setWhatsThis(tr("Activate eraser"));
    paint->addAction(m_eraser);
    m_pencil = new OrvanWidgets::AnimatedAction("pencil", tr("Pencil"), QKeySequence(tr("Ctrl+P", "Edit|Pencil")), this,
                                                "scribblePencil");
    m_pencil->setCheckable(true);
    m_pencil->setToolTip(tr("Activate pencil"));
    m_pencil->setWhatsThis(tr("Activate pencil"));
    paint->addAction(m_pencil);
    // Both actions must exist before either is toggled, because each handler changes the other
    // one.
    connect(m_eraser, &QAction::toggled, this, &ScribbleWindow::eraserToggled);
    connect(m_pencil, &QAction::toggled, this, &ScribbleWindow::pencilToggled);
    // The stretching spacer pushes the Close command to the far end of the row.
    auto *spacer = new QWidget(paint);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    paint->addWidget(spacer);
    m_close = addCommand(paint, "overlay_cancel", QT_TR_NOOP("Close"), QT_TR_NOOP("Esc"), "Close", QT_TR_NOOP("Close window"));
    connect(m_close, &QAction::triggered, this, &QWidget::close);

    m_canvas->setPenWidth(m_penWidth);
    // Runs pencilToggled, which unchecks the eraser and selects the pen on the canvas, so the
    // window starts with exactly one tool active.
    m_pencil->setChecked(true);
    // 400 × 400, wider when the tool bars' labels need it.
    resize(qMax(400, sizeHint().width()), 400);

    connect(m_colorBox, QOverload<int>::of(&QComboBox::highlighted), this, &ScribbleWindow::slotColorHighlighted);
    // A choice made with the keyboard or by a click on the closed box counts too.
    connect(m_colorBox, QOverload<int>::of(&QComboBox::activated), this, &ScribbleWindow::slotColorHighlighted);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &ScribbleWindow::clipboardDataChanged);
    setAcceptDrops(true);
    // The clipboard only signals later changes, so the Paste command's first state has to be
    // worked out here.
    clipboardDataChanged();
    // Fills the colour box for the first time. The link to variableChanged follows, once
    // everything the handler touches has been built.
    applySettings();
    connect(paintEnv(), QOverload<const QString &>::of(&OrvanBase::AppEnv::variableChanged), this,
            &ScribbleWindow::variableChanged);
}

ScribbleWindow::~ScribbleWindow() = default;

// Callers mark their texts with QT_TR_NOOP, and the translation happens here at run time. The
// shortcut comment lets translators tell apart equal key texts used by different commands. The
// icon name also forms the object name, so "save" gives "scribble_save". The action belongs to the
// window, not to the tool bar.
QAction *ScribbleWindow::addCommand(QToolBar *bar, const char *icon, const char *text, const char *shortcut,
                                    const char *shortcutComment, const char *toolTip)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(QLatin1String(icon)) : QIcon(), tr(text), this);
    action->setShortcut(QKeySequence(tr(shortcut, shortcutComment)));
    action->setToolTip(tr(toolTip));
    action->setWhatsThis(tr(toolTip));
    action->setObjectName(QLatin1String("scribble_") + QLatin1String(icon));
    bar->addAction(action);
    return action;
}

// --- settings

void ScribbleWindow::loadSettings()
{
    m_palette = paintOptions()->colorPalette();
    m_colorIndex = paintOptions()->colorIndex();
}

void ScribbleWindow::applySettings()
{
    // Rereads palette and colour index first, since the box below is rebuilt from them.
    loadSettings();
    if (m_canvas)
        m_canvas->setPenWidth(paintOptions()->penWidth());
    if (!m_colorBox)
        return;
    // Clearing and refilling moves the current index several times; blocking the signals keeps
    // listeners from seeing those passing states.
    const QSignalBlocker quiet(m_colorBox);
    m_colorBox->clear();
    const int side = m_colorBox->height() * 2 / 3;
    for (const QColor &colour : qAsConst(m_palette)) {
        QPixmap swatch(qMax(side, 1), qMax(side, 1));
        swatch.fill(colour);
        // The label is a single space because the narrow box is meant to show the swatch alone.
        m_colorBox->addItem(QIcon(swatch), QStringLiteral(" "));
    }
    m_colorBox->setCurrentIndex(m_colorIndex);
}

void ScribbleWindow::variableChanged(const QString &)
{
    // The variable's name is ignored, so a change to an unrelated option rebuilds the colour box
    // too.
    applySettings();
}

void ScribbleWindow::slotSettings()
{
    QObject *settings = OrvanBase::managerOfKind(m_container, OrvanBase::ManagerKind::Settings);
    // Calling by name spares this file the settings manager's type. The name and argument types
    // are matched at run time, so a changed signature there goes unnoticed by the compiler.
    // Without a settings manager the command does nothing.
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, WindowPainterPage), Q_ARG(bool, true), Q_ARG(int, -1));
}

// --- tools

void ScribbleWindow::slotColorHighlighted(int index)
{
    // A colour has no meaning for the eraser, so choices made while it is active are dropped. The
    // range check also stops the -1 of an empty box.
    if (!m_pencil || !m_pencil->isChecked() || index < 0 || index >= m_palette.size())
        return;
    m_colorIndex = index;
    m_canvas->setPenColor(m_palette.at(index));
}

// Checking the eraser unchecks the pencil, and unchecking it checks the pencil, so one of the two
// is always on. The blocker keeps pencilToggled from answering and toggling back. The canvas is
// therefore told here, once per change.
void ScribbleWindow::eraserToggled(bool on)
{
    {
        const QSignalBlocker quiet(m_pencil);
        m_pencil->setChecked(!on);
    }
    m_canvas->setPenSelected(!on);
}

// The mirror image of eraserToggled: clicking the active pencil turns it off and hands over to the
// eraser.
void ScribbleWindow::pencilToggled(bool on)
{
    {
        const QSignalBlocker quiet(m_eraser);
        m_eraser->setChecked(!on);
    }
    m_canvas->setPenSelected(on);
}

// --- clipboard and drops

void ScribbleWindow::slotCopy()
{
    QApplication::clipboard()->setImage(m_canvas->image());
}

void ScribbleWindow::slotPaste()
{
    // The image is null when the clipboard holds no picture; the canvas then keeps what it has.
    const QImage picture = QApplication::clipboard()->image();
    if (!picture.isNull())
        m_canvas->setImage(picture);
}

void ScribbleWindow::slotClear()
{
    m_canvas->clearImage();
}

void ScribbleWindow::clipboardDataChanged()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // The clipboard may offer no data at all, hence the null check before asking for an image.
    if (m_paste)
        m_paste->setEnabled(data && data->hasImage());
}

void ScribbleWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts anything that might hold a picture; whether the links lead to a usable file is
    // decided only in dropEvent.
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ScribbleWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Picture data wins over links: a drag that carries both an image and its address uses the
    // image and never looks at the address.
    if (data->hasImage()) {
        event->acceptProposedAction();
        const QImage picture = qvariant_cast<QImage>(data->imageData());
        if (!picture.isNull())
            m_canvas->setImage(picture);
        return;
    }
    const QList<QUrl> urls = data->urls();
    // Exactly one readable local file is taken. Two files dropped together, or a web address,
    // leave the canvas as it was.
    if (urls.size() != 1 || !urls.first().isLocalFile() || !Util::isReadableFile(urls.first().toLocalFile()))
        return;
    const QImage picture(urls.first().toLocalFile());
    // A file that can't be decoded as an image yields a null picture, and the drop is then not
    // accepted.
    if (picture.isNull())
        return;
    m_canvas->setImage(picture);
    event->acceptProposedAction();
}

// --- files

QString ScribbleWindow::saveFilter()
{
    // completeFileName compares the chosen filter with these same translated texts, so a text
    // changed here must change there too, or the suffix is no longer added.
    return tr("JPEG Graphics File (*.jpeg *.jpg)") + QStringLiteral(";;") + tr("BMP Graphics File (*.bmp)")
           + QStringLiteral(";;") + tr("PNG Graphics File (*.png)");
}

// The filter matters only when the name has no known suffix. With the PNG filter, "sketch" becomes
// "sketch.png" and "sketch.v2" becomes "sketch.v2.png", while "photo.JPG" is returned unchanged,
// because the suffix is compared in lower case.
QString ScribbleWindow::completeFileName(const QString &name, const QString &selectedFilter)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp")
        || suffix == QLatin1String("png"))
        return name;
    QString chosen;
    if (selectedFilter == tr("JPEG Graphics File (*.jpeg *.jpg)"))
        chosen = QStringLiteral("jpeg");
    else if (selectedFilter == tr("PNG Graphics File (*.png)"))
        chosen = QStringLiteral("png");
    else if (selectedFilter == tr("BMP Graphics File (*.bmp)"))
        chosen = QStringLiteral("bmp");
    // With no recognised filter the name stays as typed.
    return chosen.isEmpty() ? name : name + QLatin1Char('.') + chosen;
}

QByteArray ScribbleWindow::formatOf(const QString &fileName)
{
    // "photo.jpg" gives "JPG"; a name without a suffix gives an empty array.
    return QFileInfo(fileName).suffix().toUpper().toLatin1();
}

void ScribbleWindow::slotOpen()
{
    const QString name = UIUtil::FileDialog::getOpenFileName(
        static_cast<OptionsUI::OptionsSettingsContainer *>(paintEnv())->restrictFileDialog(), this, tr("Open File"),
        paintOptions()->folderName(), tr("Images (*.png *.jpg *.jpeg *.xpm *.gif *.bmp *.wmf)"));
    if (name.isEmpty())
        return;
    // Loaded before the canvas is touched, so a file that can't be read leaves the current picture
    // in place.
    const QImage picture(name);
    if (!picture.isNull())
        m_canvas->setImage(picture);
}

// Settles the final name first, then deals with a read-only file, then asks about overwriting, and
// writes only after all three. Leaving at any step writes nothing.
void ScribbleWindow::slotSave()
{
    auto *program = static_cast<OptionsUI::OptionsSettingsContainer *>(paintEnv());
    QString folder = paintOptions()->folderName();
    if (folder.isEmpty())
        folder = program->userDocumentsFolder();
    QString selected;
    // The dialog's own overwrite question is switched off because it would concern the name as
    // typed. Typing "sketch" may end up writing "sketch.png", so the question is asked below for
    // the completed name.
    QString name = UIUtil::FileDialog::getSaveFileName(program->restrictFileDialog(), this, tr("Save As"), folder,
                                                       saveFilter(), &selected, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return;
    name = completeFileName(name, selected);
    QWidget *owner = parentWidget() ? parentWidget() : this;
    QFileInfo info(name);
    // Retry gives the user time to unlock, move or delete the file outside the program. A file
    // that has gone ends the loop and also skips the overwrite question.
    while (info.exists() && !info.isWritable()) {
        const int answer = UIUtil::MsgBox::warning(owner, tr("File already exists"),
                                                   tr("The file %1 already exists and is read-only.").arg(name),
                                                   QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Retry)
            return;
        // QFileInfo caches what it read, so without this the loop would keep seeing the old state.
        info.refresh();
    }
    // No is the default button, so a hasty Enter doesn't replace the file.
    if (info.exists()
        && UIUtil::MsgBox::question(owner, tr("File already exists"),
                                    tr("The file %1 already exists. Do you want to overwrite it?").arg(name),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    saveTo(name);
}

bool ScribbleWindow::saveTo(const QString &fileName)
{
    QString failure;
    // The temporary array from formatOf lives until the whole call has finished, so passing its
    // constData is valid here.
    if (!m_canvas->saveImage(fileName, formatOf(fileName).constData(), &failure)) {
        UIUtil::MsgBox::warning(parentWidget() ? parentWidget() : this, tr("Save As"),
                                tr("Failed to save file %1").arg(fileName) + QLatin1Char('\n') + failure);
        return false;
    }
    // The folder is remembered only after a successful write, and before fileSaved is emitted, so
    // receivers called directly already find the new folder.
    static_cast<OptionsUI::OptionsSettingsContainer *>(paintEnv())->setLastVisitedDocumentFolder(QFileInfo(fileName).absolutePath());
    emit fileSaved(fileName);
    return true;
}

} // namespace Scribble
} // namespace Orvan
