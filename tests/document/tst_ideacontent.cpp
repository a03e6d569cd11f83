/*
 * Exercises what an idea holds and what it sends out: body text and the undo steps that typing
 * makes, hyperlinks and contained files, reference records, and requests and changes passed on
 * through signals. Before each test a new map is built and a question is installed that records
 * each URL and answers no, so a test can see what would have been opened. Afterwards the question
 * is taken away, leftover message boxes are closed and the map is dropped. Where steps are counted
 * from the start of a test, the undo stack is cleared first, so that building the ideas does not
 * count.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeContentOps.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "references/model/BibUtils.h"
#include "richtext/TextDocumentRC.h"
#include "richtext/UrlOpening.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::TextNodeTextPatchOp;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Bib = Orvan::BibRefLib;

namespace {
// The texts of the message boxes open now; each is closed.
QStringList takeMessageBoxTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            // A box taken earlier may still be listed here, because deleteLater() waits for the
            // event loop. It was closed by then, so this check keeps its text from being reported
            // twice.
            if (box->isVisible())
                texts.append(box->text());
            box->close();
            box->deleteLater();
        }
    }
    return texts;
}
} // namespace

// QtTest runs each private slot as a test, apart from init() and cleanup(), which run around every
// test and every data row, and the slots ending in _data, which supply the rows for the slot of
// the same name.
class tst_IdeaContent : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingWithinFiveSecondsIsOneStep();
    void cursorReportBeforeTypingIsFolded();
    void addingAnIdeaLinkIsAnnouncedApart();
    void setTextOnALiveDocumentIsOneStep();
    void bodyAndEmptinessOfText();
    void emptyUrlAsksForTheEditor();
    void actionsAreRelayedThroughTheLayer_data();
    void actionsAreRelayedThroughTheLayer();
    void fileLinksNeedAName();
    void containedFileIsWrittenUnderItsBareName();
    void hyperlinkBodyEscapesItsTitle();
    void relativePathsShortenOnlyUnderTheFolder_data();
    void relativePathsShortenOnlyUnderTheFolder();
    void referenceRecordIsSetFieldByField();
    void listIdeasFollowTheirParent_data();
    void listIdeasFollowTheirParent();

private:
    IdeaNode *textIdea();
    void type(IdeaNode *idea, const QString &text);
    // Asked of the map on each call and not kept, because init() puts a new map with its own
    // document in place for each test.
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }

    std::unique_ptr<IdeaMapFixture> m_map;
    // URLs handed to the open question since init(), in the order of asking. An empty list shows
    // that a link was stopped before anything would have been opened.
    QList<QUrl> m_asked;
};

void tst_IdeaContent::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_asked.clear();
    // Nothing is ever opened: the question before opening a file is answered no.
    Orvan::UIUtil::setUrlOpenQuestion([this](const QUrl &target) {
        m_asked.append(target);
        return false;
    });
}

void tst_IdeaContent::cleanup()
{
    // The question installed by init() captures this test object and writes to m_asked, so it is
    // replaced by an empty one and cannot be called once the test is over.
    Orvan::UIUtil::setUrlOpenQuestion(Orvan::UIUtil::UrlOpenQuestion());
    // Takes the boxes a test did not read itself; otherwise their texts would turn up in the next
    // test that compares the whole list.
    takeMessageBoxTexts();
    m_map.reset();
}

IdeaNode *tst_IdeaContent::textIdea()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0));
    // The document is asked for before the stack is cleared, so whatever making it may push is
    // cleared too and a test's counts start at 0. The tests rely on it being live from here on.
    idea->textDocument();
    m_map->doc()->clearUndoStack();
    return idea;
}

// Edits the live text document through a cursor and not through setText(), so a test sees how the
// idea records changes made inside its document. A new QTextCursor stands at position 0; without
// the move to the end, " two" would be put in front of "one".
void tst_IdeaContent::type(IdeaNode *idea, const QString &text)
{
    QTextCursor cursor(idea->textDocument());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void tst_IdeaContent::typingWithinFiveSecondsIsOneStep()
{
    IdeaNode *idea = textIdea();
    type(idea, QStringLiteral("one"));
    type(idea, QStringLiteral(" two"));
    type(idea, QStringLiteral(" three"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change text"));
    // Three words were typed but 4 are expected, so the count covers more than the body. The title
    // "idea" is the one other word this idea was given.
    QCOMPARE(idea->wordCount(), 4);

    // A keystroke more than five seconds after the run began starts a new step.
    auto *first = dynamic_cast<TextNodeTextPatchOp *>(const_cast<QUndoCommand *>(stack()->command(0)));
    QVERIFY(first);
    // Sets the start of the merged run 6 seconds back, just past the limit of five, so that the
    // test need not wait. Command 0 holds all three insertions made above.
    first->setCreationTime(QTime::currentTime().addSecs(-6));
    type(idea, QStringLiteral(" four"));
    QCOMPARE(stack()->count(), 2);

    // The first undo removes only " four". The second removes the whole run in one go, and a
    // single redo brings the whole run back.
    stack()->undo();
    QCOMPARE(idea->plainText(), QStringLiteral("one two three"));
    stack()->undo();
    QVERIFY(idea->plainText().isEmpty());
    stack()->redo();
    QCOMPARE(idea->plainText(), QStringLiteral("one two three"));
}

void tst_IdeaContent::cursorReportBeforeTypingIsFolded()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0));
    idea->setText(QStringLiteral("<p>hello</p>"));
    idea->textDocument();
    m_map->doc()->clearUndoStack();

    // The editor reports its cursor before the key is handled.
    idea->textDocument()->onCursorChanged(true, 3, 3);
    // The cursor report is a step by itself. The typing below has to join it, or the user would
    // need two undos to take back one edit.
    QCOMPARE(stack()->count(), 1);
    type(idea, QStringLiteral(" world"));
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(idea->plainText(), QStringLiteral("hello"));
    // The reported position was 3, while type() inserted at the end of "hello", at 5. Undo has to
    // restore the place that was reported, not the place of the edit.
    QCOMPARE(idea->textDocument()->cursorPosition(), 3);
}

void tst_IdeaContent::addingAnIdeaLinkIsAnnouncedApart()
{
    IdeaNode *target = m_map->idea(QStringLiteral("target"), Vec2D(300, 0));
    IdeaNode *idea = textIdea();
    QSignalSpy changes(idea, &IdeaNode::nodeChanged);
    QSignalSpy referenced(idea, &IdeaNode::referencedNodeIdsChanged);

    QTextCursor cursor(idea->textDocument());
    // An idea link is an anchor whose address is a number sign followed by the target's id as
    // QUuid::toString() writes it, braces included. The target is therefore made first.
    cursor.insertHtml(QStringLiteral("<a href=\"#%1\">target</a>").arg(target->id().toString()));
    QVERIFY(changes.size() >= 1);
    // Compare the mask with the one expected after plain typing below: 0x5440 against 0x5040. The
    // bit 0x400 is what sets a change of links apart, and referencedNodeIdsChanged likewise stays
    // at one signal when only words are added.
    QCOMPARE(changes.last().first().toInt(), 0x5440);
    QCOMPARE(idea->textLinkedIdeaIds(0), QList<QUuid>({target->id()}));
    QCOMPARE(referenced.size(), 1);

    type(idea, QStringLiteral(" more"));
    QCOMPARE(changes.last().first().toInt(), 0x5040);
    QCOMPARE(referenced.size(), 1);

    // Renaming the target renames the link in the body, as one more undoable step.
    target->setTitle(QStringLiteral("renamed"));
    QVERIFY(idea->plainText().startsWith(QStringLiteral("renamed")));
    stack()->undo();
    QVERIFY(idea->plainText().startsWith(QStringLiteral("target")));

    // An idea re-created by an undone deletion still hears of the renames.
    const QUuid linking = idea->id();
    IdeaNode::deleteIdea(idea);
    stack()->undo();
    // The node is looked up again by the id saved before the deletion, since the old pointer must
    // not be used once the idea has been deleted and made anew.
    auto *back = IdeaNode::castFromNode(m_map->docNode()->childById(linking));
    QVERIFY(back);
    target->setTitle(QStringLiteral("again"));
    QVERIFY(back->plainText().startsWith(QStringLiteral("again")));
}

void tst_IdeaContent::setTextOnALiveDocumentIsOneStep()
{
    IdeaNode *idea = textIdea();
    type(idea, QStringLiteral("old"));
    // Removes the step that typing "old" made, so the single step counted below belongs to
    // setText() alone.
    m_map->doc()->clearUndoStack();
    QSignalSpy texts(idea, &IdeaNode::textChanged);

    // The text document already exists, so the new body has to replace its contents as one step. A
    // removal and an insertion recorded apart would leave an empty body after one undo.
    idea->setText(QStringLiteral("<p>new body</p>"));
    QCOMPARE(idea->plainText(), QStringLiteral("new body"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change text"));
    QVERIFY(!texts.isEmpty());

    stack()->undo();
    QCOMPARE(idea->plainText(), QStringLiteral("old"));
    stack()->redo();
    QCOMPARE(idea->plainText(), QStringLiteral("new body"));

    // Giving the idea the text it already returns must push nothing. The count of 1 is the step
    // that was just redone.
    idea->setText(idea->text());
    QCOMPARE(stack()->count(), 1);
}

void tst_IdeaContent::bodyAndEmptinessOfText()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0));
    // Neither the title in the head, nor a paragraph of spaces, nor a paragraph with nothing in it
    // may count as body text.
    idea->setText(QStringLiteral("<html><head><title>t</title></head><p>  </p><p></p></html>"));
    QVERIFY(idea->isTextBodyEmpty(0));
    QVERIFY(!idea->textBodyHtml(0, false).contains(QStringLiteral("<head>")));
    QVERIFY(!idea->textBodyHtml(0, false).contains(QStringLiteral("<html>")));

    IdeaNode *image = m_map->idea(QStringLiteral("image"), Vec2D(200, 0), Kinds::Image);
    // For an image the two methods are not opposites: isTextBodyEmpty() says false although
    // textBodyHtml() gives an empty string. Code that wants the text of an idea of any kind cannot
    // rely on the first alone.
    QVERIFY(!image->isTextBodyEmpty(0));
    QCOMPARE(image->textBodyHtml(0, false), QString());
    image->replaceInTitle(QStringLiteral("image"), QStringLiteral("x"));
    QCOMPARE(image->title(), QStringLiteral("image"));

    idea->setText(QStringLiteral("<p>Dear Ann, hello Ann.</p>"));
    // On a text idea replaceInTitle() changes the body, at both places where the word stands,
    // while the image above keeps its title untouched.
    idea->replaceInTitle(QStringLiteral("Ann"), QStringLiteral("Bo"));
    QCOMPARE(idea->plainText(), QStringLiteral("Dear Bo, hello Bo."));
}

void tst_IdeaContent::emptyUrlAsksForTheEditor()
{
    IdeaNode *link = m_map->idea(QStringLiteral("link"), Vec2D(0, 0), Kinds::Hyperlink);
    QSignalSpy edit(link, &IdeaNode::editActionSignal);
    const QUuid container = QUuid::createUuid();
    link->doAction(0, container);
    // With no address there is nothing to follow, so the action turns into one request for the
    // editor. It has to carry the caller's container unchanged as its third argument, and neither
    // the open question nor a message box may appear.
    QCOMPARE(edit.size(), 1);
    QCOMPARE(edit.first().at(2).toUuid(), container);
    QVERIFY(m_asked.isEmpty());
    QVERIFY(takeMessageBoxTexts().isEmpty());
    QCOMPARE(link->doActionText(), QStringLiteral("&Follow Hyperlink"));
    QCOMPARE(link->editActionText(), QStringLiteral("Edit H&yperlink"));
}

void tst_IdeaContent::actionsAreRelayedThroughTheLayer_data()
{
    QTest::addColumn<int>("kind");
    // askEdit picks the call, editAction() or doAction(), and relayedEdit is the kind of request
    // that has to come out. The two differ only in the last row.
    QTest::addColumn<bool>("askEdit");
    QTest::addColumn<bool>("relayedEdit");
    QTest::newRow("text, action") << int(Kinds::Text) << false << false;
    QTest::newRow("text, edit") << int(Kinds::Text) << true << true;
    QTest::newRow("table, action") << int(Kinds::Table) << false << false;
    // A hyperlink without an address asks for its editor instead of following it.
    QTest::newRow("hyperlink without address, action") << int(Kinds::Hyperlink) << false << true;
}

void tst_IdeaContent::actionsAreRelayedThroughTheLayer()
{
    // A view hears the requests of all its ideas through their layer: each request reaches
    // the layer once, as the one the idea sent itself.
    QFETCH(int, kind);
    QFETCH(bool, askEdit);
    QFETCH(bool, relayedEdit);
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0), kind);
    auto *layer = qobject_cast<Orvan::Document::LayeredNode *>(idea->parentNode());
    QVERIFY(layer);
    QSignalSpy relayed(layer, &Orvan::Document::LayeredNode::ideaActionAsked);
    // Watches the signal this row expects from the idea itself. A request sent as the other kind
    // would leave this spy at 0 and fail the count below.
    QSignalSpy own(idea, relayedEdit ? &IdeaNode::editActionSignal : &IdeaNode::doActionSignal);
    const QUuid container = QUuid::createUuid();
    if (askEdit)
        idea->editAction(0, container);
    else
        idea->doAction(0, container);
    QCOMPARE(own.size(), 1);
    QCOMPARE(relayed.size(), 1);
    // The relayed signal carries the idea's id, the layer, the container and whether an edit is
    // asked for. The id matters because one signal of the layer speaks for all of its ideas.
    QCOMPARE(relayed.first().at(0).toUuid(), idea->id());
    QCOMPARE(relayed.first().at(1).toInt(), 0);
    QCOMPARE(relayed.first().at(2).toUuid(), container);
    QCOMPARE(relayed.first().at(3).toBool(), relayedEdit);
}

void tst_IdeaContent::fileLinksNeedAName()
{
    IdeaNode *link = m_map->idea(QStringLiteral("link"), Vec2D(0, 0), Kinds::Hyperlink);
    link->setURL(QUrl(QStringLiteral("file:")));
    link->followHyperlink(0, QUuid());
    // Taking the texts also closes the box, so the comparison after the second link sees that
    // link's message alone.
    QCOMPARE(takeMessageBoxTexts(), QStringList({QStringLiteral("Filename required.")}));

    // This address does name a file, but one that is not there. The message gives the full path,
    // and the open question must not be reached.
    link->setURL(QUrl::fromLocalFile(QStringLiteral("/no/such/folder/file.txt")));
    link->followHyperlink(0, QUuid());
    QCOMPARE(takeMessageBoxTexts(),
             QStringList({QStringLiteral("Failed to find file /no/such/folder/file.txt")}));
    QVERIFY(m_asked.isEmpty());
}

void tst_IdeaContent::containedFileIsWrittenUnderItsBareName()
{
    IdeaNode *link = m_map->idea(QStringLiteral("link"), Vec2D(0, 0), Kinds::Hyperlink);
    // A path from a document never decides where a file is written.
    link->setURL(QUrl(QStringLiteral("file:///../../tmp/escape/run.sh")));
    // Marks the file as held in the document, with its bytes in the blob. Of the address only the
    // last part, run.sh, may be used when the copy is written.
    link->setFileContained(true);
    link->setFileBlob(QByteArrayLiteral("#!/bin/sh\n"));
    link->followHyperlink(0, QUuid());

    QCOMPARE(m_asked.size(), 1);
    // The question is asked about the written copy, so the recorded URL tells where the file went.
    // Answering no comes after the writing, which is why the file can still be examined.
    const QFileInfo written(m_asked.first().toLocalFile());
    QCOMPARE(written.fileName(), QStringLiteral("run.sh"));
    QVERIFY(written.exists());
    QVERIFY(written.absolutePath().contains(QStringLiteral("thinkweave-")));
    // Masks out the three rights that must be absent and expects none of them left. The owner may
    // not execute the copy, even though it holds a shell script, and other users may neither read
    // nor write it.
    QCOMPARE(written.permissions() & (QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QFile file(written.absoluteFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArrayLiteral("#!/bin/sh\n"));
    QVERIFY(takeMessageBoxTexts().isEmpty());
}

void tst_IdeaContent::hyperlinkBodyEscapesItsTitle()
{
    IdeaNode *link = m_map->idea(QStringLiteral("a<b & c"), Vec2D(0, 0), Kinds::Hyperlink);
    link->setURL(QUrl(QStringLiteral("https://example.org/?a=1&b=2")));
    // The title is escaped as text and the address as an attribute value. Left as it is, the
    // less-than sign in the title would be read as the start of a tag.
    QCOMPARE(link->hyperlinkBodyHtml(0, false),
             QStringLiteral("<p><a href=\"https://example.org/?a=1&amp;b=2\">a&lt;b &amp; c</a></p>"));
    QVERIFY(!link->isHyperlinkBodyEmpty(0));
    const int steps = stack()->count();
    link->setURL(link->url());
    QCOMPARE(stack()->count(), steps);
}

void tst_IdeaContent::relativePathsShortenOnlyUnderTheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    // The slash after the folder goes as well: "/d/rep/sub/x.pdf" without "/d/rep/" is
    // "sub/x.pdf".
    QTest::newRow("inside") << "/d/rep/sub/x.pdf" << "sub/x.pdf";
    // A plain comparison of beginnings would take "/d/rep" off "/d/rep2/x.pdf" and leave
    // "2/x.pdf", which names nothing. The match has to end at a folder boundary.
    QTest::newRow("folder name only begins alike") << "/d/rep2/x.pdf" << "/d/rep2/x.pdf";
    // The folder's text occurs here in the middle of the path, so replacing it wherever it is
    // found would damage the path.
    QTest::newRow("folder text elsewhere") << "/e/d/rep/x.pdf" << "/e/d/rep/x.pdf";
}

void tst_IdeaContent::relativePathsShortenOnlyUnderTheFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    IdeaNode *link = m_map->idea(QStringLiteral("link"), Vec2D(0, 0), Kinds::Hyperlink);
    link->setURL(QUrl::fromLocalFile(path));
    // The folder is given without a closing slash, so makeRelativeTo() has to find the boundary
    // itself.
    link->makeRelativeTo(QStringLiteral("/d/rep"));
    QCOMPARE(link->hyperlinkLocalFile(false), result);
}

void tst_IdeaContent::referenceRecordIsSetFieldByField()
{
    IdeaNode *reference = m_map->idea(QStringLiteral("ref"), Vec2D(0, 0), Kinds::BibRef);
    const int title = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("title"));
    const int year = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("year"));
    const int note = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("note"));
    Bib::BibRefStruct record;
    record.setRefType(Bib::BibUtils::refTypeFromKey(QStringLiteral("book")));
    record.setField(title, QStringLiteral("Maps"), true);
    record.setField(year, QStringLiteral("1999"), true);
    record.setField(note, QStringLiteral("n"), true);
    m_map->doc()->clearUndoStack();

    reference->setBibRef(record);
    // One step for the reference type and one for each of title, year and note make 4. Setting the
    // same record again finds no difference and adds none.
    QCOMPARE(stack()->count(), 4);
    reference->setBibRef(record);
    QCOMPARE(stack()->count(), 4);
    QCOMPARE(reference->refFieldValue(title), QVariant(QStringLiteral("Maps")));

    // Undoing a field's first value leaves the field, holding nothing. The fields are set
    // in the order of their ids, so the last step set the highest.
    const int last = record.fieldIds().last();
    stack()->undo();
    QVERIFY(reference->refFieldValue(last).isNull());
    QVERIFY(reference->refFieldIds().contains(last));
    // The other two fields still hold their values here, yet the body is expected to be empty, so
    // a filled field does not by itself make a body.
    QVERIFY(reference->bibRefBodyHtml(0, false).isEmpty());
    QVERIFY(reference->isBibRefBodyEmpty(0));
}

void tst_IdeaContent::listIdeasFollowTheirParent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("follows");
    QTest::newRow("contents, parent's structure") << int(Kinds::TOC) << 0x200 << true;
    QTest::newRow("contents, parent's titles") << int(Kinds::TOC) << 0x400 << false;
    QTest::newRow("references, parent's titles") << int(Kinds::Bib) << 0x400 << true;
    // The mask 0x600 joins 0x200 and 0x400, the bits of the rows above, to show that a text idea
    // answers to neither.
    QTest::newRow("text") << int(Kinds::Text) << 0x600 << false;
}

void tst_IdeaContent::listIdeasFollowTheirParent()
{
    QFETCH(int, kind);
    QFETCH(int, mask);
    QFETCH(bool, follows);
    IdeaNode *idea = m_map->idea(QStringLiteral("list"), Vec2D(0, 0), kind);
    // contentsChanged is overloaded; qOverload with no types picks the form without arguments.
    QSignalSpy contents(idea, qOverload<>(&IdeaNode::contentsChanged));
    // The parent's signal is sent by hand, with nothing really changed, so the mask alone decides
    // whether the idea reacts.
    emit m_map->docNode()->nodeChanged(mask);
    QCOMPARE(contents.size(), follows ? 1 : 0);
}

TW_TEST_MAIN(tst_IdeaContent)
#include "tst_ideacontent.moc"
