/*
 * Shows one idea's picture or animation and writes the user's changes back to it. Edits go to the
 * idea first; its change signals then return to the onIdeaNode... slots, which update the widgets,
 * so the screen follows the idea rather than the click. Whatever is on view, still picture or
 * current frame, is held unscaled in m_picture and drawn by updateDisplay() at m_zoomFactor, which
 * the zoom methods set beforehand. For an animation the QMovie only decodes, while m_frameTimer
 * steps it frame by frame through nextFrame() and onUserFrameNoChanged(). Slots that write test
 * the idea's lock first, and code that sets the image set or frame box blocks its signals where an
 * echo would count as user input.
 */
#include "editors/image/IdeaImageEdit.h"

#include "core/CheckedSaveFile.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "framework/views/SpellLineEditIF.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/ImageUtils.h"

#include "ui_IdeaImageEditBase.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QImageWriter>
#include <QMovie>
#include <QScrollBar>
#include <QTabBar>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::OrvanWidgets::databaseIcon;
using Orvan::UIUtil::MsgBox;
using Orvan::UIUtil::MsgBoxButton;

namespace {

// Index of the "Autofit" entry in the zoom list. The constructor adds that entry first, so the two
// must stay in step.
const int AutofitEntry = 0;
// The frame interval of an animation whose file names no delay.
const int DefaultFrameInterval = 33;
// The longest side, in pixels, a zoomed picture is shown with.
const int LargestZoomedSide = 10000;

// Built at run time from the formats Qt's installed plugins can read. With bmp and png alone the
// result is "Image Files (*.bmp *.png);;All Files (*.*)", where ";;" parts the filters for the
// dialog.
QString imageFileFilter()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return IdeaImageEdit::tr("Image Files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')
        + QStringLiteral(";;") + IdeaImageEdit::tr("All Files (*.*)");
}

// The title as a bare file name: a title holding "/" or ".." must not pick the folder.
QString proposedFileName(const QString &title)
{
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // True for a name of dots only and also for an empty one, as both counts are then 0; no name
    // is proposed in either case. "../a" has become ".._a" by now and is kept.
    if (name.count(QLatin1Char('.')) == name.size())
        return QString();
    return name;
}

// Truncated, but a factor made by dividing by the length gives the whole length back.
int scaledLength(int length, double factor)
{
    // The cast cuts toward zero, and 1.0 / 49 * 49 comes out just below 1 in floating point, which
    // would make a side of 0 pixels. The tiny addend lifts it to 1, yet leaves real fractions cut:
    // 7.5 still gives 7.
    return int(length * factor + 1e-9);
}

} // namespace

// The order of the steps matters: the image sets are filled before the idea's contents are shown,
// and the signals of the input fields are connected only after that first fill. A null idea is
// allowed and leaves the editor without any connection to follow.
IdeaImageEdit::IdeaImageEdit(IdeaNode *idea, QWidget *parent, bool embedded, bool showInformation,
                             bool withReference, Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : QWidget(parent)
    , DocUIWidget(idea)
    , m_ui(std::make_unique<Ui::IdeaImageEditBase>())
    , m_embedded(embedded)
    , m_showInformation(showInformation)
    , m_withReference(withReference)
    , m_titleWindow(parent)
{
    m_ui->setupUi(this);

    if (embedded) {
        m_ui->titleTL->hide();
        m_ui->titleLE->hide();
    } else {
        // Focus given to the editor as a whole lands in the title line. Embedded, that line is
        // hidden and could not take it.
        setFocusProxy(m_ui->titleLE);
    }
    if (!showInformation)
        m_ui->frameWithInfo->hide();

    QTabWidget *tabs = m_ui->tabWidget;
    tabs->setTabIcon(tabs->indexOf(m_ui->imageTab), databaseIcon(QStringLiteral("image")));
    tabs->setTabIcon(tabs->indexOf(m_ui->referenceTab), databaseIcon(QStringLiteral("bibref")));
    // removeTab() only takes the page out of the tab widget, so the page is deleted here as well.
    // The cleared frame pointer is what makeReferenceEditor() tests to learn that there is no
    // reference tab.
    if (!withReference) {
        tabs->removeTab(tabs->indexOf(m_ui->referenceTab));
        delete m_ui->referenceTab;
        m_ui->referenceTab = nullptr;
        m_ui->frameWithRefData = nullptr;
    }

    const QString title = idea ? idea->title() : QString();
    m_ui->titleLE->setText(title);

    // The reference editor is made when its tab is first shown: it gives a reference
    // without a type one, which must not happen to every picture merely looked at.
    if (withReference) {
        connect(tabs, &QTabWidget::currentChanged, this, [this, spellChecker](int index) {
            if (index == m_ui->tabWidget->indexOf(m_ui->referenceTab))
                makeReferenceEditor(spellChecker);
        });
    }
    if (embedded)
        tabs->tabBar()->hide();
    setTitleWindowTitle(title);

    if (idea && idea->documentSettings() && idea->documentSettings()->imageStyle())
        fillImageSets(idea->documentSettings()->imageStyle()->imageSetNames());

    // Selecting the idea's image set looks it up among the entries just filled in, so this has to
    // come after fillImageSets().
    onIdeaNodeContentsChanged();

    m_ui->saveAsTB->setIcon(databaseIcon(QStringLiteral("save")));
    m_ui->browseTB->setIcon(databaseIcon(QStringLiteral("open")));
    m_ui->closeTB->setIcon(databaseIcon(QStringLiteral("close")));
    m_ui->copyTB->setIcon(databaseIcon(QStringLiteral("copy")));
    m_ui->pasteTB->setIcon(databaseIcon(QStringLiteral("paste")));
    m_ui->zoomInTB->setIcon(databaseIcon(QStringLiteral("zoomin")));
    m_ui->zoomOutTB->setIcon(databaseIcon(QStringLiteral("zoomout")));
    m_ui->startStopTB->setIcon(databaseIcon(QStringLiteral("playback")));
    m_ui->zoomPercentCB->addItems({QStringLiteral("Autofit"), QStringLiteral("25%"), QStringLiteral("50%"),
                                   QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("125%"),
                                   QStringLiteral("150%"), QStringLiteral("200%")});
    m_ui->zoomPercentCB->setCurrentIndex(AutofitEntry);

    if (embedded) {
        m_ui->zoomInTB->hide();
        m_ui->zoomOutTB->hide();
        m_ui->zoomPercentCB->hide();
        m_ui->imageSA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_ui->imageSA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The picture follows the view's width; its last scaled size must not hold the
        // view as wide as it was.
        m_ui->imageTL->setMinimumWidth(1);
    }

    // textActivated is sent only for a choice made by the user. The setCurrentIndex() calls in
    // syncZoomList() and zoomBy() therefore do not lead back into setZoomFactor().
    connect(m_ui->zoomPercentCB, &QComboBox::textActivated, this,
            &IdeaImageEdit::setZoomFactor);
    connect(m_ui->titleLE, &QLineEdit::editingFinished, this, &IdeaImageEdit::onTitleEditingFinished);
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_ui->titleLE, spellChecker, this);
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_ui->captionLE, spellChecker, this);
    // Unlike textActivated, this signal also fires when code changes the index, which is why
    // selectImageSet() and fillImageSets() block the box's signals.
    connect(m_ui->imageSetCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &IdeaImageEdit::onImageSetIndexChanged);
    connect(m_ui->captionLE, &QLineEdit::editingFinished, this, &IdeaImageEdit::onCaptionEditingFinished);
    connect(m_ui->saveAsTB, &QToolButton::clicked, this, &IdeaImageEdit::onSaveAsClicked);
    connect(m_ui->copyTB, &QToolButton::clicked, this, &IdeaImageEdit::onCopyClicked);
    connect(m_ui->browseTB, &QToolButton::clicked, this, &IdeaImageEdit::onBrowseClicked);
    connect(m_ui->pasteTB, &QToolButton::clicked, this, &IdeaImageEdit::onPasteClicked);
    connect(m_ui->zoomInTB, &QToolButton::clicked, this, &IdeaImageEdit::onZoomInClicked);
    connect(m_ui->zoomOutTB, &QToolButton::clicked, this, &IdeaImageEdit::onZoomOutClicked);
    connect(m_ui->closeTB, &QToolButton::clicked, this, [this] {
        if (QWidget *owner = parentWidget())
            owner->close();
    });
    if (idea) {
        connect(idea, qOverload<const QUuid &, const QString &>(&IdeaNode::titleChanged), this,
                &IdeaImageEdit::onIdeaNodeTitleChanged);
        connect(idea, qOverload<>(&IdeaNode::contentsChanged), this, &IdeaImageEdit::onIdeaNodeContentsChanged);
        connect(idea, &IdeaNode::isLockedChanged, this, &IdeaImageEdit::onIdeaNodeIsLockedChanged);
        connect(idea, &IdeaNode::captionChanged, this, &IdeaImageEdit::onIdeaNodeCaptionChanged);
        connect(idea, &IdeaNode::imageChanged, this, &IdeaImageEdit::onIdeaNodeImageChanged);
        connect(idea, &IdeaNode::imageSetChanged, this, &IdeaImageEdit::onIdeaNodeImageSetChanged);
        connect(idea, &IdeaNode::imageNoChanged, this, &IdeaImageEdit::onIdeaNodeImageNoChanged);
        connect(idea, &IdeaNode::movieChanged, this, &IdeaImageEdit::onIdeaNodeMovieChanged);
    }
    connect(m_ui->frameNoSB, qOverload<int>(&QSpinBox::valueChanged), this, &IdeaImageEdit::onUserFrameNoChanged);
    connect(m_ui->startStopTB, &QToolButton::clicked, this, &IdeaImageEdit::onStartStopClicked);
    connect(&m_frameTimer, &QTimer::timeout, this, &IdeaImageEdit::nextFrame);
    if (idea && idea->documentSettings())
        connect(idea->documentSettings(), &Orvan::Document::DocumentSettings::imageStyleChanged, this,
                &IdeaImageEdit::onDocumentSettingsImageStyleChanged);
    // A plain label has no click signal; eventFilter() picks the mouse release out of its events.
    m_ui->imageTL->installEventFilter(this);

    m_ui->titleLE->setFont(Orvan::OrvanBase::AppEnv::instance()->textFieldFont());
    m_ui->captionLE->setText(idea ? idea->caption() : QString());
    // isLockedChanged tells only of later changes, so the lock the idea already has is applied
    // here.
    followLock();
}

IdeaImageEdit::~IdeaImageEdit()
{
    // The widgets below this one are torn down after it: the lines lose the focus and end
    // their editing then, and their signals would reach an editor that is already gone.
    disconnect(m_ui->titleLE, nullptr, this, nullptr);
    disconnect(m_ui->captionLE, nullptr, this, nullptr);
    // Tearing the tabs down changes the current one.
    disconnect(m_ui->tabWidget, nullptr, this, nullptr);
    // The buffer and the movie are child objects, which QObject would delete only after the
    // members are gone. The buffer would then outlive the bytes it points to, so they are taken
    // down here in the right order.
    clearMovie();
}

// Called on every switch to the reference tab; the first test keeps it to a single editor. The
// frame must already have a layout.
void IdeaImageEdit::makeReferenceEditor(Orvan::SpellCheckerLib::SpellChecker *spellChecker)
{
    if (m_referenceEditor || !m_ui->frameWithRefData)
        return;
    m_referenceEditor = new IdeaBibRefEdit(editedIdea(), m_ui->frameWithRefData, false, spellChecker);
    m_ui->frameWithRefData->layout()->addWidget(m_referenceEditor);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_referenceEditor->show();
}

void IdeaImageEdit::setLayer(int)
{
}

// Writes the pending input of all the lines to the idea. The reference editor gets its call before
// the lock is tested here, so it has to deal with a locked idea on its own.
void IdeaImageEdit::setSafe()
{
    if (m_referenceEditor)
        m_referenceEditor->setSafe();
    // Lines still being typed in when the window closes never finish their editing.
    IdeaNode *idea = editedIdea();
    if (!idea || idea->isLocked())
        return;
    // Embedded, the title line is hidden and nobody can have typed in it, so it has nothing to
    // hand over.
    if (!m_embedded)
        idea->setTitle(m_ui->titleLE->text());
    idea->setCaption(m_ui->captionLE->text());
}

void IdeaImageEdit::refresh()
{
    onIdeaNodeContentsChanged();
}

IdeaBibRefEdit *IdeaImageEdit::referenceEditor() const
{
    return m_referenceEditor.data();
}

bool IdeaImageEdit::hasMovie() const
{
    return bool(m_movie);
}

int IdeaImageEdit::currentFrame() const
{
    return m_movie ? m_movie->currentFrameNumber() : -1;
}

int IdeaImageEdit::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

// --- following the idea

void IdeaImageEdit::onIdeaNodeContentsChanged()
{
    // Brings every field up to date by calling the slots for the single changes with the idea's
    // present values. The picture goes before the movie: showing a still clears an old animation,
    // and a new animation then takes over the display.
    IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    const QString title = idea->title();
    m_ui->titleLE->setText(title);
    setTitleWindowTitle(title);
    onIdeaNodeImageChanged(idea->id(), idea->image());
    m_ui->captionLE->setText(idea->caption());
    selectImageSet(idea->imageSet());
    onIdeaNodeImageNoChanged(idea->id(), 0, idea->imageNo(0));
    onIdeaNodeMovieChanged(idea->id(), idea->movie());
}

// Nothing is written through the editor while the idea is locked; pictures can still be
// looked at, played, copied and saved.
void IdeaImageEdit::onIdeaNodeIsLockedChanged(const QUuid &, bool)
{
    followLock();
}

void IdeaImageEdit::followLock()
{
    const IdeaNode *idea = editedIdea();
    const bool locked = idea && idea->isLocked();
    m_ui->titleLE->setReadOnly(locked);
    m_ui->captionLE->setReadOnly(locked);
    m_ui->imageSetCB->setEnabled(!locked);
    m_ui->browseTB->setEnabled(!locked);
    m_ui->pasteTB->setEnabled(!locked);
}

void IdeaImageEdit::onIdeaNodeTitleChanged(const QUuid &, const QString &title)
{
    m_ui->titleLE->setText(title);
    setTitleWindowTitle(title);
}

void IdeaImageEdit::setTitleWindowTitle(const QString &title)
{
    if (m_titleWindow)
        m_titleWindow->setWindowTitle(title);
}

void IdeaImageEdit::onIdeaNodeCaptionChanged(const QUuid &, const QString &caption)
{
    m_ui->captionLE->setText(caption);
}

void IdeaImageEdit::onIdeaNodeImageChanged(const QUuid &, const QImage &image)
{
    // The still picture of the animation already playing (the idea reports it beside every
    // change of its frame or contents) leaves the animation running.
    const IdeaNode *idea = editedIdea();
    // When the bytes differ, or the idea no longer has a movie, the code goes on and the still
    // picture replaces the animation. This is the place where a removed animation leaves the
    // editor.
    if (m_movieData && idea && !idea->movie().isEmpty() && idea->movie() == *m_movieData)
        return;
    m_picture = QPixmap::fromImage(image);
    if (m_picture.isNull())
        return;
    // An animation left alive would put its next frame into m_picture through onMovieUpdated() and
    // cover the still picture.
    clearMovie();
    m_ui->frameNoSB->hide();
    m_ui->startStopTB->hide();
    m_ui->imgSzTL->setText(tr("Image Information:"));
    // autoZoom() gives up without drawing while the view has no size, and is not called at all
    // under a fixed zoom, so updateDisplay() follows in either case.
    if (isAutofit())
        autoZoom();
    updateDisplay();
    m_ui->imageSizeTL->setText(QStringLiteral("%1 %2 (%3)")
                                   .arg(UIUtil::imageSizeText(image), UIUtil::imageFormatText(image),
                                        UIUtil::imageByteCountText(image)));
}

void IdeaImageEdit::onIdeaNodeImageSetChanged(const QUuid &, int set)
{
    selectImageSet(set);
}

void IdeaImageEdit::selectImageSet(int set)
{
    // Showing the idea's set is no choice of the user's: it writes nothing back.
    const QSignalBlocker blocker(m_ui->imageSetCB);
    // The lookup goes by the number stored with each entry, not by its name. A set that is not in
    // the list gives -1, which leaves the box with nothing selected.
    m_ui->imageSetCB->setCurrentIndex(m_ui->imageSetCB->findData(set));
}

void IdeaImageEdit::onIdeaNodeImageNoChanged(const QUuid &, int, int number)
{
    m_ui->imageNoTL->setText(QString::number(number));
}

void IdeaImageEdit::onIdeaNodeMovieChanged(const QUuid &, const QByteArray &data)
{
    // Empty data does not end a running animation here; onIdeaNodeImageChanged() does that once it
    // finds the idea's movie gone.
    if (data.isEmpty() || !UIUtil::isAnimatedImageData(data, QString()))
        return;
    // The same animation again (a refresh after another change) keeps playing where it is.
    if (m_movieData && *m_movieData == data)
        return;
    clearMovie();
    // The buffer keeps a pointer to this byte array, not a copy of it, so the array must stay at
    // one address for as long as the buffer lives. Bytes, buffer and movie are made in this order
    // because each one reads from the one before.
    m_movieData = std::make_unique<QByteArray>(data);
    m_movieBuffer = new QBuffer(m_movieData.get(), this);
    m_movieBuffer->open(QIODevice::ReadOnly);
    m_movie = new QMovie(m_movieBuffer, QByteArray(), this);
    // Wrapping round and stepping back in the frame box ask for earlier frames, which the cache
    // can supply without decoding the animation from its start again.
    m_movie->setCacheMode(QMovie::CacheAll);
    connect(m_movie, &QMovie::updated, this, &IdeaImageEdit::onMovieUpdated);
    // When the jump came from onUserFrameNoChanged(), the box already holds this number, so
    // setValue() changes nothing and sets off no second jump.
    connect(m_movie, &QMovie::frameChanged, m_ui->frameNoSB, &QSpinBox::setValue);
    connect(m_movie, &QMovie::error, this, &IdeaImageEdit::onMovieError);
    showAnimationControls();
    // Decodes the first frame although the movie is never started. Its updated signal fills
    // m_picture, so the connections above must exist before this call.
    onUserFrameNoChanged(0);
    // The first frame's own delay: the movie's running count of it shrinks by the time
    // spent since it read the frame.
    QBuffer firstFrame(m_movieData.get());
    // A buffer and reader of their own leave the read position of the playing movie's buffer
    // alone.
    QImageReader reader(&firstFrame);
    const int delay = reader.read().isNull() ? 0 : reader.nextImageDelay();
    // One interval serves the whole animation. A first frame with a delay of 40 ms gives 40 here
    // and "25 fps" below; a frame that is unreadable or names no delay gives 33, and the text
    // leaves the rate out.
    m_frameTimer.setInterval(delay < 1 ? DefaultFrameInterval : delay);
    {
        const QSignalBlocker blocker(m_ui->frameNoSB);
        // Frames count from 0, so with 10 frames the last is 9. The box has to accept a number
        // beyond that, or a step up from the last frame would never reach onUserFrameNoChanged()
        // to be wrapped to 0. Changing the limit can also change the value, hence the blocker.
        m_ui->frameNoSB->setMaximum(m_movie->frameCount() + 1);
    }
    const QString frames = delay < 1
        ? QStringLiteral("%1 frames").arg(m_movie->frameCount())
        : QStringLiteral("%1 frames, %2 fps").arg(m_movie->frameCount()).arg(1000 / delay);
    m_ui->imageSizeTL->setText(
        QStringLiteral("%1 %2 (%3)").arg(UIUtil::movieSizeText(m_movie), UIUtil::movieFormatText(m_movie), frames));
}

void IdeaImageEdit::showAnimationControls()
{
    m_ui->frameNoSB->show();
    m_ui->startStopTB->show();
    m_ui->imgSzTL->setText(tr("Animation Information:"));
}

// Deletes in the reverse order of making: the movie reads from the buffer, and the buffer points
// to the bytes. The guarded pointers turn null by themselves, so a second call, or one without a
// movie, does no harm.
void IdeaImageEdit::clearMovie()
{
    pauseMovie();
    delete m_movie.data();
    delete m_movieBuffer.data();
    m_movieData.reset();
}

// --- writing to the idea

void IdeaImageEdit::onTitleEditingFinished()
{
    IdeaNode *idea = editedIdea();
    if (idea && !idea->isLocked())
        idea->setTitle(m_ui->titleLE->text());
}

void IdeaImageEdit::onCaptionEditingFinished()
{
    IdeaNode *idea = editedIdea();
    if (idea && !idea->isLocked())
        idea->setCaption(m_ui->captionLE->text());
}

void IdeaImageEdit::onDocumentSettingsImageStyleChanged()
{
    const IdeaNode *idea = editedIdea();
    if (idea && idea->documentSettings() && idea->documentSettings()->imageStyle())
        fillImageSets(idea->documentSettings()->imageStyle()->imageSetNames());
}

void IdeaImageEdit::fillImageSets(const QStringList &names)
{
    {
        // Refilling passes through every index; none of them is the user's choice.
        const QSignalBlocker blocker(m_ui->imageSetCB);
        m_ui->imageSetCB->clear();
        // The index stored with each entry is the set number the idea keeps. Sets with equal names
        // stay distinct, because selectImageSet() searches by that number.
        for (int index = 0; index < names.size(); ++index)
            m_ui->imageSetCB->addItem(QIcon(), names.at(index), index);
    }
    // Clearing the box has lost its selection, so the idea's set is picked again from the new
    // entries.
    if (const IdeaNode *idea = editedIdea())
        selectImageSet(idea->imageSet());
}

void IdeaImageEdit::onImageSetIndexChanged(int)
{
    IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    // The box already shows the refused choice; it is put back to the set the idea really has.
    if (idea->isLocked()) {
        selectImageSet(idea->imageSet());
        return;
    }
    const QVariant data = m_ui->imageSetCB->currentData();
    // With no entry selected the data is invalid, and the idea gets set 0.
    idea->setImageSet(data.isValid() ? data.toInt() : 0);
}

void IdeaImageEdit::onCopyClicked()
{
    const IdeaNode *idea = editedIdea();
    if (QClipboard *clipboard = QApplication::clipboard(); idea && clipboard)
        clipboard->setImage(idea->image());
}

void IdeaImageEdit::onPasteClicked()
{
    const QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    const QImage image = clipboard->image();
    // The clipboard gives a null image when it holds no picture, and the idea then keeps the one
    // it has.
    if (!image.isNull())
        replaceImage(image);
}

void IdeaImageEdit::replaceImage(const QImage &image)
{
    IdeaNode *idea = editedIdea();
    if (!idea || idea->isLocked())
        return;
    if (idea->movie().isEmpty()) {
        idea->setImage(image);
        return;
    }
    // The idea shows its animation before any still picture: the animation has to go too.
    const OrvanUtil::OperationHandle operation = idea->beginOperation(IdeaNode::tr("change image"));
    // The movie must go first. If the image were set while the idea still held its movie,
    // onIdeaNodeImageChanged() would take it for the still of the running animation and ignore it.
    idea->setMovie(QByteArray());
    idea->setImage(image);
}

void IdeaImageEdit::onBrowseClicked()
{
    IdeaNode *idea = editedIdea();
    if (!idea || idea->isLocked())
        return;
    const QString path = UIUtil::FileDialog::getOpenFileName(false, this, tr("Select Image File"), QString(),
                                                             imageFileFilter());
    if (path.isEmpty())
        return;
    if (UIUtil::isAnimatedImageFile(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // The file dialog ran an event loop of its own, during which the idea may have changed
            // or been locked, so it is asked for and tested again before the write. replaceImage()
            // does the same for a still picture.
            if (!bytes.isEmpty() && (idea = editedIdea()) && !idea->isLocked()) {
                idea->setMovie(bytes);
                return;
            }
        }
    }
    // An animated file that could not be opened or was empty also ends up here, so its failure
    // gets the same warning as that of a still picture.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        MsgBox::showWarning(this, tr("Failed to load file"), tr("Failed to load image from '%1'").arg(path),
                            {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
        return;
    }
    replaceImage(image);
}

// --- saving

void IdeaImageEdit::onSaveAsClicked()
{
    const IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    const QString proposed = proposedFileName(idea->title());
    if (!idea->movie().isEmpty() && m_movie) {
        const QString movieFormat = UIUtil::movieFormatText(m_movie);
        QString chosen;
        const QString fileName = UIUtil::FileDialog::getSaveImageFileName(false, movieFormat, &chosen, this,
                                                                          tr("Save As..."), proposed);
        if (fileName.isEmpty())
            return;
        // A name typed with its extension brings no chosen format: the extension tells.
        const QString format = chosen.isEmpty() ? Orvan::Util::fileSuffix(fileName).toLower() : chosen;
        // Only the animation's own format keeps the animation. If movieFormatText() gives "GIF",
        // the name "a.gif" goes to saveMovie(), while "a.png" saves the idea's still image.
        if (format == movieFormat.toLower())
            saveMovie(fileName, format);
        else
            saveStill(fileName, format);
        return;
    }
    const QString fileName = UIUtil::FileDialog::getSaveImageFileName(false, this, tr("Save As..."), proposed);
    if (!fileName.isEmpty())
        saveStill(fileName, Orvan::Util::fileSuffix(fileName).toLower());
}

// Writes the stored bytes as they are, without encoding them again, so all frames and their delays
// are kept.
void IdeaImageEdit::saveMovie(const QString &fileName, const QString &)
{
    QString failure;
    if (!m_movieData || !Orvan::Util::CheckedSaveFile::writeWhole(fileName, *m_movieData, &failure))
        MsgBox::showWarning(this, tr("Failed to save file"),
                            tr("Failed to save movie  in '%1'").arg(fileName) + QLatin1Char('\n') + failure);
}

void IdeaImageEdit::saveStill(const QString &fileName, const QString &format)
{
    const IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    Orvan::Util::CheckedSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, format.toLatin1());
        // The writer's error is handed to the file, so that the test of finish() below can report
        // it with one warning.
        if (!writer.write(idea->image()))
            file.fail(writer.errorString());
    }
    if (!file.finish())
        MsgBox::showWarning(this, tr("Failed to save file"),
                            tr("Failed to save image in '%1'").arg(fileName) + QLatin1Char('\n') + file.failureMessage(),
                            {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
}

// --- zoom and display

bool IdeaImageEdit::isAutofit() const
{
    return m_ui->zoomPercentCB->currentIndex() == AutofitEntry;
}

void IdeaImageEdit::onLayoutChanged()
{
    if (isAutofit())
        autoZoom();
    updateDisplay();
}

// Draws m_picture at m_zoomFactor. Scaling starts from the full picture each time, so repeated
// zooming does not add up losses. Embedded, it works out the factor itself and fixes the heights
// of label and view to match the result.
void IdeaImageEdit::updateDisplay()
{
    if (m_picture.width() <= 0 || m_picture.height() <= 0)
        return;
    QLabel *label = m_ui->imageTL;
    if (m_embedded) {
        const int viewportWidth = m_ui->imageSA->viewport()->width();
        int height = m_picture.height();
        // A picture is shrunk to the view's width but never enlarged: 800 x 600 in a view 400 wide
        // gives factor 0.5 and height 300, while one 300 wide stays at 1.0. A view not yet laid
        // out, with width 0, also gives 1.0.
        if (m_picture.width() > viewportWidth && viewportWidth > 0) {
            m_zoomFactor = double(viewportWidth) / m_picture.width();
            height = scaledLength(m_picture.height(), m_zoomFactor);
        } else {
            m_zoomFactor = 1.0;
        }
        label->setMinimumHeight(height);
        label->setMaximumHeight(height);
        m_ui->imageSA->setMinimumHeight(height);
        m_ui->imageSA->setMaximumHeight(height);
    }
    label->setPixmap(m_picture.scaled(scaledLength(m_picture.width(), m_zoomFactor),
                                      scaledLength(m_picture.height(), m_zoomFactor), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
}

void IdeaImageEdit::autoZoom()
{
    if (m_ui->imageSA->width() <= 0 || m_ui->imageSA->height() <= 0)
        return;
    if (m_picture.width() <= 0 || m_picture.height() <= 0)
        return;
    // The room the view has once the fitted picture needs no scroll bars: measured on the
    // label, a picture shown larger before would keep the label, and so itself, too large.
    const QSize room = m_ui->imageSA->maximumViewportSize();
    if (room.width() <= 0 || room.height() <= 0)
        return;
    // The smaller ratio lets both sides fit: 1000 x 500 in a room of 500 x 400 takes 0.5, not 0.8.
    // Small pictures are enlarged, 100 x 100 in the same room by 4.
    m_zoomFactor = qMin(double(room.width()) / m_picture.width(), double(room.height()) / m_picture.height());
    updateDisplay();
    syncZoomList();
}

// Makes the zoom list show the present factor. While Autofit is selected it changes nothing, so
// that fitting does not switch itself off.
void IdeaImageEdit::syncZoomList()
{
    QComboBox *list = m_ui->zoomPercentCB;
    if (list->currentIndex() == AutofitEntry)
        return;
    const QString text = QString::number(int(m_zoomFactor * 100)) + QLatin1Char('%');
    const int entry = list->findText(text, Qt::MatchExactly);
    if (entry >= 0) {
        if (entry != list->currentIndex())
            list->setCurrentIndex(entry);
        return;
    }
    const int last = list->count() - 1;
    // A percentage missing from the list takes over the last entry, so the list does not grow with
    // every zoom step. Factor 1.1, for one, turns that entry into "110%".
    list->setItemText(last, text);
    list->setCurrentIndex(last);
}

void IdeaImageEdit::zoomBy(double factor)
{
    m_zoomFactor *= factor;
    // Steps without end would ask for pictures too large to hold, or too small to see.
    if (m_picture.width() > 0 && m_picture.height() > 0) {
        const double largest = double(LargestZoomedSide) / qMax(m_picture.width(), m_picture.height());
        const double smallest = 1.0 / qMin(m_picture.width(), m_picture.height());
        // A picture of 4000 x 2000 may go up to 2.5 and down to 0.0005, where its shorter side is
        // 1 pixel. For a very long one, such as 20000 x 1, the smallest factor 1 lies above the
        // largest 0.5; the inner qMin keeps the bounds in the order qBound() requires.
        m_zoomFactor = qBound(qMin(smallest, largest), m_zoomFactor, largest);
    }
    // A picture larger than the view scrolls.
    m_ui->imageTL->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    updateDisplay();
    syncZoomList();
    // syncZoomList() does nothing under Autofit, so the list is first moved off that entry. Entry
    // 1 is just a stepping stone; the call after it selects the true percentage.
    m_ui->zoomPercentCB->setCurrentIndex(1);
    syncZoomList();
}

void IdeaImageEdit::onZoomInClicked()
{
    zoomBy(1.1);
}

void IdeaImageEdit::onZoomOutClicked()
{
    zoomBy(0.9);
}

void IdeaImageEdit::setZoomFactor(const QString &text)
{
    QLabel *label = m_ui->imageTL;
    // Only the Autofit entry has no percent sign. For the others the number is the percentage, so
    // "75%" gives 0.75.
    if (!text.contains(QLatin1Char('%'))) {
        const QSize room = m_ui->imageSA->maximumViewportSize();
        label->setMaximumHeight(room.height());
        label->setMaximumWidth(room.width());
        autoZoom();
        return;
    }
    // The cap set for fitting would cut a larger picture off instead of scrolling it.
    label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QString number = text;
    number.remove(QLatin1Char('%'));
    m_zoomFactor = number.toInt() / 100.0;
    updateDisplay();
    syncZoomList();
}

// --- animation

void IdeaImageEdit::onMovieUpdated(const QRect &)
{
    if (!m_movie)
        return;
    // The frame takes the place of the still picture at the same zoom factor, so playing does not
    // change the size chosen.
    m_picture = m_movie->currentPixmap();
    if (!m_picture.isNull())
        updateDisplay();
}

void IdeaImageEdit::onUserFrameNoChanged(int number)
{
    if (!m_movie)
        return;
    const int count = m_movie->frameCount();
    // Both ends wrap: one step past the last frame is the first again.
    if (number < 0)
        number = count - 1;
    else if (number >= count)
        number = 0;
    {
        // Without the blocker setValue() would call this same slot again. With 10 frames, 10 has
        // become 0 by now and -1 has become 9, so the box shows the frame really jumped to.
        const QSignalBlocker blocker(m_ui->frameNoSB);
        m_ui->frameNoSB->setValue(number);
    }
    m_movie->jumpToFrame(number);
}

void IdeaImageEdit::onStartStopClicked()
{
    if (!m_movie)
        return;
    if (m_frameTimer.isActive())
        pauseMovie();
    else
        startMovie();
}

void IdeaImageEdit::onMovieError(QImageReader::ImageReaderError)
{
}

void IdeaImageEdit::startMovie()
{
    if (!m_movie || !m_movie->isValid())
        return;
    // The QMovie itself is never set running. The timer alone moves it on, so stopping the timer
    // is all it takes to pause.
    m_frameTimer.start();
    m_ui->startStopTB->setIcon(databaseIcon(QStringLiteral("pause")));
}

void IdeaImageEdit::pauseMovie()
{
    m_frameTimer.stop();
    m_ui->startStopTB->setIcon(databaseIcon(QStringLiteral("playback")));
}

void IdeaImageEdit::nextFrame()
{
    // The number may lie one past the last frame; onUserFrameNoChanged() turns it into 0, which
    // makes the animation loop.
    if (m_movie)
        onUserFrameNoChanged(m_movie->currentFrameNumber() + 1);
}

// --- events

bool IdeaImageEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The release of any mouse button counts, and it is used up here even when there is no
    // animation to play.
    if (watched == m_ui->imageTL && event->type() == QEvent::MouseButtonRelease) {
        if (m_movie)
            onStartStopClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void IdeaImageEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_embedded)
        updateDisplay();
    else if (isAutofit())
        autoZoom();
}

// Qt sends this event to the widget being closed and not to its children, so a window that holds
// this editor has to call setSafe() itself.
void IdeaImageEdit::closeEvent(QCloseEvent *event)
{
    setSafe();
    QWidget::closeEvent(event);
}

void IdeaImageEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The fit tried while the editor was being built may have had no usable view size, so it is
    // done again as the editor appears.
    if (isAutofit())
        autoZoom();
    updateDisplay();
}

void IdeaImageEdit::hideEvent(QHideEvent *event)
{
    // No frames are decoded for a hidden editor. showEvent() does not start the animation again;
    // that takes another click.
    pauseMovie();
    QWidget::hideEvent(event);
}

} // namespace DocUI
} // namespace Orvan
