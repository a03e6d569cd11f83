/*
 * Feeds flat lists, as an importer delivers them, into an empty document and checks the map that
 * results: titles, tree links, kinds, values, placement and reported progress. buildFromImport
 * takes records whose levels decide which idea hangs below which, fillDocument takes the same
 * facts as parallel lists, and fillFromBibRefs makes ideas without links. The tests read the
 * result back from the children of the document node, through ideas and byTitle. The last test
 * turns two whole maps into text to compare a build that records undo steps with one that does
 * not. Settings and program services are set up before a document and outlive it.
 */
#include "core/ProgressHandler.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "references/model/BibRefStruct.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::ImportedIdea;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Keeps what an import reports, so tests can see the stages and the steps.
class ImportProgressLog : public Orvan::Util::ProgressHandler
{
public:
    void logAllowCancel(bool) override {}
    // Answers no throughout, so a build given this log runs to its end.
    bool isCancelled() override { return false; }
    void logTotalSteps(int total) override { totalSteps = total; }
    void logProgress(int) override {}
    void logIncProgress() override { ++steps; }
    void logHideProgress() override { hidden = true; }
    void logSetLabelText(const QString &) override {}
    void logStepTitle(const QString &) override {}
    // Both overloads append to the same list, which keeps the stages in the order they were
    // reported.
    void logMessage(int, const QString &text) override { messages.append(text); }
    void logMessage(const QString &text) override { messages.append(text); }
    void logStart() override {}
    void logDone() override {}

    QStringList messages;
    // Starts at -1 so that a total that was not reported differs from a reported total of 0.
    int totalSteps = -1;
    // Counts single increments; absolute values given to logProgress are ignored.
    int steps = 0;
    bool hidden = false;
};

// Without levels each record gets level 1 and so starts a tree of its own. If levels are given
// there must be at least one for each title, since they are read by the same index.
QList<ImportedIdea> importRecords(const QStringList &titles, const QVector<int> &levels = {})
{
    QList<ImportedIdea> records;
    for (int i = 0; i < titles.size(); ++i) {
        ImportedIdea record;
        record.title = titles.at(i);
        record.level = levels.isEmpty() ? 1 : levels.at(i);
        records.append(record);
    }
    return records;
}

// What a built map holds, in child order: each idea with its tree place, place on the map
// and fold, each link with its ends and flags; ids left out, since each build makes its own.
QStringList builtMap(const DocumentObj &document)
{
    QStringList facts;
    for (const auto &child : document.documentNode()->childList()) {
        if (const IdeaNode *idea = IdeaNode::castFromNode(child.data())) {
            // Null for an idea at the top of its tree, which is written as an empty parent title.
            const IdeaNode *up = idea->upIdea(0);
            // Written below in whole units, so tiny floating-point differences between two builds
            // do not count as a different map.
            const Orvan::UIUtil::Vec2D at = idea->position(0);
            // The titles go in first and the later values fill the next free place marks, so
            // titles used here must not contain a percent sign followed by a digit.
            facts.append(QStringLiteral("%1 up=%2 level=%3 priority=%4 central=%5 at=%6,%7 folded=%8 words=%9")
                             .arg(idea->title(), up ? up->title() : QString())
                             .arg(idea->level(0))
                             .arg(idea->priority(0))
                             .arg(idea->isCentral(0))
                             .arg(qRound(at.x))
                             .arg(qRound(at.y))
                             .arg(idea->isCollapsed(0))
                             .arg(idea->subtreeWordCount(0)));
        } else if (const auto *link = Orvan::Document::LinkNode::toLinkNode(child.data())) {
            // Either end may be null, in which case its title is written as empty text.
            const IdeaNode *from = link->fromIdea();
            const IdeaNode *to = link->toIdea();
            facts.append(QStringLiteral("%1 -> %2 reference=%3 shown=%4 folded=%5 style=%6 last=%7")
                             .arg(from ? from->title() : QString(), to ? to->title() : QString())
                             .arg(link->isReference())
                             .arg(link->isVisible(0))
                             .arg(link->isCollapsed(0))
                             .arg(link->lineStyle())
                             .arg(link->isLastDownLink()));
        }
    }
    return facts;
}

} // namespace

// Building a new document from an importer's records.
class tst_DocumentImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelNumbersAreStrippedOnlyInOrder_data();
    void labelNumbersAreStrippedOnlyInOrder();
    void titlesAreTakenAsText();
    void levelsBuildTrees();
    void firstRecordIsCentralWhateverItsLevel();
    void separateTreesStandInRowsApart();
    void importGoesBesideIdeasAlreadyThere();
    void treesAreArrangedApart();
    void recordsMakeTheirKindsWithTheirValues();
    void importedPictureBecomesTheShape();
    void referenceListsStartFolded();
    void stagesAreReportedAndTheDocumentEndsLive();
    void listsFillTheDocument();
    void inconsistentListsLeaveTheDocumentUntouched();
    void referencesBecomeLooseIdeas();
    void buildWithoutStepsEqualsTheRecordedBuild_data();
    void buildWithoutStepsEqualsTheRecordedBuild();

private:
    QVector<IdeaNode *> ideas() const;
    IdeaNode *byTitle(const QString &title) const;

    // Members are destroyed in reverse order of declaration, so the document goes before the
    // services and the sandbox even without cleanup.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_DocumentImport::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // No default structure is made here; the build under test has to create what it needs.
    m_doc = std::make_unique<DocumentObj>(nullptr);
}

void tst_DocumentImport::cleanup()
{
    // The document goes first and its pending deletions run next, while the services are still
    // there for destructors that may use them.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Gathers the ideas in child order and passes over links, for which the cast gives null. A
// document that has no document node yet gives an empty list, so a failed first build can be
// checked too.
QVector<IdeaNode *> tst_DocumentImport::ideas() const
{
    QVector<IdeaNode *> result;
    if (!m_doc->documentNode())
        return result;
    for (const auto &child : m_doc->documentNode()->childList()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
            result.append(idea);
    }
    return result;
}

// Returns the first idea with exactly this title, or null. Tests that look ideas up this way need
// distinct titles, and the title after import, with trimming and label stripping done.
IdeaNode *tst_DocumentImport::byTitle(const QString &title) const
{
    for (IdeaNode *idea : ideas()) {
        if (idea->title() == title)
            return idea;
    }
    return nullptr;
}

void tst_DocumentImport::labelNumbersAreStrippedOnlyInOrder_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers in order")
        << QStringList{"1. Intro", "2. Body", "3. End"} << QStringList{"Intro", "Body", "End"};
    // It is all or nothing: one unnumbered title after the numbered ones means the numbers stay on
    // every title.
    QTest::newRow("a trailing title without number keeps them")
        << QStringList{"1. Intro", "2. Body", "3. End", "Notes"}
        << QStringList{"1. Intro", "2. Body", "3. End", "Notes"};
    // An unnumbered title in front does no harm; the labels that follow are in order and come off.
    QTest::newRow("unnumbered first, then letters")
        << QStringList{"Preface", "a) x", "b) y"} << QStringList{"Preface", "x", "y"};
    // As text, 10 sorts before 9 because its first character is smaller, so the labels count as
    // out of order and both titles stay whole.
    QTest::newRow("ten after nine is out of string order")
        << QStringList{"9. y", "10. x"} << QStringList{"9. y", "10. x"};
    // The outer spaces and the labels go, while the tags remain as plain characters of the title.
    QTest::newRow("dashes, trimmed, markup kept")
        << QStringList{"  1- <b>one</b> ", "2- two"} << QStringList{"<b>one</b>", "two"};
    // The shared first word could pass for a label, but no dot, bracket or dash follows it.
    QTest::newRow("a word without end mark is no label")
        << QStringList{"Chapter one", "Chapter two"} << QStringList{"Chapter one", "Chapter two"};
}

void tst_DocumentImport::labelNumbersAreStrippedOnlyInOrder()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, expected);
    // With no levels given each title becomes its own tree, so the ideas can be compared with the
    // expected list one by one.
    QVERIFY(m_doc->buildFromImport(0, importRecords(titles), 0, nullptr));
    QStringList got;
    for (IdeaNode *idea : ideas())
        got.append(idea->title());
    QCOMPARE(got, expected);
}

void tst_DocumentImport::titlesAreTakenAsText()
{
    // Importers hand over the text a title shows; nothing in it is markup.
    QVERIFY(m_doc->buildFromImport(
        0, importRecords({"<b>x</b>", " a & b ", "&amp;", "<", "x &lt y", "\r"}, {1, 2, 2, 2, 2, 2}), 0, nullptr));
    QStringList got;
    for (IdeaNode *idea : ideas())
        got.append(idea->title());
    // Outer spaces are trimmed, inner ones stay, and entities are not decoded: the five characters
    // of &amp; remain five. A lone carriage return leaves an empty title, but the idea is still
    // made.
    QCOMPARE(got, (QStringList{"<b>x</b>", "a & b", "&amp;", "<", "x &lt y", ""}));
}

void tst_DocumentImport::levelsBuildTrees()
{
    // Traced through the levels: b (2) goes below a (1), c (3) below b, d (2) back below a, e (1)
    // opens a second tree, and f (3) skips a level after e.
    QVERIFY(m_doc->buildFromImport(0, importRecords({"a", "b", "c", "d", "e", "f"}, {1, 2, 3, 2, 1, 3}),
                                   0, nullptr));
    IdeaNode *a = byTitle("a");
    IdeaNode *b = byTitle("b");
    IdeaNode *c = byTitle("c");
    IdeaNode *d = byTitle("d");
    IdeaNode *e = byTitle("e");
    IdeaNode *f = byTitle("f");
    QVERIFY(a && b && c && d && e && f);
    QVERIFY(a->isCentral(0));
    QVERIFY(e->isCentral(0));
    QCOMPARE(IdeaNode::centralIdeaCount(0, m_doc->documentNode()), 2);
    QCOMPARE(b->upIdea(0), a);
    QCOMPARE(c->upIdea(0), b);
    QCOMPARE(d->upIdea(0), a);
    // A level deeper than the next one still hangs directly below the top.
    QCOMPARE(f->upIdea(0), e);
    // Levels count from 1 at the central idea, so a is 1, b is 2 and c is 3.
    QCOMPARE(c->level(0), 3);
    // With false the result starts with the idea itself and goes down depth first; e and f belong
    // to the other tree.
    QCOMPARE(a->subtreeIdeas(0, false), (QList<IdeaNode *>{a, b, c, d}));
}

void tst_DocumentImport::firstRecordIsCentralWhateverItsLevel()
{
    // No record of level 1 or 2 comes before the first one, so level 3 has nothing to hang from.
    // It becomes the top at level 1, and the record of level 4 goes directly below it.
    QVERIFY(m_doc->buildFromImport(0, importRecords({"deep", "next"}, {3, 4}), 0, nullptr));
    IdeaNode *deep = byTitle("deep");
    QVERIFY(deep->isCentral(0));
    QCOMPARE(deep->level(0), 1);
    QCOMPARE(byTitle("next")->upIdea(0), deep);
}

void tst_DocumentImport::separateTreesStandInRowsApart()
{
    // Sixteen one-idea trees, some titles far wider than the ideas a short title makes.
    QStringList titles;
    // Numbers 3, 6, 9, 12 and 15 get the long title, so wide and narrow ideas are mixed within the
    // rows.
    for (int i = 1; i <= 16; ++i)
        titles.append(i % 3 ? QString::number(i)
                            : QStringLiteral("A title long enough to make a wide idea, number %1").arg(i));
    QVERIFY(m_doc->buildFromImport(0, importRecords(titles), 0, nullptr));
    const QVector<IdeaNode *> all = ideas();
    QCOMPARE(all.size(), 16);
    // Read after the build, because resizing the canvas is one of its later stages.
    const QRectF canvas = m_doc->canvasNode()->rect(0);
    for (int i = 0; i < all.size(); ++i) {
        QVERIFY(canvas.contains(all.at(i)->rect(0)));
        for (int j = i + 1; j < all.size(); ++j)
            QVERIFY2(!all.at(i)->rect(0).intersects(all.at(j)->rect(0)),
                     qPrintable(all.at(i)->title() + " on " + all.at(j)->title()));
        // In the file's order: each right of the one before, or on a row below it.
        if (i > 0) {
            const QRectF before = all.at(i - 1)->rect(0);
            const QRectF here = all.at(i)->rect(0);
            QVERIFY(here.left() > before.right() || here.top() > before.bottom());
        }
    }
    // Rows, not one long line.
    QVERIFY(all.last()->rect(0).top() > all.first()->rect(0).bottom());
}

void tst_DocumentImport::importGoesBesideIdeasAlreadyThere()
{
    // Three imports go into the same document one after the other, and each has to find room
    // beside what is already there. The long title makes the first idea wide, so a fixed small
    // offset would not be enough.
    QVERIFY(m_doc->buildFromImport(0, importRecords({"Existing plan with a long title"}), 0, nullptr));
    IdeaNode *existing = byTitle("Existing plan with a long title");
    QVERIFY(existing);
    QVERIFY(m_doc->buildFromImport(0, importRecords({"Imported", "Child"}, {1, 2}), 0, nullptr));
    // Empty references are sufficient here, since just the places of their ideas matter.
    const QList<Orvan::BibRefLib::BibRefStruct> references{{}, {}, {}};
    QVERIFY(m_doc->fillFromBibRefs(0, references, nullptr));
    const QVector<IdeaNode *> all = ideas();
    // One existing idea, two imported ones and three references.
    QCOMPARE(all.size(), 6);
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j)
            QVERIFY2(!all.at(i)->rect(0).intersects(all.at(j)->rect(0)),
                     qPrintable(all.at(i)->title() + " on " + all.at(j)->title()));
    }
}

// An imported outline is a map a person can read: each tree is arranged around its central
// idea (the grid places the ideas start on leave them touching in a row, hiding the links).
void tst_DocumentImport::treesAreArrangedApart()
{
    QVERIFY(m_doc->buildFromImport(0, importRecords({"Plan", "Goals", "Budget", "People", "Dates", "Money in",
                                                     "Money out"},
                                                    {1, 2, 2, 2, 2, 3, 3}),
                                   0, nullptr));
    IdeaNode *plan = byTitle("Plan");
    QVERIFY(plan);
    // With true the result is the direct children without the idea itself: Goals, Budget, People
    // and Dates. The two money ideas are level 3 and hang below Dates, the last record of level 2
    // before them.
    QList<IdeaNode *> near = plan->subtreeIdeas(0, true);
    QCOMPARE(near.size(), 4);
    // The central idea joins the list so that the pairs below also compare it with its children.
    near.prepend(plan);
    for (int i = 0; i < near.size(); ++i) {
        for (int j = i + 1; j < near.size(); ++j)
            QVERIFY2(!near.at(i)->rect(0).intersects(near.at(j)->rect(0)),
                     qPrintable(near.at(i)->title() + " on " + near.at(j)->title()));
    }
    // The grandchildren are compared with their own parent, where an overlap would hide the link
    // between them.
    for (const QString &title : {QStringLiteral("Money in"), QStringLiteral("Money out")})
        QVERIFY(!byTitle(title)->rect(0).intersects(byTitle(QStringLiteral("Dates"))->rect(0)));
}

void tst_DocumentImport::recordsMakeTheirKindsWithTheirValues()
{
    QList<ImportedIdea> records;
    // Type codes an importer may give, with the kind of idea each must become. Three different
    // codes end up as Text: 0x1309, 0x10309 and 0x2309.
    const QVector<QPair<int, int>> kinds{{0x1309, Kinds::Text},      {0xb09, Kinds::Hyperlink},
                                        {0x4309, Kinds::Bib},        {0x8309, Kinds::BibRef},
                                        {0x40309, Kinds::Image},     {0x10309, Kinds::Text},
                                        {0x2309, Kinds::Text}};
    for (const auto &kind : kinds) {
        ImportedIdea record;
        // The code in hexadecimal serves as title, 1309 for 0x1309, so that byTitle can find the
        // idea made from each record.
        record.title = QString::number(kind.first, 16);
        record.typeCode = kind.first;
        records.append(record);
    }
    // These references are taken after the last append, because a list that grows may move its
    // records and leave them dangling.
    ImportedIdea &link = records[1];
    link.url = QUrl("https://example.org/");
    link.fileData = "bytes";
    ImportedIdea &text = records[0];
    text.text = "<p>body</p>";
    text.tip = "tip";
    text.fillColor = QColor(Qt::yellow);
    text.textColor = QColor(Qt::blue);
    text.dateAdded = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    // A record may bring its own id, and the idea must take it over instead of a new one.
    const QUuid wanted = QUuid::createUuid();
    text.id = wanted;

    QVERIFY(m_doc->buildFromImport(0, records, 0, nullptr));
    for (const auto &kind : kinds) {
        IdeaNode *idea = byTitle(QString::number(kind.first, 16));
        QVERIFY(idea);
        QCOMPARE(idea->ideaType(), kind.second);
    }
    IdeaNode *first = byTitle("1309");
    QCOMPARE(first->id(), wanted);
    QVERIFY(first->text().contains("body"));
    QCOMPARE(first->tip(), QString("tip"));
    QCOMPARE(first->fillColor(), QColor(Qt::yellow));
    QCOMPARE(first->textColor(), QColor(Qt::blue));
    QCOMPARE(first->dateAdded(), text.dateAdded);
    IdeaNode *hyperlink = byTitle("b09");
    QCOMPARE(hyperlink->url(), QUrl("https://example.org/"));
    // The record brought file data along with its address, so the idea counts as containing the
    // file.
    QVERIFY(hyperlink->fileContained());
    // Central ideas are never folded; a record's fold shows on an idea below one.
    QList<ImportedIdea> folded = importRecords({"top", "folded"}, {1, 2});
    folded[1].collapsed = true;
    m_doc = std::make_unique<DocumentObj>(nullptr);
    QVERIFY(m_doc->buildFromImport(0, folded, 0, nullptr));
    QVERIFY(byTitle("folded")->isCollapsed(0));
    QCOMPARE(hyperlink->fileBlob(), QByteArray("bytes"));
}

void tst_DocumentImport::importedPictureBecomesTheShape()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QVector<QUuid> ids{QUuid::createUuid(), QUuid::createUuid()};
    // The lists run parallel to the ids, with one entry for each idea. Those passed as plain {},
    // such as the fonts and colours, are left out, and the build must still succeed.
    QVERIFY(m_doc->fillDocument(0, ids, {"pictured", "image"}, {}, {}, {1, 2}, {"", ""},
                                {0x1309, 0x40309}, {"", ""}, {picture, picture},
                                {{}, {}}, {QUrl(), QUrl()}, {"", ""}, {}, {}, {}, 0, nullptr));
    IdeaNode *text = byTitle("pictured");
    // An idea built with a picture has its title at location 1; listsFillTheDocument expects 0 for
    // one without.
    QCOMPARE(text->titleLocation(), 1);
    QVERIFY(dynamic_cast<Orvan::ShapeLib::ShapeImage *>(text->shape()));
    IdeaNode *image = byTitle("image");
    QCOMPARE(image->ideaType(), int(Kinds::Image));
    QCOMPARE(image->image().size(), picture.size());
    // An image idea keeps the picture as its own image, so its shape is the dummy, where the text
    // idea above carries the picture in the shape itself.
    QVERIFY(dynamic_cast<Orvan::ShapeLib::ShapeImageDummy *>(image->shape()));
}

void tst_DocumentImport::referenceListsStartFolded()
{
    QList<ImportedIdea> records = importRecords({"refs", "one", "two"}, {1, 2, 2});
    // This code makes a Bib idea, as recordsMakeTheirKindsWithTheirValues shows, and that kind is
    // what folds the ideas below it.
    records[0].typeCode = 0x4309;
    QVERIFY(m_doc->buildFromImport(0, records, 0, nullptr));
    QVERIFY(!byTitle("refs")->isCollapsed(0));
    // Neither record asks for a fold; the children get it because they hang below a reference
    // list. The list itself is central and stays open.
    QVERIFY(byTitle("one")->isCollapsed(0));
    QVERIFY(byTitle("two")->isCollapsed(0));
}

void tst_DocumentImport::stagesAreReportedAndTheDocumentEndsLive()
{
    ImportProgressLog log;
    QVERIFY(m_doc->buildFromImport(0, importRecords({"a", "b"}, {1, 2}), 0, &log));
    // The exact texts and their order are compared, so a stage that is added, renamed or moved has
    // to be changed here as well.
    QCOMPARE(log.messages,
             (QStringList{"Initialising document...", "Creating ideas...", "Creating links...",
                          "Adjusting ideas...", "Autoarranging...", "Resizing canvas...",
                          "Activating document..."}));
    // Going live is the last stage, so after a successful build no idea and no canvas may be left
    // out of it.
    for (IdeaNode *idea : ideas())
        QVERIFY(idea->isLive());
    QVERIFY(m_doc->canvasNode()->isLive());
}

void tst_DocumentImport::listsFillTheDocument()
{
    const QVector<QUuid> ids{QUuid::createUuid(), QUuid::createUuid()};
    QFont font("Serif", 17);
    const QDateTime visited(QDate(2021, 5, 6), QTime(7, 8, 9));
    // The two entries differ in title, colour, level, text and tip, so a value taken from the
    // wrong index would show on the child.
    QVERIFY(m_doc->fillDocument(0, ids, {"top", "child"}, {font, font},
                                {QColor(Qt::green), QColor(Qt::cyan)}, {1, 2}, {"", "text"},
                                {0x1309, 0x1309}, {"", "hint"}, {QImage(), QImage()}, {{}, {}},
                                {QUrl(), QUrl()}, {"", ""}, {}, {}, {visited, visited}, 0,
                                nullptr));
    IdeaNode *child = byTitle("child");
    QCOMPARE(child->id(), ids.at(1));
    QCOMPARE(child->upIdea(0), byTitle("top"));
    QCOMPARE(child->fillColor(), QColor(Qt::cyan));
    QCOMPARE(child->font().pointSize(), 17);
    QCOMPARE(child->tip(), QString("hint"));
    QCOMPARE(child->dateVisited(), visited);
    // No picture was given, so the title keeps location 0.
    QCOMPARE(child->titleLocation(), 0);
}

void tst_DocumentImport::inconsistentListsLeaveTheDocumentUntouched()
{
    const QVector<QUuid> ids{QUuid::createUuid(), QUuid::createUuid()};
    // Has to be announced before the call. Qt also fails the test if the expected warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "Failed to fill document, something wrong with the structure.");
    // Two ids but a single level: the lists do not match, so the call returns false before it adds
    // an idea.
    QVERIFY(!m_doc->fillDocument(0, ids, {"a", "b"}, {}, {}, {1}, {"", ""}, {0x1309, 0x1309},
                                 {"", ""}, {QImage(), QImage()}, {{}, {}}, {QUrl(), QUrl()},
                                 {"", ""}, {}, {}, {}, 0, nullptr));
    QVERIFY(ideas().isEmpty());
}

void tst_DocumentImport::referencesBecomeLooseIdeas()
{
    QList<Orvan::BibRefLib::BibRefStruct> references;
    for (int i = 0; i < 3; ++i)
        references.append(Orvan::BibRefLib::BibRefStruct());
    ImportProgressLog log;
    QVERIFY(m_doc->fillFromBibRefs(0, references, &log));
    // One step is announced for each reference, and just as many are counted while they are made.
    QCOMPARE(log.totalSteps, 3);
    QCOMPARE(log.steps, 3);
    QVERIFY(log.hidden);
    const QVector<IdeaNode *> all = ideas();
    QCOMPARE(all.size(), 3);
    // The ideas fall on the canvas; a canvas without a size yet would give a square that grows
    // with their number.
    const double side = std::sqrt(3.0) * 100 + 100;
    // Fallback for a canvas without a size: for three references the side is about 273, from 1.732
    // * 100 + 100.
    QRectF area(0, 0, side, side);
    if (m_doc->canvasNode() && !m_doc->canvasNode()->rect(0).isEmpty())
        area = m_doc->canvasNode()->rect(0);
    for (IdeaNode *idea : all) {
        QCOMPARE(idea->ideaType(), int(Kinds::BibRef));
        // No link leads up from a reference, so each stands as a tree of its own.
        QVERIFY(!idea->upLink(0));
        QVERIFY(area.contains(idea->position(0).x, idea->position(0).y));
        QVERIFY(idea->isLive());
    }
}

// A new document that records nothing is linked without the checks of a link drawn by hand;
// the map it gives is the one the recorded build gives, link for link, in the layouts the
// importers build.
void tst_DocumentImport::buildWithoutStepsEqualsTheRecordedBuild_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QVector<int>>("levels");
    // An empty list leaves the records unfolded; otherwise it holds one flag for each title.
    QTest::addColumn<QVector<bool>>("folded");

    QStringList wide{QStringLiteral("root")};
    QVector<int> wideLevels{1};
    // Forty children, with a grandchild after the 7th, 14th, 21st, 28th and 35th, give 46 records
    // with the root.
    for (int i = 1; i <= 40; ++i) {
        wide.append(QStringLiteral("child %1 of the root").arg(i));
        wideLevels.append(2);
        if (i % 7 == 0) {
            wide.append(QStringLiteral("grandchild below %1").arg(i));
            wideLevels.append(3);
        }
    }
    const QStringList titles{"plan", "budget", "costs", "income", "people", "hiring", "second tree", "its child"};
    // Costs and income go below budget, hiring below people. The last record jumps from level 1 to
    // 4 and so hangs directly below the second tree.
    const QVector<int> levels{1, 2, 3, 3, 2, 3, 1, 4};
    QTest::newRow("star, two trees and a jump") << 0 << titles << levels << QVector<bool>();
    QTest::newRow("star, a wide tree") << 0 << wide << wideLevels << QVector<bool>();
    // The same records under another layout value, so positions and link shapes are compared for
    // more than the star.
    QTest::newRow("sideways") << 8 << titles << levels << QVector<bool>();
    // Folds budget, which has two children, so the state of the hidden part is compared as well.
    QTest::newRow("folded branch") << 0 << titles << levels
                                   << QVector<bool>{false, true, false, false, false, false, false, false};
}

void tst_DocumentImport::buildWithoutStepsEqualsTheRecordedBuild()
{
    QFETCH(int, layout);
    QFETCH(QStringList, titles);
    QFETCH(QVector<int>, levels);
    QFETCH(QVector<bool>, folded);
    QList<ImportedIdea> records = importRecords(titles, levels);
    for (int i = 0; i < folded.size(); ++i)
        records[i].collapsed = folded.at(i);

    // Both documents are locals, so they are gone before cleanup takes the services away.
    DocumentObj recorded(nullptr);
    recorded.createUndoStack();
    // An idle stack is one that records. If it were busy here, both builds would run unrecorded
    // and the comparison would show nothing.
    QVERIFY(recorded.undoStack()->isIdle());
    QVERIFY(recorded.buildFromImport(0, records, layout, nullptr));

    DocumentObj unrecorded(nullptr);
    unrecorded.createUndoStack();
    {
        // Keeps the stack busy for the length of this block, which makes the build go without undo
        // steps. The block ends before canUndo is asked, so the answer comes from a stack that is
        // idle again.
        const Orvan::OrvanUtil::OperationStack::BusyGuard notRecording(unrecorded.undoStack());
        QVERIFY(unrecorded.buildFromImport(0, records, layout, nullptr));
    }
    QVERIFY(!unrecorded.undoStack()->canUndo());
    const QStringList expected = builtMap(recorded);
    // There is one fact for each idea, so more facts than titles means that links were compared
    // too.
    QVERIFY(expected.size() > titles.size());
    QCOMPARE(builtMap(unrecorded), expected);
}

TW_TEST_MAIN(tst_DocumentImport)
#include "tst_documentimport.moc"
