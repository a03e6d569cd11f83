/*
 * Tests the variables a document's root node holds: setting, removing, listing and cloning them,
 * with the signals and undo steps this causes. Each test registers its variable definitions first,
 * then builds a document and empties its undo stack, so step counts start at zero. A name defined
 * as program-wide is refused by the root and lives in AppEnv, but reading it through the root
 * still gives the program's value. Hence the tests ask contains(), and not value(), whether the
 * document itself holds a name.
 */
#include "core/VariableDef.h"
#include "core/VariableDefCatalogue.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/RootNode.h"
#include "framework/app/AppEnv.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::RootNode;
using Orvan::Util::VariableDef;
using Orvan::Util::VariableDefCatalogue;

namespace {
// Names registered once for the whole run: one per scope, and one without a definition.
const char *const DocumentScoped = "tst_root_documentscoped";
const char *const OtherDocumentScoped = "tst_root_anotherdocumentscoped";
const char *const Unbound = "tst_root_unbound";
const char *const ProgramWide = "tst_root_programwide";
// Left out of the registrations in init(), so that looking it up fails.
const char *const Undefined = "tst_root_undefined";
// The group signal must carry this number back.
const int Group = 77;

QString name(const char *text)
{
    return QString::fromLatin1(text);
}
} // namespace

class tst_RootNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentScopedSetAddsWithSignals();
    void programWideNameIsRefused();
    void undefinedNameChangesNothing();
    void undoingFirstSetRemovesTheVariable();
    void undoingLaterSetRestoresTheOldValue();
    void removingAnAbsentNameRecordsNothing();
    void removalUndoesBackToTheValue();
    void namesComeInAscendingOrder();
    void absentNameFallsThroughToTheProgram();
    void cloneKeepsOnlyDocumentVariables();

private:
    // Borrowed from m_doc, so valid only between init() and cleanup().
    RootNode *root() const { return m_doc->rootNode(); }
    int steps() const { return m_doc->undoStack()->count(); }

    // Declared in the order they are built. Members are destroyed in reverse, so the document
    // would go before the services and the sandbox even without cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_RootNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The catalogue goes with the other singletons after each test.
    VariableDefCatalogue::add(VariableDef(DocumentScoped, Group, VariableDef::Int, 1, false, false));
    // The definitions differ only in the name and the fourth argument, which is 1 for both
    // document-scoped names, 0 for Unbound and 2 for ProgramWide, the one the root refuses.
    VariableDefCatalogue::add(VariableDef(OtherDocumentScoped, Group, VariableDef::Int, 1, false, false));
    VariableDefCatalogue::add(VariableDef(Unbound, Group, VariableDef::Int, 0, false, false));
    VariableDefCatalogue::add(VariableDef(ProgramWide, Group, VariableDef::Int, 2, false, false));
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    // Drops whatever building the default structure recorded; steps() would otherwise count it.
    m_doc->clearUndoStack();
}

void tst_RootNode::cleanup()
{
    m_doc.reset();
    // Runs the deletions that deleteLater() has queued now, while the services still stand. Left
    // queued, they could run after the services are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

void tst_RootNode::documentScopedSetAddsWithSignals()
{
    QSignalSpy added(root(), &RootNode::variableAdded);
    // variableChanged has three overloads, so qOverload has to pick each one by its parameters.
    QSignalSpy byName(root(), qOverload<const QString &>(&RootNode::variableChanged));
    QSignalSpy byGroup(root(), qOverload<int>(&RootNode::variableChanged));
    QSignalSpy byBoth(root(), qOverload<int, const QString &>(&RootNode::variableChanged));
    QSignalSpy changed(root(), &RootNode::nodeChanged);

    root()->setVariable(name(DocumentScoped), QStringLiteral("base"), 5);

    QVERIFY(root()->contains(name(DocumentScoped)));
    QCOMPARE(root()->value(name(DocumentScoped)).toInt(), 5);
    QCOMPARE(added.count(), 1);
    QCOMPARE(byName.count(), 1);
    // The signal carries the second argument of setVariable(), here "base", and not the variable's
    // full name. Most other tests pass the same text for both and could not tell them apart.
    QCOMPARE(byName.first().at(0).toString(), QStringLiteral("base"));
    QCOMPARE(byGroup.count(), 1);
    QCOMPARE(byGroup.first().at(0).toInt(), Group);
    QCOMPARE(byBoth.count(), 1);
    // One set may send nodeChanged more than once, so only the last flags are compared. The count
    // is checked first because last() needs a non-empty list.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().at(0).toInt(), 0x5040);
    QCOMPARE(steps(), 1);
}

void tst_RootNode::programWideNameIsRefused()
{
    auto *program = Orvan::OrvanBase::AppEnv::instance();
    program->setVariable(name(ProgramWide), name(ProgramWide), 1);
    // Has to stand before the call that warns. It also works as a check: the test fails if no
    // matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("program-wide variable")));

    root()->setVariable(name(ProgramWide), name(ProgramWide), 99);

    QVERIFY(!root()->contains(name(ProgramWide)));
    // The program's own value must survive too: 1 stays 1 and does not become 99.
    QCOMPARE(program->value(name(ProgramWide)).toInt(), 1);

    // Adding through the other door is refused as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is global")));
    root()->addVariable(name(ProgramWide), name(ProgramWide), 99);
    QVERIFY(!root()->contains(name(ProgramWide)));
}

void tst_RootNode::undefinedNameChangesNothing()
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("failed to find VariableDef for")));
    root()->setVariable(name(Undefined), name(Undefined), 3);
    QVERIFY(!root()->contains(name(Undefined)));
}

void tst_RootNode::undoingFirstSetRemovesTheVariable()
{
    root()->setVariable(name(Unbound), name(Unbound), 7);
    QVERIFY(root()->contains(name(Unbound)));

    m_doc->undoStack()->undo();
    // Undo takes the variable away altogether and does not leave it behind with a default value.
    QVERIFY(!root()->contains(name(Unbound)));

    m_doc->undoStack()->redo();
    QCOMPARE(root()->value(name(Unbound)).toInt(), 7);
}

void tst_RootNode::undoingLaterSetRestoresTheOldValue()
{
    root()->setVariable(name(DocumentScoped), name(DocumentScoped), 1);
    // Two sets of one name stay two steps: undo goes from 2 back to 1, and redo brings 2 again.
    root()->setVariable(name(DocumentScoped), name(DocumentScoped), 2);
    m_doc->undoStack()->undo();
    QCOMPARE(root()->value(name(DocumentScoped)).toInt(), 1);
    m_doc->undoStack()->redo();
    QCOMPARE(root()->value(name(DocumentScoped)).toInt(), 2);
}

void tst_RootNode::removingAnAbsentNameRecordsNothing()
{
    QSignalSpy removed(root(), &RootNode::variableRemoved);
    root()->removeVariable(name(DocumentScoped), name(DocumentScoped));
    // Removing a name the document does not hold leaves no empty step for the user to undo.
    QCOMPARE(steps(), 0);
    QCOMPARE(removed.count(), 0);
    QVERIFY(!root()->contains(name(DocumentScoped)));
}

void tst_RootNode::removalUndoesBackToTheValue()
{
    root()->setVariable(name(DocumentScoped), name(DocumentScoped), 4);
    // Created after the set, so that it hears the removal alone.
    QSignalSpy removed(root(), &RootNode::variableRemoved);
    root()->removeVariable(name(DocumentScoped), name(DocumentScoped));
    QVERIFY(!root()->contains(name(DocumentScoped)));
    QCOMPARE(removed.count(), 1);

    m_doc->undoStack()->undo();
    QCOMPARE(root()->value(name(DocumentScoped)).toInt(), 4);
}

void tst_RootNode::namesComeInAscendingOrder()
{
    // Set in descending order, so a list kept in order of insertion would fail. Sorted, the names
    // end in anotherdocumentscoped, documentscoped and unbound.
    root()->setVariable(name(Unbound), name(Unbound), 1);
    root()->setVariable(name(DocumentScoped), name(DocumentScoped), 1);
    root()->setVariable(name(OtherDocumentScoped), name(OtherDocumentScoped), 1);
    QStringList expected{name(Unbound), name(DocumentScoped), name(OtherDocumentScoped)};
    expected.sort();
    QCOMPARE(root()->variableNames(), expected);
}

void tst_RootNode::absentNameFallsThroughToTheProgram()
{
    auto *program = Orvan::OrvanBase::AppEnv::instance();
    program->setVariable(name(ProgramWide), name(ProgramWide), 42);
    QCOMPARE(root()->value(name(ProgramWide)).toInt(), 42);
    // Reading through a const pointer must fall through to the program in the same way.
    const RootNode *constRoot = root();
    QCOMPARE(constRoot->value(name(ProgramWide)).toInt(), 42);
    // The reads above must not have copied the program's value into the document.
    QVERIFY(!root()->contains(name(ProgramWide)));
}

void tst_RootNode::cloneKeepsOnlyDocumentVariables()
{
    root()->setVariable(name(DocumentScoped), name(DocumentScoped), 1);
    root()->setVariable(name(Unbound), name(Unbound), 2);
    // The caller owns the clone, so the unique_ptr frees it; copiedRoot is the same object seen as
    // a root node.
    std::unique_ptr<Orvan::Document::Node> copy(root()->clone());
    auto *copiedRoot = RootNode::toRootNode(copy.get());
    QVERIFY(copiedRoot);
    // The names are expected in ascending order, as variableNames() gives them, and both the
    // document-scoped and the unbound variable must come along.
    QCOMPARE(copiedRoot->variableNames(),
             QStringList({name(DocumentScoped), name(Unbound)}));
}

TW_TEST_MAIN(tst_RootNode)
#include "tst_rootnode.moc"
