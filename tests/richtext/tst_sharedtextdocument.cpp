/*
 * Exercises text documents that share their content through HTML patches. An edit makes a document
 * announce its new HTML and a forward and backward patch; a linked document applies the change
 * without sending it back. Cursor positions travel the same way, and repeated states are
 * swallowed. Most tests type or patch in one document and count signals with QSignalSpy, so the
 * spies are created after the setup steps whose signals should not count. The last test covers the
 * separate document class that takes its pictures from a resource container.
 */
#include "richtext/DiffMatchPatch.h"
#include "richtext/ResourceContainer.h"
#include "richtext/SharedTextDocument.h"
#include "richtext/TextDocumentRC.h"
#include "tests/support/TestRegistry.h"

#include <QFont>
#include <QSignalSpy>
#include <QTextCursor>
#include <QRegularExpression>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// Edits through a cursor, as an editor widget does, so the document's own change handling runs.
void typeAtEnd(QTextDocument &document, const QString &text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Joins both bases in one object, so a document can use it as a container and also learn of its
// destruction through QObject.
class ContainerObject : public QObject, public ResourceContainer
{
    Q_OBJECT
};

// Shows what the text document asks for: resource() falls back to loadResource.
QVariant lookUp(QTextDocument &document, const QString &name)
{
    return document.resource(QTextDocument::ImageResource, QUrl(name));
}

} // namespace

class tst_SharedTextDocument : public QObject
{
    Q_OBJECT

private slots:
    void freshDocument();
    void cursorState_data();
    void cursorState();
    void wordCount_data();
    void wordCount();
    void changeIsAnnouncedAsPatchPair();
    void unchangedHtmlAnnouncesNothing();
    void patchHtml();
    void patchHtmlIgnoresWhatCannotApply();
    void linkedDocumentsStayInStepWithoutEcho();
    void linkingTwiceAddsNothing();
    void linkTakesOthersContent();
    void linkCopiesEveryFormat_data();
    void linkCopiesEveryFormat();
    void cursorRelayAndRestore();
    void resourcesComeFromContainer();
};

void tst_SharedTextDocument::freshDocument()
{
    SharedTextDocument document;
    QCOMPARE(document.wordCount(), 0);
    QSignalSpy cursor(&document, &SharedTextDocument::cursorChanged);
    // A new document already holds the state false, -1, -1, so reporting it is no change.
    document.onCursorChanged(false, -1, -1);
    QCOMPARE(cursor.count(), 0);
    // Linking to nothing must be accepted without a crash.
    document.linkTo(nullptr, true);
}

void tst_SharedTextDocument::cursorState_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("anchor");

    // Each row differs from the starting state false, 4, 2 in exactly one value, which shows that
    // all three take part in the comparison.
    QTest::newRow("before changed") << true << 4 << 2;
    QTest::newRow("pos changed") << false << 5 << 2;
    QTest::newRow("anchor changed") << false << 4 << 3;
}

void tst_SharedTextDocument::cursorState()
{
    QFETCH(bool, before);
    QFETCH(int, pos);
    QFETCH(int, anchor);

    SharedTextDocument document;
    // Sets the starting state before the spy exists, so its signal is not counted.
    document.onCursorChanged(false, 4, 2);
    QSignalSpy cursor(&document, &SharedTextDocument::cursorChanged);
    document.onCursorChanged(false, 4, 2);
    QCOMPARE(cursor.count(), 0);
    document.onCursorChanged(before, pos, anchor);
    QCOMPARE(cursor.count(), 1);
    QCOMPARE(cursor.first(), (QVariantList{before, pos, anchor}));
}

void tst_SharedTextDocument::wordCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("single spaces") << "one two three" << 3;
    QTest::newRow("double spaces") << "one  two  three" << 3;
    // The apostrophe separates, so "don" and "t" count as two words. Hyphen and decimal point act
    // the same way in the next rows.
    QTest::newRow("apostrophe") << "don't" << 2;
    QTest::newRow("hyphen") << "well-known" << 2;
    QTest::newRow("decimal point") << "3.14" << 2;
    QTest::newRow("non-ASCII word") << QString::fromUtf8("Grüße aus Köln") << 3;
    // A word needs at least one word character; a string of separators alone counts as none.
    QTest::newRow("punctuation only") << "... --- !!!" << 0;
    QTest::newRow("underscore joins") << "snake_case name" << 2;
    // U+0301 is a combining accent without a letter of its own. It must not split the word it
    // stands in, so this gives two words and not three.
    QTest::newRow("combining mark inside") << QString::fromUtf8("e\u0301te, cafe\u0301") << 2;
    QTest::newRow("digits and brackets") << "(2026) [x]" << 2;
}

void tst_SharedTextDocument::wordCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);

    SharedTextDocument document;
    typeAtEnd(document, text);
    QCOMPARE(document.wordCount(), count);
    // Clearing is a content change as well, and the count must not keep its old value.
    document.clear();
    QCOMPARE(document.wordCount(), 0);
}

void tst_SharedTextDocument::changeIsAnnouncedAsPatchPair()
{
    SharedTextDocument document;
    typeAtEnd(document, QStringLiteral("Hello"));
    // Taken before the spied edit, because the patches describe the step from exactly this HTML.
    const QString before = document.toHtml();

    QSignalSpy html(&document, &SharedTextDocument::htmlChanged);
    QSignalSpy patched(&document, &SharedTextDocument::htmlPatched);
    typeAtEnd(document, QStringLiteral(" world"));
    QCOMPARE(html.count(), 1);
    QCOMPARE(patched.count(), 1);
    QCOMPARE(html.first().first().toString(), document.toHtml());
    QCOMPARE(document.wordCount(), 2);

    // The pair takes the old HTML to the new one and back.
    diff_match_patch dmp;
    const QString forward = patched.first().at(0).toString();
    const QString backward = patched.first().at(1).toString();
    // patch_apply returns the resulting text first and a success flag for each patch second.
    // Comparing the text covers both.
    QCOMPARE(dmp.patch_apply(dmp.patch_fromText(forward), before).first, document.toHtml());
    QCOMPARE(dmp.patch_apply(dmp.patch_fromText(backward), document.toHtml()).first, before);
}

void tst_SharedTextDocument::unchangedHtmlAnnouncesNothing()
{
    SharedTextDocument document;
    typeAtEnd(document, QStringLiteral("steady text"));
    QSignalSpy html(&document, &SharedTextDocument::htmlChanged);
    QSignalSpy patched(&document, &SharedTextDocument::htmlPatched);

    // One edit block that adds and removes a character: content signals fire, the HTML stays.
    QTextCursor cursor(&document);
    // Inside one edit block the document reports its changes together at the end, when the text is
    // already back to what it was. Without the block the inserted x would be announced on its own.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("x"));
    cursor.deletePreviousChar();
    cursor.endEditBlock();

    QCOMPARE(html.count(), 0);
    QCOMPARE(patched.count(), 0);
    // The word count stays right even though nothing was announced.
    QCOMPARE(document.wordCount(), 2);
}

void tst_SharedTextDocument::patchHtml()
{
    SharedTextDocument document;
    typeAtEnd(document, QStringLiteral("first"));
    const QString first = document.toHtml();
    // A second document produces the target, so the HTML is in the form toHtml writes and can be
    // compared exactly after patching.
    SharedTextDocument scratch;
    typeAtEnd(scratch, QStringLiteral("first second"));
    const QString second = scratch.toHtml();
    const QPair<QString, QString> pair = makeHtmlPatchPair(first, second);

    QSignalSpy prepare(&document, &SharedTextDocument::prepareHtmlChanged);
    QSignalSpy html(&document, &SharedTextDocument::htmlChanged);
    QSignalSpy patched(&document, &SharedTextDocument::htmlPatched);

    document.patchHtml(pair.first);
    QCOMPARE(document.toPlainText(), QStringLiteral("first second"));
    // The preparation signal lets listeners act ahead of the replacement, and one patch text
    // raises it once.
    QCOMPARE(prepare.count(), 1);
    QCOMPARE(html.count(), 1);
    QCOMPARE(patched.count(), 1);
    QCOMPARE(document.wordCount(), 2);

    // Undo through the backward patch.
    document.patchHtml(pair.second);
    QCOMPARE(document.toPlainText(), QStringLiteral("first"));
    QCOMPARE(html.count(), 2);

    // A patch whose result is the current content: only the preparation is announced.
    QVERIFY(document.toHtml().startsWith(QStringLiteral("<!DOCTYPE")));
    // The patch holds nine characters of context and no insertion or deletion. %3C is the encoded
    // "<" of "<!DOCTYPE", so it applies cleanly and changes nothing.
    document.patchHtml(QStringLiteral("@@ -1,9 +1,9 @@\n %3C!DOCTYPE\n"));
    // Three preparations stand for forward, backward and this patch, while the HTML changed just
    // twice.
    QCOMPARE(prepare.count(), 3);
    QCOMPARE(html.count(), 2);

    // Nothing at all for an empty text or a text without patches.
    document.patchHtml(QString());
    // Blank lines parse to an empty patch list, so the call ends before the preparation is
    // announced.
    document.patchHtml(QStringLiteral("\n\n"));
    QCOMPARE(prepare.count(), 3);
    QCOMPARE(html.count(), 2);
}

void tst_SharedTextDocument::patchHtmlIgnoresWhatCannotApply()
{
    SharedTextDocument document;
    typeAtEnd(document, QStringLiteral("kept as it is"));
    const QString before = document.toHtml();
    QSignalSpy html(&document, &SharedTextDocument::htmlChanged);

    // A malformed patch text must not escape as an exception into the undo stack.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid patch string")));
    document.patchHtml(QStringLiteral("not a patch"));
    QCOMPARE(document.toHtml(), before);

    // A patch whose context is nowhere to be found changes nothing and says so.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to apply all patches")));
    // These patches were made from text that has no resemblance to the document, so even the fuzzy
    // search for a matching place fails.
    document.patchHtml(makeHtmlPatchPair(QStringLiteral("zzzzqqqq@@@@ unrelated words"),
                                         QStringLiteral("zzzzqqqq@@@@ other words")).first);
    QCOMPARE(document.toHtml(), before);
    // Neither failed attempt may announce a change, or linked documents would react to nothing.
    QCOMPARE(html.count(), 0);
}

void tst_SharedTextDocument::linkedDocumentsStayInStepWithoutEcho()
{
    SharedTextDocument master;
    master.setHtml(QStringLiteral("<p>Hello world</p>"));
    SharedTextDocument copy;
    // With false the calling document keeps its content and the other takes it over. With true it
    // is the other way round.
    master.linkTo(&copy, false);
    QCOMPARE(copy.toPlainText(), QStringLiteral("Hello world"));

    QSignalSpy masterHtml(&master, &SharedTextDocument::htmlChanged);
    QSignalSpy copyHtml(&copy, &SharedTextDocument::htmlChanged);
    QSignalSpy masterPatched(&master, &SharedTextDocument::htmlPatched);

    typeAtEnd(copy, QStringLiteral("!"));
    // One edit gives one signal in each document. If the receiver sent the change back, these
    // counts would rise to two.
    QCOMPARE(copyHtml.count(), 1);
    QCOMPARE(masterHtml.count(), 1);
    QCOMPARE(masterPatched.count(), 1);
    QCOMPARE(master.toPlainText(), QStringLiteral("Hello world!"));

    // And the other way round.
    typeAtEnd(master, QStringLiteral("?"));
    QCOMPARE(copy.toPlainText(), QStringLiteral("Hello world!?"));
    QCOMPARE(copyHtml.count(), 2);
    QCOMPARE(masterHtml.count(), 2);
    // The count must also be refreshed in the document that received the text, not just in the one
    // typed into.
    QCOMPARE(master.wordCount(), 2);
    QCOMPARE(copy.wordCount(), 2);
}

void tst_SharedTextDocument::linkingTwiceAddsNothing()
{
    SharedTextDocument master;
    SharedTextDocument copy;
    master.linkTo(&copy, false);
    master.linkTo(&copy, false);
    // The link works in both directions, so asking for it from the other side must add nothing.
    // Both documents are empty, so the content direction makes no difference here.
    copy.linkTo(&master, true);

    QSignalSpy masterHtml(&master, &SharedTextDocument::htmlChanged);
    QSignalSpy copyCursor(&copy, &SharedTextDocument::cursorChanged);
    typeAtEnd(copy, QStringLiteral("a"));
    // A doubled connection would deliver the same patch twice, and the second delivery would show
    // up as an extra signal.
    QCOMPARE(masterHtml.count(), 1);
    master.onCursorChanged(false, 1, 1);
    QCOMPARE(copyCursor.count(), 1);
}

void tst_SharedTextDocument::linkTakesOthersContent()
{
    SharedTextDocument master;
    master.setHtml(QStringLiteral("<p>master text</p>"));
    master.onCursorChanged(false, 3, 1);
    SharedTextDocument editor;
    editor.setHtml(QStringLiteral("<p>editor text</p>"));

    QSignalSpy masterHtml(&master, &SharedTextDocument::htmlChanged);
    QSignalSpy editorHtml(&editor, &SharedTextDocument::htmlChanged);
    QSignalSpy editorCursor(&editor, &SharedTextDocument::cursorChanged);
    // The editor's own text is given up for the master's, and the master must stay as it was.
    editor.linkTo(&master, true);
    QCOMPARE(editor.toPlainText(), QStringLiteral("master text"));
    QCOMPARE(master.toPlainText(), QStringLiteral("master text"));
    // The hand-over itself is silent.
    QCOMPARE(masterHtml.count(), 0);
    QCOMPARE(editorHtml.count(), 0);
    QCOMPARE(editorCursor.count(), 0);

    // The editor took the cursor as a "before" state: the same position from the master relays it.
    QSignalSpy masterCursor(&master, &SharedTextDocument::cursorChanged);
    // Any other stored state, such as true with -1, -1 or false with 3, 1, would make this a
    // change and pass it on to the master.
    editor.onCursorChanged(true, 3, 1);
    QCOMPARE(masterCursor.count(), 0);
}

void tst_SharedTextDocument::linkCopiesEveryFormat_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("formats") << QStringLiteral(
        "<p style=\"margin-top:12px; text-indent:20px\"><b>bold</b> <i>it</i> "
        "<span style=\"font-size:20pt; color:#ff0000; background:#00ff00\">big</span></p>"
        "<p align=\"center\"><a href=\"https://example.org\">link</a></p><h1>Heading</h1><p></p>");
    QTest::newRow("lists and tables") << QStringLiteral(
        "<ul><li>one</li><li>two<ol><li>inner</li></ol></li></ul>"
        "<table border=\"1\"><tr><td>a</td><td bgcolor=\"#ffff00\">b</td></tr></table><p>after</p>");
    QTest::newRow("background and title") << QStringLiteral(
        "<html><head><title>Named</title></head><body bgcolor=\"#ffeeee\"><p>tinted</p></body></html>");
    // The alignment belongs to a paragraph without characters, so copying text pieces alone would
    // lose it.
    QTest::newRow("empty paragraph's format") << QStringLiteral("<p align=\"right\"></p>");
}

// A document linked while empty shows exactly what the other holds, down to the formats
// only the whole text carries (its background, its title).
void tst_SharedTextDocument::linkCopiesEveryFormat()
{
    QFETCH(QString, html);
    SharedTextDocument master;
    master.setHtml(html);
    // toHtml writes the default font into the body style. The copy gets the same font after
    // linking, so a difference there cannot hide or fake one in the content.
    master.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    SharedTextDocument copy;
    copy.linkTo(&master, true);
    copy.setDefaultFont(master.defaultFont());
    QCOMPARE(copy.toHtml(), master.toHtml());
    // Taking over the content is not an edit by the user, so undo must not lead back to the empty
    // document.
    QVERIFY(!copy.isUndoAvailable());
}

void tst_SharedTextDocument::cursorRelayAndRestore()
{
    SharedTextDocument master;
    master.setHtml(QStringLiteral("<p>some words here</p>"));
    SharedTextDocument copy;
    // Both documents need the same content, so that position 5 and anchor 2 are valid in either
    // one.
    master.linkTo(&copy, false);

    QSignalSpy masterCursor(&master, &SharedTextDocument::cursorChanged);
    // Sets the shared cursor to position 5 with anchor 2, the state that has to be back after the
    // edit below.
    copy.onCursorChanged(false, 5, 2);
    QCOMPARE(masterCursor.count(), 1);
    QCOMPARE(masterCursor.first(), (QVariantList{false, 5, 2}));

    // An editor of the master reports its cursor reset while the master's content is replaced;
    // the shared cursor must come back.
    connect(&master, &QTextDocument::contentsChanged, &master, [&master] { master.onCursorChanged(false, 0, 0); });
    // Drops the relay counted above, so the following checks see just the signals of the next
    // edit.
    masterCursor.clear();
    QSignalSpy copyCursor(&copy, &SharedTextDocument::cursorChanged);
    typeAtEnd(copy, QStringLiteral(" more"));
    QVERIFY(!masterCursor.isEmpty());
    // The reset to 0, 0 may be signalled on the way. What counts is that the last signal brings
    // back 5 and 2 in both documents.
    QCOMPARE(masterCursor.last(), (QVariantList{false, 5, 2}));
    QCOMPARE(copyCursor.last(), (QVariantList{false, 5, 2}));
}

void tst_SharedTextDocument::resourcesComeFromContainer()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);

    // A document without a container finds nothing, and asking it must not crash.
    TextDocumentRC orphan(nullptr);
    QVERIFY(!lookUp(orphan, QStringLiteral("pic.png")).isValid());

    // This container is no QObject and cannot tell of its destruction. Being declared before the
    // document, it is destroyed after it.
    ResourceContainer plain;
    plain.addImage(QStringLiteral("pic.png"), image);
    TextDocumentRC withPlain(&plain);
    QCOMPARE(lookUp(withPlain, QStringLiteral("pic.png")).value<QImage>().size(), QSize(3, 2));
    // Never a file or network lookup.
    QVERIFY(!lookUp(withPlain, QStringLiteral("file:///etc/hostname")).isValid());

    // Created with new so that it can be destroyed while the text document using it is still
    // alive.
    auto *owner = new ContainerObject;
    owner->addImage(QStringLiteral("pic.png"), image);
    TextDocumentRC withObject(owner);
    QVERIFY(lookUp(withObject, QStringLiteral("pic.png")).isValid());
    delete owner; // the open document closes first
    // The same lookup has to come back empty instead of following a pointer to the destroyed
    // container.
    QVERIFY(!lookUp(withObject, QStringLiteral("pic.png")).isValid());
}

TW_TEST_MAIN(tst_SharedTextDocument)
#include "tst_sharedtextdocument.moc"
