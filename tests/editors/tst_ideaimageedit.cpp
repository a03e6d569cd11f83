/*
 * Exercises the image editor through its real controls and compares what they show with the idea
 * and its undo stack. init() gives each test a new map holding one image idea with a red 40 by 20
 * picture, no undo steps and an empty clipboard. Most tests then call shownEditor(), which puts
 * the editor into m_window and waits for it to appear, since focus, clicks and fitting need a
 * visible window. Animations come from animatedGif(), whose one-colour frames let a test tell by a
 * pixel which frame is shown. cleanup() removes boxes and windows before the map they depend on.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/image/IdeaImageEdit.h"
#include "editors/image/IdeaImageEditSubWindowWidget.h"
#include "editors/windows/DocUIFactory.h"
#include "richtext/image/ImageFormatPlugins.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/ChildRows.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QClipboard>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::DocUI::DocUIFactory;
using Orvan::DocUI::IdeaImageEdit;
using Orvan::DocUI::IdeaImageEditSubWindowWidget;
using Orvan::UIUtil::Vec2D;
using EditorTest::control;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// An animated GIF of frames one-colour pictures (red, green, blue, black in turn), each shown
// for delay hundredths of a second. Every pixel is coded right after a clear code, so the
// codes never grow past three bits.
QByteArray animatedGif(int frames, int width, int height, int delay)
{
    // The file is put together in order: the head with size and colour table, a block that makes
    // it loop, then for each frame its delay, its position and size, and its coded pixels. Width,
    // height and delay must fit into 16 bits, because put16() drops anything above.
    QByteArray gif("GIF89a");
    // The low byte goes first: 300, which is 0x012c, is written as 0x2c and then 0x01.
    const auto put16 = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    put16(width);
    put16(height);
    // A global table of four colours.
    gif.append(char(0x91));
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray::fromHex("ff000000ff000000ff000000"));
    gif.append(QByteArray::fromHex("21ff0b"));
    gif.append("NETSCAPE2.0");
    gif.append(QByteArray::fromHex("0301000000"));
    for (int frame = 0; frame < frames; ++frame) {
        gif.append(QByteArray::fromHex("21f90400"));
        put16(delay);
        gif.append(QByteArray::fromHex("0000"));
        gif.append(char(0x2c));
        put16(0);
        put16(0);
        put16(width);
        put16(height);
        gif.append(char(0));
        gif.append(char(2));
        QByteArray data;
        quint32 bits = 0;
        int bitCount = 0;
        // Packs three-bit codes from the low end of each byte. After the codes 4, 0 and 4 the
        // buffer holds nine bits, 0x104: the byte 0x04 goes out and a single 1 bit stays for the
        // next call.
        const auto code = [&](int value) {
            bits |= quint32(value) << bitCount;
            bitCount += 3;
            while (bitCount >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                bitCount -= 8;
            }
        };
        for (int pixel = 0; pixel < width * height; ++pixel) {
            // Every pixel costs two codes, the clear code 4 and its colour index. Without the
            // clear the decoder would build up its table and soon expect wider codes than the
            // three bits written here.
            code(4);
            code(frame % 4);
        }
        // The end code closes the picture, and the bits left over need one more byte. A 6 by 4
        // frame takes 24 * 6 + 3 = 147 bits, so 18 full bytes and a last one with three bits.
        code(5);
        if (bitCount > 0)
            data.append(char(bits & 0xff));
        // The length of a block is a single byte, so the data is cut into pieces of at most 255.
        // The empty block written after the loop marks the end of the frame's data.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3b));
    return gif;
}

// Counts the mouse releases that reach a widget.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not change what is
    // being tested.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

// The frames have one colour each, so the middle pixel is enough to tell them apart and is not
// touched by scaling at the edges. A label without a picture gives an invalid colour, which equals
// none of the expected ones.
QColor centreColour(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

} // namespace

// The editor of image ideas, in its floating window and embedded in the text view.
class tst_IdeaImageEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stillPictureShowsItsInformation();
    void pastingReplacesThePicture_data();
    void pastingReplacesThePicture();
    void copyPutsThePictureOnTheClipboard();
    void loadingFromAFile_data();
    void loadingFromAFile();
    void loadedPngNamesItsPixels_data();
    void loadedPngNamesItsPixels();
    void titleAndCaptionAreUndoableSteps();
    void imageSetIsChosenFromTheList();
    void newImageStyleRefillsTheListOnly();
    void imageNumberOfAnyLayerIsShown();
    void animationStepsWithTheFrameTimer();
    void clickOnThePictureToggles();
    void frameNumberWrapsAtBothEnds_data();
    void frameNumberWrapsAtBothEnds();
    void zoomStepsShowTheirPercentage_data();
    void zoomStepsShowTheirPercentage();
    void zoomStepsStopAtTheEnds();
    void autofitShowsTheWholePicture();
    void embeddedEditorFitsTheWidth_data();
    void embeddedEditorFitsTheWidth();
    void savingWritesPictureOrAnimation_data();
    void savingWritesPictureOrAnimation();
    void savingFaultKeepsTheOldPicture_data();
    void savingFaultKeepsTheOldPicture();
    void lockedIdeaIsShownOnly();
    void referenceTabIsMadeWhenShown();
    void deletedIdeaTakesNothing();
    void floatingWindowFromTheFactory();

private:
    // A shown editor in a window of its own (the title window when not embedded).
    IdeaImageEdit *shownEditor(bool embedded = false, const QSize &size = QSize(500, 400),
                               bool showInformation = true);
    // Looked up through m_map on every call, because each test has a new document with its own
    // stack.
    Orvan::OrvanUtil::OperationStack *undoStack() const { return m_map->doc()->undoStack(); }

    std::unique_ptr<IdeaMapFixture> m_map;
    // Owns the editor that shownEditor() puts inside it. A second call replaces the window and
    // deletes the first editor, so pointers from the earlier call must not be used after it.
    std::unique_ptr<QWidget> m_window;
    // Borrowed from m_map; deletedIdeaTakesNothing() deletes it before the map goes.
    IdeaNode *m_idea = nullptr;
    // What the idea holds at the start, kept to prove that a refused action left the picture
    // alone.
    QImage m_picture;
    // One folder for the whole run: files written by one test or row are still there for the next,
    // so a test must write the files it reads.
    QTemporaryDir m_files;
};

void tst_IdeaImageEdit::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Harbour"), Vec2D(0, 0), Kinds::Image);
    m_picture = EditorTest::filledImage(40, 20, Qt::red);
    m_idea->setImage(m_picture);
    m_map->doc()->clearUndoStack();
    // The clipboard outlives a test, and a picture left by an earlier one could be pasted by the
    // next.
    QApplication::clipboard()->clear();
}

void tst_IdeaImageEdit::cleanup()
{
    // Failure boxes can stay open after a test. Left alone they would be found by the next test
    // that asks whether any box is shown.
    EditorTest::closeMessageBoxes();
    // Objects waiting to be deleted go while the idea and its document still exist.
    TestSupport::flushDeletions();
    m_window.reset();
    m_map.reset();
}

IdeaImageEdit *tst_IdeaImageEdit::shownEditor(bool embedded, const QSize &size, bool showInformation)
{
    // The window is the parent of the editor, so resetting m_window deletes both.
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    auto *editor = new IdeaImageEdit(m_idea, m_window.get(), embedded, showInformation, true, nullptr);
    layout->addWidget(editor);
    m_window->resize(size);
    // Several tests end an edit by moving the focus, which works only in an active window.
    EditorTest::showFocused(m_window.get());
    // Null tells the caller that the window did not appear; the tests check it with QVERIFY before
    // using the editor.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    return editor;
}

void tst_IdeaImageEdit::stillPictureShowsItsInformation()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Harbour"));
    QCOMPARE(control<QLineEdit>(editor, "titleLE")->text(), QStringLiteral("Harbour"));
    QCOMPARE(editor->picture().size(), QSize(40, 20));
    QCOMPARE(control<QLabel>(editor, "imgSzTL")->text(), QStringLiteral("Image Information:"));
    const QString information = control<QLabel>(editor, "imageSizeTL")->text();
    QVERIFY2(information.startsWith(QStringLiteral("40x20 ")), qPrintable(information));
    // The byte count is taken from the image itself, since it depends on the pixel format and not
    // on the size alone.
    QVERIFY2(information.endsWith(QStringLiteral(" (%1 bytes)").arg(m_picture.sizeInBytes())), qPrintable(information));
    // isHidden() asks whether the control itself was hidden, while isVisible() would also be false
    // because of a hidden parent. A still picture has no use for frame controls.
    QVERIFY(control<QSpinBox>(editor, "frameNoSB")->isHidden());
    QVERIFY(control<QToolButton>(editor, "startStopTB")->isHidden());
    QCOMPARE(control<QComboBox>(editor, "zoomPercentCB")->currentText(), QStringLiteral("Autofit"));
    // Opening the editor writes nothing.
    QVERIFY(!undoStack()->canUndo());
}

void tst_IdeaImageEdit::pastingReplacesThePicture_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("clipboardImage");
    QTest::newRow("picture over picture") << false << true;
    QTest::newRow("picture over animation") << true << true;
    // With no picture on the clipboard the click must leave both the idea and the undo stack as
    // they are.
    QTest::newRow("text only") << false << false;
}

void tst_IdeaImageEdit::pastingReplacesThePicture()
{
    QFETCH(bool, animated);
    QFETCH(bool, clipboardImage);
    const QByteArray gif = animatedGif(3, 8, 8, 10);
    if (animated) {
        // The animation takes the place of the picture from init(), and its own undo steps are
        // dropped so that the paste can be counted as exactly one.
        m_idea->setMovie(gif);
        m_map->doc()->clearUndoStack();
    }
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    QCOMPARE(editor->hasMovie(), animated);
    const QImage pasted = EditorTest::filledImage(30, 30, Qt::blue);
    if (clipboardImage)
        QApplication::clipboard()->setImage(pasted);
    else
        QApplication::clipboard()->setText(QStringLiteral("no picture"));

    QTest::mouseClick(control<QToolButton>(editor, "pasteTB"), Qt::LeftButton);
    if (!clipboardImage) {
        QVERIFY(!undoStack()->canUndo());
        QCOMPARE(m_idea->image(), m_picture);
        return;
    }
    // One step, whatever the idea held.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("change image"));
    QVERIFY(m_idea->movie().isEmpty());
    QCOMPARE(m_idea->image().size(), QSize(30, 30));
    QVERIFY(!editor->hasMovie());
    QCOMPARE(editor->picture().size(), QSize(30, 30));
    QVERIFY(control<QSpinBox>(editor, "frameNoSB")->isHidden());

    // The single step has to restore whichever kind of content was there: the exact bytes of the 8
    // by 8 animation, or the 40 by 20 picture with no animation. The open editor must follow
    // without being told.
    undoStack()->undo();
    QCOMPARE(m_idea->movie(), animated ? gif : QByteArray());
    QCOMPARE(editor->hasMovie(), animated);
    QCOMPARE(editor->picture().size(), animated ? QSize(8, 8) : QSize(40, 20));
}

void tst_IdeaImageEdit::copyPutsThePictureOnTheClipboard()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    QTest::mouseClick(control<QToolButton>(editor, "copyTB"), Qt::LeftButton);
    // The clipboard may hand the picture back in another pixel format, and images of different
    // formats do not compare equal. Converting first leaves the pixels to decide.
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(m_picture.format()), m_picture);
    QVERIFY(!undoStack()->canUndo());
}

void tst_IdeaImageEdit::loadingFromAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("animation");
    QTest::newRow("png") << "sea.png" << EditorTest::pngBytes(EditorTest::filledImage(16, 12, Qt::green)) << true << false;
    // A delay of 20 hundredths is 0.2 seconds a frame, which the information line must show as 5
    // fps.
    QTest::newRow("animated gif") << "waves.gif" << animatedGif(3, 6, 4, 20) << true << true;
    QTest::newRow("text named as picture") << "note.png" << QByteArray("not a picture at all") << false << false;
    // Thirty bytes cover the 13-byte head, the 12-byte colour table and five bytes of the block
    // after it. The file starts like a GIF but ends before its first frame.
    QTest::newRow("cut-off gif") << "broken.gif" << animatedGif(3, 6, 4, 20).left(30) << false << false;
    // An empty name stands for a dialog left without a choice, which is no failure and must bring
    // up no message.
    QTest::newRow("nothing chosen") << QString() << QByteArray() << false << false;
}

void tst_IdeaImageEdit::loadingFromAFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    QFETCH(bool, animation);
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    QStringList answers;
    QString path;
    if (!name.isEmpty()) {
        path = m_files.filePath(name);
        QVERIFY(EditorTest::writeBytes(path, bytes));
        answers << path;
    }
    // Must be in place before the click, because the file dialog can hold the click until it is
    // answered. An empty list of answers leaves the dialog without a file.
    TestSupport::FileDialogAnswerer answerer(answers);

    QTest::mouseClick(control<QToolButton>(editor, "browseTB"), Qt::LeftButton);
    QCOMPARE(answerer.fileDialogs(), 1);
    if (!taken) {
        QVERIFY(!undoStack()->canUndo());
        QCOMPARE(m_idea->image(), m_picture);
        QCOMPARE(editor->picture().size(), QSize(40, 20));
        // A box is expected exactly when a file was chosen and refused. The branches below then
        // check its words, or make sure that its absence has the empty name as its reason.
        QCOMPARE(EditorTest::anyMessageBoxShown(), !name.isEmpty());
        if (QMessageBox *box = EditorTest::shownMessageBox(QStringLiteral("Failed to load file")))
            QCOMPARE(box->text(), QStringLiteral("Failed to load image from '%1'").arg(path));
        else
            QVERIFY(name.isEmpty());
        return;
    }
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(editor->hasMovie(), animation);
    if (animation) {
        // The idea keeps the bytes of the file as they are; an animation that was coded anew would
        // fail here.
        QCOMPARE(m_idea->movie(), bytes);
        QCOMPARE(undoStack()->undoText(), QStringLiteral("change movie"));
        QCOMPARE(control<QLabel>(editor, "imgSzTL")->text(), QStringLiteral("Animation Information:"));
        QCOMPARE(control<QLabel>(editor, "imageSizeTL")->text(), QStringLiteral("6x4 gif (3 frames, 5 fps)"));
        QVERIFY(control<QSpinBox>(editor, "frameNoSB")->isVisible());
    } else {
        QCOMPARE(m_idea->image().size(), QSize(16, 12));
        QCOMPARE(undoStack()->undoText(), QStringLiteral("change image"));
    }
}

void tst_IdeaImageEdit::loadedPngNamesItsPixels_data()
{
    // PNG files as ImageMagick writes them: Qt reads grey and 16-bit ones into formats of
    // its own beside the old 32-bit ones.
    QTest::addColumn<QStringList>("drawing");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pixels");
    const QStringList colour{QStringLiteral("gradient:red-blue")};
    // Ends with "-depth" on purpose: each grey row adds the number that belongs to it, 8 or 16.
    const QStringList grey{QStringLiteral("gradient:black-white"), QStringLiteral("-type"), QStringLiteral("Grayscale"),
                           QStringLiteral("-depth")};
    QTest::newRow("colour") << colour << "PNG24:colour.png" << "rgb 32 bits";
    QTest::newRow("colour with transparency") << colour << "PNG32:alpha.png" << "rgb 32 bits + alpha";
    QTest::newRow("grey") << (grey + QStringList{QStringLiteral("8")}) << "grey.png" << "grayscale 8 bits";
    QTest::newRow("16-bit colour") << colour << "PNG48:deep.png" << "rgb 48 bits (16-16-16)";
    QTest::newRow("16-bit grey") << (grey + QStringList{QStringLiteral("16")}) << "greydeep.png" << "grayscale 16 bits";
}

void tst_IdeaImageEdit::loadedPngNamesItsPixels()
{
    QFETCH(QStringList, drawing);
    QFETCH(QString, target);
    QFETCH(QString, pixels);
    // The readers the program registers at start-up are there, as in the program.
    Orvan::UIUtil::registerImageFormatPlugins();
    // The part before the colon tells ImageMagick which kind of PNG to write and is not part of
    // the file name. "PNG24:colour.png" splits into "PNG24:" and "colour.png", while "grey.png"
    // has an empty prefix. The prefix goes back in front of the full path for the command.
    const QString prefix = target.contains(QLatin1Char(':')) ? target.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString();
    const QString path = m_files.filePath(target.section(QLatin1Char(':'), -1));
    const QStringList arguments = QStringList{QStringLiteral("-size"), QStringLiteral("40x20")} + drawing
                                  + QStringList{prefix + path};
    // A program that cannot be started gives a negative result, so a missing ImageMagick skips the
    // row instead of failing it. Any other non-zero result skips it too.
    if (QProcess::execute(QStringLiteral("convert"), arguments) != 0)
        QSKIP("ImageMagick's convert is not installed (script/install-deps installs it).");
    QVERIFY(QFileInfo::exists(path));

    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    TestSupport::FileDialogAnswerer answerer({path});
    QTest::mouseClick(control<QToolButton>(editor, "browseTB"), Qt::LeftButton);
    QCOMPARE(answerer.fileDialogs(), 1);
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(m_idea->image().size(), QSize(40, 20));
    const QString information = control<QLabel>(editor, "imageSizeTL")->text();
    // The byte count comes from the image the idea now holds, so the row fixes the wording of the
    // pixel format without depending on how lines are padded.
    QCOMPARE(information, QStringLiteral("40x20 %1 (%2 bytes)").arg(pixels).arg(m_idea->image().sizeInBytes()));
}

void tst_IdeaImageEdit::titleAndCaptionAreUndoableSteps()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *title = control<QLineEdit>(editor, "titleLE");
    auto *caption = control<QLineEdit>(editor, "captionLE");

    // Selecting first makes the typed title replace "Harbour" and not extend it.
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Old harbour"));
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(m_idea->title(), QStringLiteral("Old harbour"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Old harbour"));
    QCOMPARE(undoStack()->count(), 1);

    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("At dawn"));
    // Leaving the line ends the editing as well.
    title->setFocus();
    QCOMPARE(m_idea->caption(), QStringLiteral("At dawn"));
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("change caption"));
    // Finishing again without a change is no step.
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(undoStack()->count(), 2);

    // The caption was the last step, so it goes first. Both fields and the window title have to
    // follow the idea back, though nobody touches the controls.
    undoStack()->undo();
    QCOMPARE(caption->text(), QString());
    undoStack()->undo();
    QCOMPARE(title->text(), QStringLiteral("Harbour"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Harbour"));
}

void tst_IdeaImageEdit::imageSetIsChosenFromTheList()
{
    const QStringList sets = m_idea->documentSettings()->imageStyle()->imageSetNames();
    // Without a second set the Down key below would have nowhere to go, and the test would fail
    // for a reason that has nothing to do with the editor.
    QVERIFY2(sets.size() >= 2, "the default image style has several sets");
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *list = control<QComboBox>(editor, "imageSetCB");
    QCOMPARE(list->count(), sets.size());
    // The position in the list is the number of the set, so the entries must keep the order of
    // imageSetNames().
    QCOMPARE(list->currentIndex(), m_idea->imageSet());

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(m_idea->imageSet(), 1);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("change image set"));

    // Following the idea back writes nothing again.
    undoStack()->undo();
    QCOMPARE(list->currentIndex(), 0);
    // The redo step is the telling check: had the list written its new position back to the idea,
    // a new step would have taken the place of the one to redo.
    QVERIFY(!undoStack()->canUndo());
    QVERIFY(undoStack()->canRedo());
}

void tst_IdeaImageEdit::newImageStyleRefillsTheListOnly()
{
    // Set 1 is used because a list that is emptied and filled again tends to end on its first
    // entry. With set 0 a lost choice would go unnoticed.
    m_idea->setImageSet(1);
    m_map->doc()->clearUndoStack();
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *list = control<QComboBox>(editor, "imageSetCB");
    QCOMPARE(list->currentIndex(), 1);

    // The signal is sent by hand with the style unchanged, so the same entry has to be chosen
    // again afterwards. While the list is refilled its passing positions must not reach the idea,
    // or a step would appear on the stack.
    emit m_idea->documentSettings()->imageStyleChanged();
    QCOMPARE(m_idea->imageSet(), 1);
    QCOMPARE(list->currentIndex(), 1);
    QVERIFY(!undoStack()->canUndo());
}

void tst_IdeaImageEdit::imageNumberOfAnyLayerIsShown()
{
    // Alone and without a caption the picture has no number of its own, which the number
    // given here replaces.
    QCOMPARE(m_idea->imageNo(0), 0);
    m_idea->setImageNo(0, 3);
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *number = control<QLabel>(editor, "imageNoTL");
    QCOMPARE(number->text(), QStringLiteral("3"));
    // A change on any layer shows that layer's number, here 7 for layer 2. refresh() goes back to
    // layer 0 and its 3.
    m_idea->setImageNo(2, 7);
    QCOMPARE(number->text(), QStringLiteral("7"));
    editor->refresh();
    QCOMPARE(number->text(), QStringLiteral("3"));
}

void tst_IdeaImageEdit::animationStepsWithTheFrameTimer()
{
    m_idea->setMovie(animatedGif(3, 8, 8, 4));
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    QVERIFY(editor->hasMovie());
    QCOMPARE(editor->frameCount(), 3);
    // The delay of 4 hundredths of a second becomes a timer interval of 40 milliseconds.
    QCOMPARE(editor->frameTimerInterval(), 40);
    // It waits to be started.
    QCOMPARE(editor->currentFrame(), 0);
    QVERIFY(!editor->isPlaying());
    auto *label = control<QLabel>(editor, "imageTL");
    QCOMPARE(centreColour(label), QColor(Qt::red));

    auto *frames = control<QSpinBox>(editor, "frameNoSB");
    QTest::mouseClick(control<QToolButton>(editor, "startStopTB"), Qt::LeftButton);
    QVERIFY(editor->isPlaying());
    // Frames change from a timer, so the event loop must run between checks. QTRY_COMPARE keeps it
    // running until the expected frame is reached.
    QTRY_COMPARE(editor->currentFrame(), 1);
    QCOMPARE(frames->value(), 1);
    // The colour proves that the label was redrawn: green belongs to the second frame, while the
    // frame number alone could change without it.
    QTRY_COMPARE(centreColour(label), QColor(Qt::green));
    QTRY_COMPARE(editor->currentFrame(), 2);
    // Past the last frame the animation starts again.
    QTRY_COMPARE(editor->currentFrame(), 0);
    QCOMPARE(frames->value(), 0);

    // A change of the caption does not restart the animation.
    m_idea->setCaption(QStringLiteral("Waves"));
    QVERIFY(editor->isPlaying());

    QTest::mouseClick(control<QToolButton>(editor, "startStopTB"), Qt::LeftButton);
    QVERIFY(!editor->isPlaying());

    // Hiding pauses.
    editor->startMovie();
    m_window->hide();
    QVERIFY(!editor->isPlaying());
}

void tst_IdeaImageEdit::clickOnThePictureToggles()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *label = control<QLabel>(editor, "imageTL");
    // On a still picture the click does nothing and goes no further.
    ReleaseCounter behind;
    // A mouse release that the label ignores would be passed on to its parent, where the filter
    // counts it.
    label->parentWidget()->installEventFilter(&behind);
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!editor->isPlaying());
    QCOMPARE(behind.releases, 0);

    // Set while the editor is open, so the same label must change from doing nothing on a click to
    // starting and stopping the animation.
    m_idea->setMovie(animatedGif(3, 8, 8, 4));
    QVERIFY(editor->hasMovie());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(editor->isPlaying());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!editor->isPlaying());
}

void tst_IdeaImageEdit::frameNumberWrapsAtBothEnds_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("shown");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    // With three frames the valid numbers are 0 to 2. One step below the start gives the last
    // frame, and both 3 and 4 give the first, so this is not a plain remainder, which would turn 4
    // into 1.
    QTest::newRow("before the first") << -1 << 2;
    QTest::newRow("one past the last") << 3 << 0;
    QTest::newRow("two past the last") << 4 << 0;
}

void tst_IdeaImageEdit::frameNumberWrapsAtBothEnds()
{
    QFETCH(int, typed);
    QFETCH(int, shown);
    m_idea->setMovie(animatedGif(3, 8, 8, 4));
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *frames = control<QSpinBox>(editor, "frameNoSB");
    // The range is wider than the frames on both sides. With limits of 0 and 2 the box itself
    // would refuse the values that are meant to wrap.
    QCOMPARE(frames->minimum(), -1);
    QCOMPARE(frames->maximum(), 4);
    // Away from the start, so that every row moves.
    frames->setValue(1);
    QCOMPARE(editor->currentFrame(), 1);

    frames->setFocus();
    frames->selectAll();
    QTest::keyClicks(frames, QString::number(typed));
    QTest::keyClick(frames, Qt::Key_Return);
    QCOMPARE(editor->currentFrame(), shown);
    // The box must show the frame reached and not the number typed, so typing 3 leaves 0 in it.
    QCOMPARE(frames->value(), shown);
}

void tst_IdeaImageEdit::zoomStepsShowTheirPercentage_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lastEntry");
    QTest::addColumn<double>("factor");
    // A step in multiplies the factor by 1.1 and a step out by 0.9, so the two do not cancel: 0.5
    // * 1.1 * 0.9 = 0.495. The text drops the fraction and shows 49%. A percentage reached by
    // steps becomes the last entry, while choosing an existing one leaves 200% at the end.
    QTest::newRow("100% in") << "100%" << QStringList{"zoomInTB"} << "110%" << "110%" << 1.1;
    QTest::newRow("100% in twice") << "100%" << QStringList{"zoomInTB", "zoomInTB"} << "121%" << "121%" << 1.21;
    QTest::newRow("100% out") << "100%" << QStringList{"zoomOutTB"} << "90%" << "90%" << 0.9;
    QTest::newRow("50% in and out") << "50%" << QStringList{"zoomInTB", "zoomOutTB"} << "49%" << "49%" << 0.495;
    QTest::newRow("choice keeps the list") << "150%" << QStringList() << "150%" << "200%" << 1.5;
}

void tst_IdeaImageEdit::zoomStepsShowTheirPercentage()
{
    QFETCH(QString, start);
    QFETCH(QStringList, buttons);
    QFETCH(QString, shown);
    QFETCH(QString, lastEntry);
    QFETCH(double, factor);
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *list = control<QComboBox>(editor, "zoomPercentCB");
    QCOMPARE(list->count(), 8);
    // Chosen as a person does: open the list and pick the entry.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    // After Home the list stands on its first entry, so the position of the wanted entry is also
    // the number of Down keys it takes.
    for (int entry = 0; entry < list->findText(start); ++entry)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), start);
    for (const QString &button : buttons)
        QTest::mouseClick(control<QToolButton>(editor, qPrintable(button)), Qt::LeftButton);

    QCOMPARE(list->currentText(), shown);
    QCOMPARE(list->itemText(list->count() - 1), lastEntry);
    // The factor is compared as well because the text is cut to whole percents and would hide a
    // small error.
    QVERIFY(qAbs(editor->zoomFactor() - factor) < 1e-9);
    const QPixmap scaled = control<QLabel>(editor, "imageTL")->pixmap(Qt::ReturnByValue);
    // The limits are cut to whole pixels before the proportions are applied. At 0.495 they are 19
    // by 9, and a 2:1 picture fits into that as 18 by 9. The tiny addition keeps a product that
    // falls just short of a whole number from losing a pixel.
    QCOMPARE(scaled.size(), QSize(40, 20).scaled(int(40 * factor + 1e-9), int(20 * factor + 1e-9), Qt::KeepAspectRatio));
}

void tst_IdeaImageEdit::zoomStepsStopAtTheEnds()
{
    // The flat picture reaches both limits: its width is the side that grows too long, and its
    // height of 2 is the side that would vanish first.
    m_idea->setImage(EditorTest::filledImage(40, 2, Qt::red));
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *label = control<QLabel>(editor, "imageTL");
    // Far past the end; the last step is a person's click.
    for (int step = 0; step < 60; ++step)
        editor->onZoomInClicked();
    QTest::mouseClick(control<QToolButton>(editor, "zoomInTB"), Qt::LeftButton);
    // Sixty steps from 100% would enlarge the picture about 304 times, to more than 12000 pixels,
    // so it is the limit that yields this width.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).width(), 10000);
    for (int step = 0; step < 65; ++step)
        editor->onZoomOutClicked();
    QTest::mouseClick(control<QToolButton>(editor, "zoomOutTB"), Qt::LeftButton);
    // A height rounded down to 0 would give an empty picture. The smallest step has to leave one
    // row of pixels.
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).height(), 1);
}

void tst_IdeaImageEdit::autofitShowsTheWholePicture()
{
    m_idea->setImage(EditorTest::filledImage(2000, 1000, Qt::darkGreen));
    IdeaImageEdit *editor = shownEditor(false, QSize(600, 500));
    QVERIFY(editor);
    auto *area = control<QScrollArea>(editor, "imageSA");
    auto *label = control<QLabel>(editor, "imageTL");
    // The window is 600 wide and the picture 2000, so a fitting factor can be no more than 0.3.
    QVERIFY(editor->zoomFactor() < 0.5);
    const auto fits = [area, label] {
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        return shown.width() <= area->viewport()->width() && shown.height() <= area->viewport()->height();
    };
    QVERIFY(fits());

    // At 100% the picture scrolls; back to "Autofit" it fits again.
    auto *list = control<QComboBox>(editor, "zoomPercentCB");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int entry = 0; entry < 4; ++entry)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("100%"));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).width(), 2000);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->currentText(), QStringLiteral("Autofit"));
    // maximumViewportSize() is the room without scroll bars. The label must keep to it at once,
    // although the bars of the 100% view may still be there and make the actual viewport smaller
    // for a moment.
    QVERIFY(label->maximumWidth() <= area->maximumViewportSize().width());
    // The scroll bars of the larger picture go once the view has laid itself out again.
    QTRY_VERIFY(fits());

    // A step from "Autofit" leaves it for the percentage reached.
    QTest::mouseClick(control<QToolButton>(editor, "zoomInTB"), Qt::LeftButton);
    // The percentage after the step depends on the size of the window, so it is worked out from
    // the factor, cut to a whole number just as the list does it.
    QCOMPARE(list->currentText(), QString::number(int(editor->zoomFactor() * 100)) + QLatin1Char('%'));
}

void tst_IdeaImageEdit::embeddedEditorFitsTheWidth_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("wider than the view") << QSize(1200, 600) << true;
    QTest::newRow("narrower than the view") << QSize(120, 90) << false;
}

void tst_IdeaImageEdit::embeddedEditorFitsTheWidth()
{
    QFETCH(QSize, pictureSize);
    QFETCH(bool, scaled);
    m_idea->setImage(EditorTest::filledImage(pictureSize.width(), pictureSize.height(), Qt::gray));
    // As the text view makes it with every feature on: without the information row.
    IdeaImageEdit *editor = shownEditor(true, QSize(400, 500), false);
    QVERIFY(editor);
    QVERIFY(editor->isEmbedded());
    QVERIFY(control<QLineEdit>(editor, "titleLE")->isHidden());
    QVERIFY(control<QComboBox>(editor, "zoomPercentCB")->isHidden());
    QVERIFY(control<QTabWidget>(editor, "tabWidget")->tabBar()->isHidden());
    auto *area = control<QScrollArea>(editor, "imageSA");
    // Remembered from before the resize, so that the wait further down can tell when the new
    // layout has arrived.
    const int viewport = area->viewport()->width();
    const QPixmap shown = control<QLabel>(editor, "imageTL")->pixmap(Qt::ReturnByValue);
    // Kept in proportion, the scaled picture may come out a pixel short.
    if (scaled) {
        QVERIFY(qAbs(shown.width() - viewport) <= 1);
        // The height follows from the width: in a viewport 380 pixels wide a picture of 1200 by
        // 600 comes out 190 high.
        const int height = int(pictureSize.height() * double(viewport) / pictureSize.width());
        QVERIFY(qAbs(shown.height() - height) <= 1);
        // The scroll area may not grow past the picture, so no empty space is left below it.
        QCOMPARE(area->maximumHeight(), shown.height());
    } else {
        // A picture that already fits keeps its own size; the fitting makes pictures smaller but
        // never larger.
        QCOMPARE(shown.size(), pictureSize);
        QCOMPARE(area->maximumHeight(), pictureSize.height());
    }

    // Narrower still, the picture follows.
    m_window->resize(300, 500);
    QTRY_VERIFY(area->viewport()->width() < viewport);
    // The expected width is the smaller of the viewport and the picture, so the picture 120 pixels
    // wide stays as it is while the wide one shrinks with the window.
    QTRY_VERIFY(qAbs(control<QLabel>(editor, "imageTL")->pixmap(Qt::ReturnByValue).width()
                     - qMin(area->viewport()->width(), pictureSize.width()))
                <= 1);
}

void tst_IdeaImageEdit::savingWritesPictureOrAnimation_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("picture as png") << false << "out.png" << "png";
    QTest::newRow("animation as gif") << true << "out.gif" << "gif";
    QTest::newRow("animation as png") << true << "first.png" << "png";
}

void tst_IdeaImageEdit::savingWritesPictureOrAnimation()
{
    QFETCH(bool, animated);
    QFETCH(QString, name);
    QFETCH(QString, format);
    const QByteArray gif = animatedGif(3, 8, 8, 4);
    if (animated)
        m_idea->setMovie(gif);
    // A title that names a folder is offered as a bare name.
    m_idea->setTitle(QStringLiteral("../up/there"));
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    const QString path = m_files.filePath(name);
    QString proposed;
    // Set up before the click, as the dialog can keep the click from returning. If the dialog does
    // not have the line edit looked for by name, it is closed so that the test ends instead of
    // hanging.
    EditorTest::answerNextModal([&proposed, path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *line = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!line) {
            modal->close();
            return;
        }
        proposed = line->text();
        line->setText(path);
        // QFileDialog declares accept() as protected, whereas it is public in QDialog, hence the
        // cast.
        static_cast<QDialog *>(dialog)->accept();
    });

    QTest::mouseClick(control<QToolButton>(editor, "saveAsTB"), Qt::LeftButton);
    // The title "../up/there" must not steer the dialog into another folder, so neither a slash
    // nor the bare ".." may be proposed.
    QVERIFY(!proposed.contains(QLatin1Char('/')));
    QVERIFY(proposed != QLatin1String(".."));
    QVERIFY(!EditorTest::anyMessageBoxShown());
    const QByteArray written = EditorTest::fileBytes(path);
    // Saved as GIF, the animation must equal the original byte for byte. Saved as PNG it is one
    // picture of the frame size, so the size is compared.
    if (format == QLatin1String("gif")) {
        QCOMPARE(written, gif);
    } else {
        const QImage read = QImage::fromData(written, "PNG");
        QCOMPARE(read.size(), animated ? QSize(8, 8) : QSize(40, 20));
    }
}

void tst_IdeaImageEdit::savingFaultKeepsTheOldPicture_data()
{
    TestSupport::addWriteFaultRows();
}

// Saving the picture over an older file on a full disk, a read-only file or into a gone
// folder keeps the old file and says which file and why. Run as an ordinary user.
void tst_IdeaImageEdit::savingFaultKeepsTheOldPicture()
{
    // Only the child process runs the part below. The parent hands over the current row and
    // returns, which keeps the faults out of its own process.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    const QString path = m_files.filePath(QStringLiteral("pictures/out.png"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Saved through the Save As button; what the person was told comes back.
    const auto saveAs = [&] {
        QStringList told;
        // The Yes answers the question about replacing an existing file, which the second and
        // third save can raise.
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
        QTest::mouseClick(control<QToolButton>(editor, "saveAsTB"), Qt::LeftButton);
        told << answerer.boxTexts().filter(QStringLiteral("Failed"));
        // A message may be answered by the helper or may still be open when the click returns.
        // Both places are searched, and an open box is closed so that the next save does not
        // report it again.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible() && box->windowTitle() == QLatin1String("Failed to save file")) {
                told << box->text();
                box->close();
            }
        }
        return told;
    };
    // The first save works and makes the older file that the fault must not harm. An empty list
    // means that no failure was reported.
    QVERIFY(saveAs().isEmpty());
    const QByteArray old = EditorTest::fileBytes(path);
    QVERIFY(!old.isEmpty());
    QStringList told;
    {
        // The braces limit the fault to one save. isReal() is checked first, since a save without
        // a working fault would succeed and prove nothing.
        TestSupport::WriteFaultScope scope(fault, path, old.size());
        QVERIFY(scope.isReal());
        told = saveAs();
    }
    const QString said = told.join(QLatin1Char('\n'));
    // Where the folder is gone the old file went with it, so there are no bytes to read. With the
    // other faults the file must be unchanged.
    QCOMPARE(EditorTest::fileBytes(path), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    QVERIFY2(said.contains(path) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));
    // With the fault over, the same editor must be able to save again and write the same bytes, so
    // a failure may leave nothing behind that blocks it.
    QVERIFY(saveAs().isEmpty());
    QCOMPARE(EditorTest::fileBytes(path), old);
}

void tst_IdeaImageEdit::lockedIdeaIsShownOnly()
{
    m_idea->setIsLocked(true);
    // Dropped so that the check near the end does not find a step from locking.
    m_map->doc()->clearUndoStack();
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *title = control<QLineEdit>(editor, "titleLE");
    auto *caption = control<QLineEdit>(editor, "captionLE");
    QVERIFY(title->isReadOnly());
    QVERIFY(caption->isReadOnly());
    QVERIFY(!control<QToolButton>(editor, "pasteTB")->isEnabled());
    QVERIFY(!control<QToolButton>(editor, "browseTB")->isEnabled());
    QVERIFY(!control<QComboBox>(editor, "imageSetCB")->isEnabled());
    // Looking, copying and zooming still work.
    QVERIFY(control<QToolButton>(editor, "copyTB")->isEnabled());
    QVERIFY(control<QToolButton>(editor, "zoomInTB")->isEnabled());

    // A picture is ready to be pasted, so only the lock can be the reason that nothing happens.
    // The slot is called directly because a disabled button would swallow the click and leave the
    // slot's own check untested.
    QApplication::clipboard()->setImage(EditorTest::filledImage(5, 5, Qt::blue));
    editor->onPasteClicked();
    caption->setFocus();
    QTest::keyClicks(caption, QStringLiteral("typed"));
    QTest::keyClick(caption, Qt::Key_Return);
    // Closing the window also finishes an edit, so it must not write to a locked idea either.
    m_window->close();
    QCOMPARE(m_idea->image(), m_picture);
    QCOMPARE(m_idea->caption(), QString());
    QVERIFY(!undoStack()->canUndo());

    // Unlocked, the editor writes again.
    m_idea->setIsLocked(false);
    QVERIFY(!caption->isReadOnly());
    QVERIFY(control<QToolButton>(editor, "pasteTB")->isEnabled());
}

void tst_IdeaImageEdit::referenceTabIsMadeWhenShown()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    auto *tabs = control<QTabWidget>(editor, "tabWidget");
    QCOMPARE(tabs->count(), 2);
    // The reference editor does not exist until its tab is first shown, so callers of
    // referenceEditor() have to expect null.
    QVERIFY(!editor->referenceEditor());

    tabs->tabBar()->setCurrentIndex(1);
    QVERIFY(editor->referenceEditor());
    QVERIFY(editor->referenceEditor()->isVisible());
    QCOMPARE(editor->referenceEditor()->editedIdea(), m_idea);

    // Without references the tab is not there.
    auto *plain = new IdeaImageEdit(m_idea, m_window.get(), false, true, false, nullptr);
    QCOMPARE(control<QTabWidget>(plain, "tabWidget")->count(), 1);
    QVERIFY(!plain->findChild<QWidget *>(QStringLiteral("referenceTab")));
}

void tst_IdeaImageEdit::deletedIdeaTakesNothing()
{
    IdeaImageEdit *editor = shownEditor();
    QVERIFY(editor);
    IdeaNode::deleteIdea(m_idea);
    TestSupport::flushDeletions();
    // The editor must let go of the idea by itself; after that editedIdea() gives null and there
    // is nothing left to write to.
    QTRY_VERIFY(!editor->editedIdea());
    // Deleting the idea may leave steps of its own, so the count is compared with this one and not
    // with zero.
    const int steps = undoStack()->count();
    QApplication::clipboard()->setImage(EditorTest::filledImage(5, 5, Qt::blue));
    // The controls can still be clicked without an idea. Pasting, browsing and finishing the edit
    // must each end without a new step.
    QTest::mouseClick(control<QToolButton>(editor, "pasteTB"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(editor, "browseTB"), Qt::LeftButton);
    editor->setSafe();
    QCOMPARE(undoStack()->count(), steps);
    // The last picture stays on show.
    QCOMPARE(editor->picture().size(), QSize(40, 20));
}

void tst_IdeaImageEdit::floatingWindowFromTheFactory()
{
    IdeaImageEditSubWindowWidget *window =
        DocUIFactory::createIdeaImageEditSubWindow(nullptr, nullptr, m_idea, m_map->doc(), m_idea->title());
    QVERIFY(window);
    // Deletes the window if a check below returns early. The window was made without a parent, so
    // nothing else would.
    std::unique_ptr<QWidget> owner(window);
    IdeaImageEdit *editor = window->editor();
    QVERIFY(editor);
    QVERIFY(!editor->isEmbedded());
    // Nothing remembered: the text editor's first size, or more where the window needs it.
    QVERIFY(window->width() >= 600 && window->height() >= 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Harbour"));
    QVERIFY(control<QWidget>(editor, "frameWithInfo")->isVisible());

    // A title typed but not finished reaches the idea when the window closes.
    auto *title = control<QLineEdit>(editor, "titleLE");
    // setText() does not count as finishing the edit, so the title must still be picked up when
    // the window closes.
    title->setText(QStringLiteral("Harbour at night"));
    // The window may delete itself on closing. The guard turns null in that case, and owner then
    // gives up its pointer so that it is not deleted twice.
    QPointer<QWidget> guard(window);
    window->close();
    QCOMPARE(m_idea->title(), QStringLiteral("Harbour at night"));
    if (!guard)
        owner.release();

    // The text view's editor: embedded, without the information row.
    QWidget host;
    // The editor is a child of host and goes with it at the end of the test, before cleanup()
    // removes the idea.
    IdeaImageEdit *embedded = DocUIFactory::createIdeaImageEdit(m_idea, &host);
    QCOMPARE(embedded->parentWidget(), &host);
    QVERIFY(embedded->isEmbedded());
    QVERIFY(control<QWidget>(embedded, "frameWithInfo")->isHidden());
}

TW_TEST_MAIN(tst_IdeaImageEdit)
#include "tst_ideaimageedit.moc"
