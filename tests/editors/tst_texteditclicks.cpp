/*
 * Checks what clicks, context-menu entries and pointer moves do to links and pictures in a
 * TextEditRC. A test builds an editor through show(), hands it to m_edit, sends mouse events or
 * triggers a menu entry, then compares the selection, signals, document contents or URLs caught in
 * m_opened. Where tag editing matters, EditingEdit logs what the editor asks and returns an answer
 * that must be set beforehand. init() supplies a new ResourceContainer holding "pic", and
 * cleanup() drops the editor before that container. Click signals can arrive late, so tests wait
 * for them with QTRY_COMPARE.
 */
#include "editors/richtext/TextEditRC.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "richtext/ResourceContainer.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/editors/OpenedUrls.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using EditorTest::imageFormats;
using Orvan::TextEditUI::TextEditRC;
using Orvan::UIUtil::ResourceContainer;

// Lets a QVariant carry a QTextCursor, so the cursor argument recorded by a QSignalSpy can be read
// back with value<QTextCursor>().
Q_DECLARE_METATYPE(QTextCursor)

namespace ClicksTest {

// An editor whose tag-editing hooks are on and answer what the test chose.
class EditingEdit : public TextEditRC
{
public:
    EditingEdit(ResourceContainer *resources)
        : TextEditRC(nullptr, nullptr, resources)
    {
    }

    // Both switches are read whenever the editor calls the matching hook, so a test can flip one
    // on a living editor; linkDeletedFromMenu() does so.
    bool editImages = true;
    bool editLinks = true;
    Orvan::UIUtil::ImgTag imageAnswer;
    Orvan::UIUtil::AnchorTag linkAnswer;
    // Grows in step with offered: entry i here names the kind of tag stored as entry i there. The
    // hooks answer at once instead of opening a dialog, so nothing blocks.
    QStringList asked;
    // Holds the tags as plain XMLTag values, so a test that needs picture attributes builds an
    // ImgTag from the entry again.
    QList<Orvan::UIUtil::XMLTag> offered;

    bool canEditImages() override { return editImages; }
    bool canEditHyperlinks() override { return editLinks; }
    Orvan::UIUtil::ImgTag editImageTag(Orvan::UIUtil::ImgTag tag) override
    {
        asked << QStringLiteral("image");
        offered << tag;
        return imageAnswer;
    }
    Orvan::UIUtil::AnchorTag editAnchorTag(Orvan::UIUtil::AnchorTag tag) override
    {
        asked << QStringLiteral("link");
        offered << tag;
        return linkAnswer;
    }
};

// "ab", a 40 x 40 picture at position 2, "cd".
const char *const PictureHtml = "<p>ab<img src=\"pic\" width=\"40\" height=\"40\">cd</p>";

} // namespace ClicksTest

using ClicksTest::EditingEdit;
using ClicksTest::PictureHtml;

class tst_TextEditClicks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void clickOnLinkSelectsAndCopiesIt();
    void followedLinks_data();
    void followedLinks();
    void doubleClickOnPicture_data();
    void doubleClickOnPicture();
    void editedPictureKeepsProportions();
    void linkEditedFromMenuReplacesLink();
    void linkDeletedFromMenu();
    void toolTips();

private:
    // Returns the pointer in its own type, so a test can still reach EditingEdit's switches and
    // answers after m_edit has taken the editor as a TextEditRC. Ownership stays with the caller,
    // which is why m_edit.reset(edit) follows each call.
    template<typename Edit>
    Edit *show(Edit *edit, const QString &html)
    {
        edit->resize(400, 200);
        edit->setHtml(html);
        EditorTest::showFocused(edit);
        return edit;
    }

    QScopedPointer<ResourceContainer> m_resources;
    QScopedPointer<TextEditRC> m_edit;
    EditorTest::OpenedUrls m_opened;
};

void tst_TextEditClicks::initTestCase()
{
    // QSignalSpy can only record arguments whose type the meta-type system knows, so this must run
    // before a spy is put on the clicked signal.
    qRegisterMetaType<QTextCursor>();
    Orvan::IconDB::createSVGIconDatabase(2, Orvan::IconDB::SVGButtonSet);
    Orvan::IconDB::createPixmapDatabase();
    // Single-click signals wait for 1.2 times this.
    QApplication::setDoubleClickInterval(40);
    m_opened.catchOpening(true);
}

void tst_TextEditClicks::cleanupTestCase()
{
    m_opened.release();
}

void tst_TextEditClicks::init()
{
    m_resources.reset(new ResourceContainer);
    m_resources->addImage(QStringLiteral("pic"), EditorTest::filledImage(40, 40, Qt::red));
    // m_opened lives as long as the test object, so URLs caught by an earlier row would otherwise
    // show up in the next comparison.
    m_opened.opened.clear();
}

void tst_TextEditClicks::cleanup()
{
    // The editor was built with a raw pointer to the container, hence it goes first.
    m_edit.reset();
    m_resources.reset();
}

// A plain click in an editable text selects the whole link and copies its text, but does not
// follow it. "ab " fills positions 0 to 2, so character 3 is the "l" of "link".
void tst_TextEditClicks::clickOnLinkSelectsAndCopiesIt()
{
    TextEditRC *edit = show(new TextEditRC(nullptr, nullptr, m_resources.data()),
                            QStringLiteral("ab <a href=\"https://example.org\">link</a> cd"));
    m_edit.reset(edit);
    QSignalSpy clicked(edit, &TextEditRC::clicked);
    QSignalSpy followed(edit, qOverload<const QString &>(&TextEditRC::hyperlinkDoubleClicked));

    // The left edge of the link's first letter still hits the link.
    EditorTest::clickViewport(edit, EditorTest::pointOnCharacter(edit, 3));

    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("link"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("link"));
    // This has to come before anything runs the event loop: it shows that selection and clipboard
    // are set during the click itself, while the signal is still pending. With the interval of 40
    // ms the signal is due after about 48 ms, which the next check waits for.
    QCOMPARE(clicked.count(), 0);
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).value<QTextCursor>().selectedText(), QStringLiteral("link"));
    QCOMPARE(followed.count(), 0);
    QVERIFY(m_opened.opened.isEmpty());
}

void tst_TextEditClicks::followedLinks_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("ideaLink");
    // True where the target is expected in m_opened.opened. It is independent of the signals: the
    // program row expects both hyperlink signals although nothing is opened.
    QTest::addColumn<bool>("offered");

    // QUuid::toString() keeps the braces, so the link is a "#" followed by "{...}", with a new id
    // in each run.
    const QString idea = QLatin1Char('#') + QUuid::createUuid().toString();
    QTest::newRow("Ctrl+click on a web link") << QStringLiteral("https://example.org/a") << false << false << true;
    QTest::newRow("Ctrl+click on an idea link") << idea << false << true << false;
    QTest::newRow("click on a web link, read-only") << QStringLiteral("https://example.org/b") << true << false
                                                    << true;
    QTest::newRow("click on a file link, read-only")
        << QStringLiteral("file:///nowhere/notes.txt") << true << false << true;
    QTest::newRow("click on a program, read-only") << QStringLiteral("file:///bin/sh") << true << false << false;
}

void tst_TextEditClicks::followedLinks()
{
    QFETCH(QString, href);
    QFETCH(bool, readOnly);
    QFETCH(bool, ideaLink);
    QFETCH(bool, offered);

    TextEditRC *edit = show(new TextEditRC(nullptr, nullptr, m_resources.data()),
                            QStringLiteral("go <a href=\"%1\">there</a> now").arg(href));
    m_edit.reset(edit);
    edit->setReadOnly(readOnly);
    // All four overloads append to one list, so a single comparison shows which pair was emitted,
    // that the cursor version came first, and that the other pair stayed silent.
    QList<QString> order;
    connect(edit, qOverload<const QTextCursor &, const QString &>(&TextEditRC::anchorDoubleClicked), this,
            [&order](const QTextCursor &, const QString &) { order << QStringLiteral("anchor(cursor)"); });
    connect(edit, qOverload<const QString &>(&TextEditRC::anchorDoubleClicked), this,
            [&order](const QString &) { order << QStringLiteral("anchor"); });
    connect(edit, qOverload<const QTextCursor &, const QString &>(&TextEditRC::hyperlinkDoubleClicked), this,
            [&order](const QTextCursor &, const QString &) { order << QStringLiteral("hyperlink(cursor)"); });
    connect(edit, qOverload<const QString &>(&TextEditRC::hyperlinkDoubleClicked), this,
            [&order, href](const QString &target) {
                // A failing QCOMPARE returns from the lambda only. The entry is then not appended,
                // so the list stays one short and the wait below fails too.
                QCOMPARE(target, href);
                order << QStringLiteral("hyperlink");
            });

    // "go " takes positions 0 to 2 and "there" 3 to 7, so character 5 lies in the middle of the
    // link. An editable text needs Ctrl to follow a link; a read-only one follows on a plain
    // click.
    EditorTest::clickViewport(edit, EditorTest::pointOnCharacter(edit, 5),
                              readOnly ? Qt::NoModifier : Qt::ControlModifier);

    QTRY_COMPARE(order.size(), 2);
    if (ideaLink)
        QCOMPARE(order, (QList<QString>{QStringLiteral("anchor(cursor)"), QStringLiteral("anchor")}));
    else
        QCOMPARE(order, (QList<QString>{QStringLiteral("hyperlink(cursor)"), QStringLiteral("hyperlink")}));
    // Web links open at once, other targets are asked about (the test declines), programs
    // are never started and idea links open nothing.
    QCOMPARE(m_opened.opened, offered ? QList<QUrl>{QUrl(href)} : QList<QUrl>());
}

void tst_TextEditClicks::doubleClickOnPicture_data()
{
    QTest::addColumn<bool>("editOnDoubleClick");
    QTest::newRow("editing on double-click") << true;
    QTest::newRow("signals only") << false;
}

void tst_TextEditClicks::doubleClickOnPicture()
{
    QFETCH(bool, editOnDoubleClick);

    auto *edit = show(new EditingEdit(m_resources.data()), QString::fromLatin1(PictureHtml));
    m_edit.reset(edit);
    edit->setEditImageOnDoubleClick(editOnDoubleClick);
    // Same source and size as in PictureHtml, so accepting the edit leaves the picture looking as
    // before.
    edit->imageAnswer = Orvan::UIUtil::ImgTag(QStringLiteral("<img src=\"pic\" width=\"40\" height=\"40\" />"));
    QStringList order;
    connect(edit, qOverload<const QString &>(&TextEditRC::imageClicked), this,
            [&order](const QString &) { order << QStringLiteral("clicked"); });
    connect(edit, qOverload<const QString &>(&TextEditRC::imageDoubleClicked), this,
            [&order](const QString &) { order << QStringLiteral("double-clicked"); });

    EditorTest::doubleClickViewport(edit, EditorTest::pointOnCharacter(edit, 2));

    // The first click's signal never comes; the final release's comes after the handling.
    QTRY_COMPARE(order.size() + edit->asked.size(), 2);
    // Both rows add up to two: one request plus "clicked" when editing is on, or no request plus
    // two signals when it is off. Editing thus takes the place of the imageDoubleClicked signal.
    if (editOnDoubleClick) {
        QCOMPARE(edit->asked, QStringList{QStringLiteral("image")});
        QCOMPARE(order, QStringList{QStringLiteral("clicked")});
        const Orvan::UIUtil::ImgTag offered(edit->offered.first());
        QCOMPARE(offered.src(), QStringLiteral("pic"));
        QCOMPARE(offered.width(), 40);
    } else {
        QVERIFY(edit->asked.isEmpty());
        QCOMPARE(order, (QStringList{QStringLiteral("double-clicked"), QStringLiteral("clicked")}));
    }
    // A picture counts as one character, so the one at position 2 is selected as the range 2 to 3
    // in both rows.
    QCOMPARE(edit->textCursor().selectionStart(), 2);
    QCOMPARE(edit->textCursor().selectionEnd(), 3);
}

// A height of 0 in the answer must count as "not given". The picture is 40 x 40; with width 80 and
// no height property, Qt derives a height of 80, whereas a stored 0 would lose the proportions.
void tst_TextEditClicks::editedPictureKeepsProportions()
{
    auto *edit = show(new EditingEdit(m_resources.data()), QStringLiteral("<p>ab<img src=\"pic\" width=\"40\">cd</p>"));
    m_edit.reset(edit);
    // The dialog changed the width and left the height that was never set at 0.
    edit->imageAnswer = Orvan::UIUtil::ImgTag(QStringLiteral("<img src=\"pic\" width=\"80\" height=\"0\" />"));

    // setEditImageOnDoubleClick() is not called here, so the wait below also depends on editing
    // being on by default.
    EditorTest::doubleClickViewport(edit, EditorTest::pointOnCharacter(edit, 2));
    QTRY_COMPARE(edit->asked.size(), 1);

    const auto images = imageFormats(edit->document());
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().second.width(), 80.0);
    QVERIFY(!images.first().second.hasProperty(QTextFormat::ImageHeight));
    QCOMPARE(images.first().second.name(), QStringLiteral("pic"));
}

void tst_TextEditClicks::linkEditedFromMenuReplacesLink()
{
    auto *edit = show(new EditingEdit(m_resources.data()),
                      QStringLiteral("ab<a href=\"https://old.org\">old link</a>cd"));
    m_edit.reset(edit);
    Orvan::UIUtil::AnchorTag answer;
    answer.setAttribute(QStringLiteral("href"), QStringLiteral("https://new.org"));
    answer.setText(QStringLiteral("new"));
    // trigger() runs the hook before it returns, so the answer has to be in place by then, and the
    // results can be checked without waiting.
    edit->linkAnswer = answer;

    // "old link" covers positions 2 to 9, so character 4 is inside it. The caller owns the
    // returned menu.
    QScopedPointer<QMenu> menu(edit->createContextMenu(EditorTest::pointOnCharacter(edit, 4)));
    QAction *entry = EditorTest::menuAction(menu.data(), QStringLiteral("Edit &Hyperlink..."));
    QVERIFY(entry);
    entry->trigger();

    QCOMPARE(edit->asked, QStringList{QStringLiteral("link")});
    QCOMPARE(edit->offered.first().attribute(QStringLiteral("href")), QStringLiteral("https://old.org"));
    QCOMPARE(edit->offered.first().text(), QStringLiteral("old link"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("abnewcd"));
    // "new" now covers positions 2 to 4, and the "c" at 5 must not have inherited the link format.
    for (int pos = 2; pos < 5; ++pos)
        QCOMPARE(EditorTest::formatOfCharacter(edit, pos).anchorHref(), QStringLiteral("https://new.org"));
    QVERIFY(!EditorTest::formatOfCharacter(edit, 5).isAnchor());

    // An unchanged answer changes nothing.
    edit->linkAnswer = Orvan::UIUtil::AnchorTag();
    edit->linkAnswer.setAttribute(QStringLiteral("href"), QStringLiteral("https://new.org"));
    edit->linkAnswer.setText(QStringLiteral("new"));
    menu.reset(edit->createContextMenu(EditorTest::pointOnCharacter(edit, 3)));
    // Taken after the menu is built, so that only the triggered entry could change the number. An
    // equal count shows that not even a replacement by identical text was recorded.
    const int steps = edit->document()->availableUndoSteps();
    EditorTest::menuAction(menu.data(), QStringLiteral("Edit &Hyperlink..."))->trigger();
    QCOMPARE(edit->document()->availableUndoSteps(), steps);
}

void tst_TextEditClicks::linkDeletedFromMenu()
{
    auto *edit = show(new EditingEdit(m_resources.data()),
                      QStringLiteral("ab<a href=\"https://example.org\">link</a>cd"));
    m_edit.reset(edit);
    // Puts the caret between "c" and "d", outside the link at 2 to 5. The entry must act on the
    // link under the pointer, not on the caret's place, and it removes the link's text as well.
    edit->setCursorPosition(7);

    QScopedPointer<QMenu> menu(edit->createContextMenu(EditorTest::pointOnCharacter(edit, 2)));
    EditorTest::menuAction(menu.data(), QStringLiteral("Delete Hyperlink"))->trigger();
    QCOMPARE(edit->toPlainText(), QStringLiteral("abcd"));

    // Without link editing the entries are not offered.
    edit->editLinks = false;
    edit->setHtml(QStringLiteral("ab<a href=\"https://example.org\">link</a>cd"));
    menu.reset(edit->createContextMenu(EditorTest::pointOnCharacter(edit, 3)));
    QVERIFY(!EditorTest::menuAction(menu.data(), QStringLiteral("Delete Hyperlink")));
}

void tst_TextEditClicks::toolTips()
{
    TextEditRC *edit = show(new TextEditRC(nullptr, nullptr, m_resources.data()),
                            QStringLiteral("<p>x<a href=\"https://example.org/?q=&lt;b&gt;\">link</a> plain text</p>"));
    m_edit.reset(edit);
    edit->setCursorPosition(0);
    // Inserting at 0 shifts the rest by one: note at 0, "x" at 1, "link" at 2 to 5, a blank at 6
    // and "plain" from 7. The positions used below count on this.
    edit->insertNote(QStringLiteral("<i>not markup</i>"));
    // The note is now the first character; the caret stands right behind it.

    const auto moveTo = [edit](int position) {
        EditorTest::sendViewportMouse(edit, QEvent::MouseMove, EditorTest::pointOnCharacter(edit, position));
        return edit->toolTip();
    };
    const QString onLink = moveTo(3);
    QVERIFY2(onLink.contains(QStringLiteral("Ctrl+Click to follow link.")), qPrintable(onLink));
    // The parsed href contains a real "<b>", so finding "&lt;b&gt;" shows that the address is
    // escaped again for the tip.
    QVERIFY2(onLink.contains(QStringLiteral("https://example.org/?q=&lt;b&gt;")), qPrintable(onLink));

    const QString onNote = moveTo(0);
    QVERIFY2(onNote.contains(QStringLiteral("&lt;i&gt;not markup&lt;/i&gt;")), qPrintable(onNote));
    QVERIFY2(onNote.contains(QStringLiteral("Click to edit note.")), qPrintable(onNote));

    // Plain text under the pointer has no tip, wherever the caret stands.
    QCOMPARE(moveTo(9), QString());

    // Read-only changes the link hint from Ctrl+click to a plain click, in line with
    // followedLinks(), and reduces the note's tip to its text without the editing hint.
    edit->setReadOnly(true);
    QVERIFY(moveTo(3).contains(QStringLiteral("<b>Click to follow link.</b>")));
    QCOMPARE(moveTo(0), QStringLiteral("<i>not markup</i>"));
}

TW_TEST_MAIN(tst_TextEditClicks)
#include "tst_texteditclicks.moc"
