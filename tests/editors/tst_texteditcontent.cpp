/*
 * Checks what enters and leaves the text of a TextEditRC: typed words, notes, pasted pictures,
 * URLs and HTML, and deletions around links. Tests mostly call makeEdit() for a focused editor
 * over the container from init(), act through key presses, the clipboard or a context menu, then
 * read the document's image and anchor formats and the stored images. paste() needs the editor
 * that makeEdit() put into m_edit. cleanup() drops the editor, then the container, then the
 * clipboard contents, so the next test starts empty. The shared-document test builds its own
 * window with two editors.
 */
#include "editors/richtext/TextEditRC.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "richtext/ResourceContainer.h"
#include "richtext/SharedTextDocument.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using EditorTest::imageFormats;
using Orvan::TextEditUI::TextEditRC;
using Orvan::UIUtil::ResourceContainer;

namespace {

// Compared against toRawText(), because toPlainText() turns this character into an ordinary space.
const QChar NoBreakSpace(0x00a0);

bool isLinkAt(const QTextEdit *edit, int position)
{
    return EditorTest::formatOfCharacter(edit, position).isAnchor();
}

// Wraps the picture in the fragment markers that clipboard HTML usually carries. The title
// matters: pastedHtmlWithDataPicture() expects it as the name of the stored picture.
QString clipboardPictureHtml(const QString &src)
{
    return QStringLiteral("<html><body><!--StartFragment--><img src=\"%1\" title=\"Sunset\"><!--EndFragment-->"
                          "</body></html>")
        .arg(src);
}

} // namespace

class tst_TextEditContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wordCount_data();
    void wordCount();
    void wordCountSwitchedOnAgainIsQuiet();
    void noteNames_data();
    void noteNames();
    void noteFromContextMenu();
    void unnamedImagesGetFreeNames();
    void wideImageFitsTheEdit();
    void pastedUrlsWinOverHtml();
    void pastedHtmlWithDataPicture();
    void pastedHtmlNamingLocalPictureStaysLink();
    void pastedFileBecomesPicture();
    void readOnlyTakesNothing();
    void withoutResourcesNoPictures();
    void deleteAroundLink_data();
    void deleteAroundLink();
    void olderLinkSelectionIsNotDeleted();
    void typingBehindLink_data();
    void typingBehindLink();
    void pastePlainTextEntry();
    void sharedDocumentCursorFollowsFocus();

private:
    // A shown, focused editor over a fresh resource container, holding the HTML.
    TextEditRC *makeEdit(const QString &html, int width = 400);
    void paste(QMimeData *data);

    QScopedPointer<TextEditRC> m_edit;
    QScopedPointer<ResourceContainer> m_resources;
    // Shared by all tests and removed with the test object, so files written here need distinct
    // names.
    QTemporaryDir m_dir;
};

void tst_TextEditContent::initTestCase()
{
    // A failure in initTestCase() keeps the test functions from running, so none of them works
    // with an unusable directory.
    QVERIFY(m_dir.isValid());
    // The note icon comes from the picture databases, as at start-up.
    Orvan::IconDB::createSVGIconDatabase(2, Orvan::IconDB::SVGButtonSet);
    Orvan::IconDB::createPixmapDatabase();
}

void tst_TextEditContent::init()
{
    m_resources.reset(new ResourceContainer);
}

void tst_TextEditContent::cleanup()
{
    m_edit.reset();
    m_resources.reset();
    QApplication::clipboard()->clear();
}

// Replaces the editor of an earlier call and returns a borrowed pointer that is valid until
// cleanup() or the next call. The width can be chosen because wideImageFitsTheEdit() depends on
// it.
TextEditRC *tst_TextEditContent::makeEdit(const QString &html, int width)
{
    m_edit.reset(new TextEditRC(nullptr, nullptr, m_resources.data()));
    m_edit->resize(width, 300);
    m_edit->setHtml(html);
    EditorTest::showFocused(m_edit.data());
    return m_edit.data();
}

// The clipboard takes ownership of the data, so callers must neither delete it nor use it
// afterwards. Going through Ctrl+V covers the editor's key handling as well as the insertion.
void tst_TextEditContent::paste(QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(m_edit.data(), Qt::Key_V, Qt::ControlModifier);
}

void tst_TextEditContent::wordCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");

    QTest::newRow("two blanks before the last word") << QStringLiteral("one two  three") << 3;
    // The apostrophe separates words: "don" and "t" make two.
    QTest::newRow("apostrophe") << QStringLiteral("don't") << 2;
    QTest::newRow("punctuation only") << QStringLiteral("-- ... !") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_TextEditContent::wordCount()
{
    QFETCH(QString, typed);
    QFETCH(int, count);

    TextEditRC *edit = makeEdit(QString());
    QSignalSpy counts(edit, &TextEditRC::wordCountChanged);
    edit->setWordCountEnabled(true);
    // Sends one key event per character, so counting follows each keystroke. "one two  three" is
    // 14 keys but may give at most 3 signals.
    QTest::keyClicks(edit, typed);

    // No signal at all stands for a count of 0, which is how the rows without words pass.
    const int last = counts.isEmpty() ? 0 : counts.last().at(0).toInt();
    QCOMPARE(last, count);
    // Announced only on change: at most one signal per word end typed.
    QVERIFY(counts.count() <= count);
}

void tst_TextEditContent::wordCountSwitchedOnAgainIsQuiet()
{
    TextEditRC *edit = makeEdit(QString());
    QSignalSpy counts(edit, &TextEditRC::wordCountChanged);
    edit->setWordCountEnabled(true);
    QTest::keyClicks(edit, QStringLiteral("alpha beta"));
    // One announcement for each word: first 1, then 2.
    QCOMPARE(counts.count(), 2);

    edit->setWordCountEnabled(false);
    QTest::keyClicks(edit, QStringLiteral(" gamma"));
    QCOMPARE(counts.count(), 2);
    // The text changed while counting was off: the new count is announced.
    edit->setWordCountEnabled(true);
    // The announcement comes from within setWordCountEnabled(), so it is there without waiting. It
    // is the third signal and carries 3, for "alpha beta gamma".
    QCOMPARE(counts.count(), 3);
    QCOMPARE(counts.last().at(0).toInt(), 3);

    // Off and on without a change in between: nothing.
    edit->setWordCountEnabled(false);
    edit->setWordCountEnabled(true);
    QCOMPARE(counts.count(), 3);
}

void tst_TextEditContent::noteNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    // The name is "Note." plus the text plus ".png". Markup characters are escaped, so "a<b"
    // becomes "a&lt;b", while the other rows keep "?", "/", "#" and "%" as typed. Those have a
    // meaning in URLs, and the picture is looked up through a QUrl made from the name.
    QTest::newRow("markup") << QStringLiteral("a<b") << QStringLiteral("Note.a&lt;b.png");
    QTest::newRow("question mark") << QStringLiteral("why?") << QStringLiteral("Note.why?.png");
    QTest::newRow("slash") << QStringLiteral("either/or") << QStringLiteral("Note.either/or.png");
    QTest::newRow("hash and percent") << QStringLiteral("#1 at 50%") << QStringLiteral("Note.#1 at 50%.png");
}

void tst_TextEditContent::noteNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);

    // The two functions must undo each other, since the document stores a note's text only in the
    // picture's name.
    QCOMPARE(TextEditRC::noteResourceName(text), name);
    QCOMPARE(TextEditRC::noteTextFromResourceName(name), text);

    TextEditRC *edit = makeEdit(QString());
    QFont font = edit->font();
    // Set before the note is inserted, so that the height of 20 expected at the end can be told
    // from a default size.
    font.setPointSize(20);
    edit->setFont(font);
    edit->insertNote(text);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().second.name(), name);
    // No picture is stored: the note icon is drawn, as high as the font's point size.
    QVERIFY(!m_resources->hasImage(name));
    const QVariant drawn = edit->document()->resource(QTextDocument::ImageResource, QUrl(name));
    QCOMPARE(drawn.value<QPixmap>().height(), 20);
}

void tst_TextEditContent::noteFromContextMenu()
{
    TextEditRC *edit = makeEdit(QStringLiteral("<p>before after</p>"));
    // Has to be on before the menu is built for the entry to be expected in it.
    edit->setNoteEditing(true);
    // "before" takes positions 0 to 5, so character 6 is the blank between the words.
    const QPoint pos = EditorTest::pointOnCharacter(edit, 6);

    QScopedPointer<QMenu> menu(edit->createContextMenu(pos));
    QAction *insert = EditorTest::menuAction(menu.data(), QStringLiteral("Insert &Note..."));
    QVERIFY(insert);
    QString title;
    // Must be installed before trigger(), which does not return until the modal dialog is closed.
    // That is also why the title can be checked right after the trigger.
    EditorTest::answerNextModal([&title](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        title = input->windowTitle();
        input->setTextValue(QStringLiteral("check <this>"));
        input->accept();
    });
    insert->trigger();

    QCOMPARE(title, QStringLiteral("Edit Note"));
    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(TextEditRC::noteTextFromResourceName(images.first().second.name()), QStringLiteral("check <this>"));
    // A click on the blank may put the caret on either side of it, so the note lands at 6 or 7.
    QVERIFY(images.first().first == 6 || images.first().first == 7);

    // Cancelled: nothing is inserted.
    menu.reset(edit->createContextMenu(EditorTest::pointOnCharacter(edit, 2)));
    EditorTest::answerNextModal([](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        input->setTextValue(QStringLiteral("ignored"));
        // The text is filled in before rejecting, so it is the rejection, not an empty input, that
        // keeps the note out.
        input->reject();
    });
    EditorTest::menuAction(menu.data(), QStringLiteral("Insert &Note..."))->trigger();
    QCOMPARE(imageFormats(edit->document()).size(), 1);
}

// Raw image data on the clipboard brings no name. The first picture gets "image" and the second,
// finding that taken, "image (1)". The pixel colours show that the second did not overwrite the
// first in the container.
void tst_TextEditContent::unnamedImagesGetFreeNames()
{
    TextEditRC *edit = makeEdit(QString());
    auto *first = new QMimeData;
    first->setImageData(EditorTest::filledImage(30, 20, Qt::red));
    paste(first);
    auto *second = new QMimeData;
    second->setImageData(EditorTest::filledImage(30, 20, Qt::blue));
    paste(second);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).second.name(), QStringLiteral("image"));
    QCOMPARE(images.at(1).second.name(), QStringLiteral("image (1)"));
    QCOMPARE(m_resources->image(QStringLiteral("image")).pixel(0, 0), QColor(Qt::red).rgb());
    QCOMPARE(m_resources->image(QStringLiteral("image (1)")).pixel(0, 0), QColor(Qt::blue).rgb());
}

void tst_TextEditContent::wideImageFitsTheEdit()
{
    TextEditRC *edit = makeEdit(QString(), 600);
    // A window may be given another size when shown. Checking here keeps a wrong start size from
    // looking like a scaling error below.
    QCOMPARE(edit->width(), 600);
    auto *data = new QMimeData;
    data->setImageData(EditorTest::filledImage(2000, 100, Qt::green));
    paste(data);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    // The limit is the width of the editor itself. Without a height property, Qt scales in
    // proportion: 2000 x 100 at width 600 is drawn 30 high.
    QCOMPARE(images.first().second.width(), 600.0);
    // The height is left to follow the width.
    QVERIFY(!images.first().second.hasProperty(QTextFormat::ImageHeight));

    // A narrow picture keeps its own width.
    auto *narrow = new QMimeData;
    narrow->setImageData(EditorTest::filledImage(120, 40, Qt::green));
    paste(narrow);
    // The caret stands behind the first picture after pasting, so the narrow one is the second in
    // the document.
    QCOMPARE(imageFormats(edit->document()).at(1).second.width(), 120.0);
}

void tst_TextEditContent::pastedUrlsWinOverHtml()
{
    TextEditRC *edit = makeEdit(QString());
    auto *data = new QMimeData;
    data->setUrls({QUrl(QStringLiteral("https://example.org/page"))});
    data->setHtml(QStringLiteral("<b>bold words</b>"));
    paste(data);

    // The address serves as its own link text and is followed by a no-break space. The 24
    // characters of the address take positions 0 to 23 and the space is at 24, outside the link.
    QCOMPARE(edit->document()->toRawText(), QStringLiteral("https://example.org/page") + NoBreakSpace);
    QVERIFY(isLinkAt(edit, 0));
    QCOMPARE(EditorTest::formatOfCharacter(edit, 0).anchorHref(), QStringLiteral("https://example.org/page"));
    QVERIFY(!isLinkAt(edit, edit->toPlainText().length() - 1));
}

void tst_TextEditContent::pastedHtmlWithDataPicture()
{
    // The picture travels inside the HTML as a data URL, so it can be stored without reading a
    // file or fetching anything.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EditorTest::filledImage(10, 10, Qt::red).save(&buffer, "PNG");
    TextEditRC *edit = makeEdit(QString());
    auto *data = new QMimeData;
    data->setHtml(clipboardPictureHtml(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
    paste(data);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().second.name(), QStringLiteral("Sunset"));
    QVERIFY(m_resources->hasImage(QStringLiteral("Sunset")));
}

void tst_TextEditContent::pastedHtmlNamingLocalPictureStaysLink()
{
    const QString path = m_dir.filePath(QStringLiteral("private.png"));
    QVERIFY(EditorTest::filledImage(10, 10, Qt::red).save(path));
    TextEditRC *edit = makeEdit(QString());
    auto *data = new QMimeData;
    data->setHtml(clipboardPictureHtml(QUrl::fromLocalFile(path).toString()));
    paste(data);

    // The file is not read into the document: it is offered as a link.
    QVERIFY(imageFormats(edit->document()).isEmpty());
    // "private" is the name the file would get if it were taken in as a picture, as
    // pastedFileBecomesPicture() shows with "holiday".
    QVERIFY(!m_resources->hasImage(QStringLiteral("private")));
    QVERIFY(isLinkAt(edit, 0));
    // Compared as local paths, so that the exact spelling of the file URL does not matter.
    QCOMPARE(QUrl(EditorTest::formatOfCharacter(edit, 0).anchorHref()).toLocalFile(), path);
}

void tst_TextEditContent::pastedFileBecomesPicture()
{
    const QString path = m_dir.filePath(QStringLiteral("holiday.png"));
    QVERIFY(EditorTest::filledImage(50, 30, Qt::yellow).save(path));
    const QString textPath = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile text(textPath);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // Closing writes the buffered text to disk before the paste looks at the file.
    text.close();

    TextEditRC *edit = makeEdit(QString());
    auto *data = new QMimeData;
    // One paste with two URLs handles each by its content and keeps their order: the picture
    // becomes character 0, and the link starts at 1.
    data->setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(textPath)});
    paste(data);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().second.name(), QStringLiteral("holiday"));
    QVERIFY(m_resources->hasImage(QStringLiteral("holiday")));
    // A file that is no picture becomes a link to it, behind the picture.
    QVERIFY(isLinkAt(edit, 1));
    QCOMPARE(QUrl(EditorTest::formatOfCharacter(edit, 1).anchorHref()).toLocalFile(), textPath);
}

void tst_TextEditContent::readOnlyTakesNothing()
{
    TextEditRC *edit = makeEdit(QStringLiteral("fixed"));
    edit->setReadOnly(true);
    auto *data = new QMimeData;
    data->setImageData(EditorTest::filledImage(10, 10, Qt::red));
    data->setText(QStringLiteral("more"));
    // Asked while the test still owns the data; the clipboard takes it over two lines further
    // down.
    QVERIFY(!edit->canInsertMimeData(data));
    QVERIFY(!edit->canInsertMimeData(nullptr));
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(!edit->canPaste());
    // Called directly, so the refusal has to come from the editor's own method and not just from
    // key handling or a disabled menu entry.
    edit->pasteFromClipboard();
    edit->insertImage(EditorTest::filledImage(10, 10, Qt::red), QStringLiteral("pic"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("fixed"));
    // "image" is the name an unnamed pasted picture would have received, "pic" the one passed to
    // insertImage(). Refused pictures must not stay behind in the container either.
    QVERIFY(!m_resources->hasImage(QStringLiteral("image")));
    QVERIFY(!m_resources->hasImage(QStringLiteral("pic")));
}

// Notes are refused too when there is no container, although noteNames() shows that a note stores
// no picture there.
void tst_TextEditContent::withoutResourcesNoPictures()
{
    TextEditRC edit(nullptr, nullptr, nullptr);
    edit.insertImage(EditorTest::filledImage(10, 10, Qt::red), QStringLiteral("pic"));
    edit.insertNote(QStringLiteral("note"));
    QVERIFY(edit.toPlainText().isEmpty());
}

void tst_TextEditContent::deleteAroundLink_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");

    // "ab" + the link "link" (positions 2-5) + "cd"
    QTest::newRow("Delete before the link") << 2 << int(Qt::Key_Delete);
    // Position 6 is directly behind the "k"; position 4 lies in the middle, where Backspace would
    // otherwise remove a single letter.
    QTest::newRow("Backspace behind the link") << 6 << int(Qt::Key_Backspace);
    QTest::newRow("Backspace inside the link") << 4 << int(Qt::Key_Backspace);
}

void tst_TextEditContent::deleteAroundLink()
{
    QFETCH(int, start);
    QFETCH(int, key);

    TextEditRC *edit = makeEdit(QStringLiteral("ab<a href=\"https://example.org\">link</a>cd"));
    edit->setCursorPosition(start);

    // The first press only selects the whole link and leaves the text alone; the second press of
    // the same key deletes it.
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("link"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("ablinkcd"));

    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->toPlainText(), QStringLiteral("abcd"));
    QCOMPARE(edit->cursorPosition(), 2);
    // None of the four remaining characters may have kept the link's format.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!isLinkAt(edit, i));

    // Away from links the keys work as usual.
    QTest::keyClick(edit, Qt::Key_Delete);
    // The caret is at 2 in "abcd", so Delete removes just the "c".
    QCOMPARE(edit->toPlainText(), QStringLiteral("abd"));
}

// A link that was selected by a first key press must not stay marked for deletion once the caret
// has moved. The text reads "xone y two", with "one" at 1 to 3 and "two" at 7 to 9.
void tst_TextEditContent::olderLinkSelectionIsNotDeleted()
{
    TextEditRC *edit = makeEdit(
        QStringLiteral("x<a href=\"https://one.org\">one</a> y <a href=\"https://two.org\">two</a>"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("one"));

    // The user goes elsewhere without arrows and deletes there: the second link is
    // selected first, and only that one goes.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // The caret is at 10, behind "two". This press has to count as a first one for that link, so
    // it selects and does not delete.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("two"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->toPlainText(), QStringLiteral("xone y "));
}

void tst_TextEditContent::typingBehindLink_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("extends");

    QTest::newRow("inside the text") << QStringLiteral("<a href=\"https://example.org\">link</a> rest") << false;
    QTest::newRow("end of a paragraph before another")
        << QStringLiteral("<p><a href=\"https://example.org\">link</a></p><p>next</p>") << false;
    QTest::newRow("end of the document") << QStringLiteral("<a href=\"https://example.org\">link</a>") << true;
}

void tst_TextEditContent::typingBehindLink()
{
    QFETCH(QString, html);
    QFETCH(bool, extends);

    TextEditRC *edit = makeEdit(html);
    // Position 4 is directly behind the "k" at 3, so it is open whether the typed "X" belongs to
    // the link. It does so only where the link ends the document; a following paragraph is enough
    // to stop it.
    edit->setCursorPosition(4);
    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(edit->toPlainText().mid(4, 1), QStringLiteral("X"));
    QCOMPARE(isLinkAt(edit, 4), extends);
    QVERIFY(isLinkAt(edit, 3));
}

void tst_TextEditContent::pastePlainTextEntry()
{
    TextEditRC *edit = makeEdit(QStringLiteral("text"));
    const QString entry = QStringLiteral("Paste as P&lain Text");

    // With nothing to paste the entry must still be listed, but disabled.
    QApplication::clipboard()->clear();
    QScopedPointer<QMenu> menu(edit->createContextMenu(QPoint(2, 2)));
    QAction *paste = EditorTest::menuAction(menu.data(), entry);
    QVERIFY(paste);
    QVERIFY(!paste->isEnabled());
    const QStringList texts = EditorTest::menuTexts(menu.data());
    // value() gives an empty string past the end of the list, so a missing neighbour fails the
    // comparison and does not crash. The ampersand is stripped because the mnemonic is not what is
    // tested.
    QCOMPARE(texts.value(texts.indexOf(entry) + 1).remove(QLatin1Char('&')), QStringLiteral("Delete"));

    auto *data = new QMimeData;
    // The same string is offered in both formats to tell them apart: pasted as HTML it would add
    // just "x", as plain text the tags stay visible.
    data->setText(QStringLiteral("<b>x</b>"));
    data->setHtml(QStringLiteral("<b>x</b>"));
    QApplication::clipboard()->setMimeData(data);
    // Deletes the first menu together with its actions, so the entry has to be looked up again
    // before use.
    menu.reset(edit->createContextMenu(QPoint(2, 2)));
    paste = EditorTest::menuAction(menu.data(), entry);
    QVERIFY(paste->isEnabled());
    edit->setCursorPosition(4);
    paste->trigger();
    QCOMPARE(edit->toPlainText(), QStringLiteral("text<b>x</b>"));
}

void tst_TextEditContent::sharedDocumentCursorFollowsFocus()
{
    // The document outlives the editors that show it.
    Orvan::UIUtil::SharedTextDocument document;
    document.setPlainText(QStringLiteral("hello world"));
    // Declared after the document and therefore destroyed before it, along with the two editors,
    // which are its children.
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *first = new TextEditRC(nullptr, &window, nullptr);
    auto *second = new TextEditRC(nullptr, &window, nullptr);
    layout->addWidget(first);
    layout->addWidget(second);
    first->setSharedDocument(&document);
    second->setSharedDocument(&document);
    QCOMPARE(first->sharedDocument(), &document);
    EditorTest::showFocused(first);

    // "hello world" has 11 characters. The editor without focus must take over the caret, and next
    // the selection too, from the focused one.
    QTest::keyClick(first, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(second->cursorPosition(), 11);
    QTest::keyClick(first, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(second->textCursor().selectedText(), QStringLiteral("d"));

    // From here the roles are swapped: the second editor leads and the first must follow, which
    // includes dropping its selection of "d".
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(first->cursorPosition(), 0);
    QVERIFY(!first->textCursor().hasSelection());

    // A null document changes nothing.
    second->setSharedDocument(nullptr);
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(second->document(), static_cast<QTextDocument *>(&document));
}

TW_TEST_MAIN(tst_TextEditContent)
#include "tst_texteditcontent.moc"
