/*
 * Builds sets of settings pages from fake factories and checks how the pages are ordered, shown,
 * applied and closed, and when the general options page asks for a password. A fake factory
 * registers itself by being constructed, and the pages it makes write their calls into one string
 * list shared by the test, so the order of calls can be compared as text. Containers are counted
 * in a similar way, through a pointer into the test object. A test adds its factories first and
 * builds the set afterwards; cleanup() then unregisters them, so the next test starts with empty
 * lists.
 */
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "framework/app/AppEnv.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/SettingsContainer.h"
#include "framework/pages/OptionsPageLock.h"
#include "framework/pages/SettingsPageSet.h"
#include "framework/pages/SettingsSubDialog.h"
#include "framework/pages/SettingsSubDialogFactory.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <vector>

using Orvan::OrvanUtil::OptionsPageLock;
using Orvan::OrvanUtil::SettingsPageSet;
using Orvan::OrvanUtil::SettingsSubDialog;
using Orvan::OrvanUtil::SettingsSubDialogFactory;
using Orvan::UIUtil::SettingsContainer;

namespace {

// Counts the containers that are still alive.
class PagesTestContainer : public SettingsContainer
{
public:
    // The counter belongs to the caller and must outlive the container, because the destructor
    // writes to it too.
    PagesTestContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table, int *alive)
        : SettingsContainer(store, table)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    ~PagesTestContainer() override { --*m_alive; }

private:
    int *m_alive;
};

// Notes every call the set makes, as "title:call".
class PagesTestPage : public QWidget, public SettingsSubDialog
{
public:
    // Loads at once, so a page that has just been made has already logged one "load". Tests that
    // look at later calls clear the log after building the set. The virtual calls in here reach
    // this class's own versions, as the language has it for constructors.
    PagesTestPage(const QString &name, SettingsContainer *container, QObject *document, QWidget *parent,
                  QStringList *log)
        : QWidget(parent)
        , SettingsSubDialog(document)
        , m_name(name)
        , m_log(log)
    {
        setSettingsContainer(container);
        load();
    }

    SettingsContainer *container = nullptr;
    // Copied from the factory when the page is made; a test may still change the switches on the
    // page itself later.
    bool allowShow = true;
    bool closeDownOnApply = false;
    // Bits that an import mask is matched against: the mask 16 | 256 picks a page with 16 but not
    // one with 1.
    int flags = 0;

    void setSettingsContainer(SettingsContainer *c) override { container = c; }
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *) override { note("import"); }
    void load() override { note("load"); }
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *) override { note("export"); }
    void apply() override
    {
        note("apply");
        // Set on each apply, to false as well as true, so that an earlier true does not stick.
        setRequiresCloseDown(closeDownOnApply);
    }
    void restoreDefaults() override {}
    // The page is its own widget, so its parent widget is the one given to the constructor.
    QWidget *widget() override { return this; }
    QString helpPage() override { return m_name + QStringLiteral(".html"); }
    int settingsFlags() override { return flags; }
    bool canShow() override
    {
        // Noted before the answer, so a refusal leaves an entry in the log too.
        note("canShow");
        return allowShow;
    }
    void activated() override { note("activated"); }

private:
    void note(const char *call) { *m_log << m_name + QLatin1Char(':') + QLatin1String(call); }

    QString m_name;
    // Not owned. Pages of one test share the list, which puts their calls into a single sequence.
    QStringList *m_log;
};

// Constructing a factory puts it on the base class's list and destroying it takes it off again;
// the tests make no other call for that. A page copies the switches when it is made, so set them
// before building the SettingsPageSet.
class PagesTestFactory : public SettingsSubDialogFactory
{
public:
    PagesTestFactory(const QString &name, int number, bool optionsPage, QStringList *log, int *aliveContainers)
        : m_name(name)
        , m_number(number)
        , m_optionsPage(optionsPage)
        , m_log(log)
        , m_aliveContainers(aliveContainers)
    {
    }

    bool enabled = true;
    int flags = 0;
    bool pagesRefuse = false;
    bool closeDownOnApply = false;
    int closedCount = 0;
    // Turns null when the page is deleted, so a copy of it tells whether the page went with its
    // set.
    QPointer<PagesTestPage> lastPage;
    QObject *lastDocument = nullptr;

    QString title() override { return m_name; }
    QPixmap icon() override { return QPixmap(); }
    bool isEnabled() override { return enabled; }
    // The switches are copied after the constructor has already loaded the page, so they have no
    // effect on that first load. With a null parent no widget owns the page, and the receiver has
    // to free it.
    SettingsSubDialog *createPage(SettingsContainer *container, QObject *document, QWidget *parent) override
    {
        lastDocument = document;
        auto *page = new PagesTestPage(m_name, container, document, parent, m_log);
        page->allowShow = !pagesRefuse;
        page->closeDownOnApply = closeDownOnApply;
        page->flags = flags;
        lastPage = page;
        return page;
    }
    SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                               Orvan::UIUtil::VariableTable *table) override
    {
        // Document pages work without a container, so null is a normal answer here and not an
        // error.
        return m_optionsPage ? new PagesTestContainer(store, table, m_aliveContainers) : nullptr;
    }
    void dialogClosed() override { ++closedCount; }
    int pageNumber() override { return m_number; }
    bool isOptionsPage() override { return m_optionsPage; }

private:
    QString m_name;
    int m_number;
    bool m_optionsPage;
    QStringList *m_log;
    int *m_aliveContainers;
};

// Keeps the order of the list, so comparing the titles checks the order as well as the members.
QStringList pagesTestTitles(const QVector<SettingsSubDialogFactory *> &factories)
{
    QStringList titles;
    for (SettingsSubDialogFactory *factory : factories)
        titles << factory->title();
    return titles;
}

// Walks the indexes 0 to count() - 1, the same ones that page() and container() take.
QStringList pagesTestTitles(const SettingsPageSet &set)
{
    QStringList titles;
    for (int i = 0; i < set.count(); ++i)
        titles << set.factory(i)->title();
    return titles;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls cleanup() after each
// test function or data row, so the members below have to be back in their starting state by then.
class tst_SettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void destroyedFactoryFreesItsSlot();
    void factoriesOfOneKind();
    void orderByPageNumber_data();
    void orderByPageNumber();
    void setMakesPagesOfEnabledFactories();
    void startPage_data();
    void startPage();
    void refusedPageKeepsTheCurrentOne();
    void applyImportExportAndClose();
    void generalPagePassword_data();
    void generalPagePassword();

private:
    PagesTestFactory *addFactory(const QString &name, int number, bool optionsPage = true);

    TestSupport::SettingsSandbox m_sandbox;
    // Owns the registered factories. Each one has its own allocation, so the raw pointers from
    // addFactory() stay valid while the vector grows.
    std::vector<std::unique_ptr<PagesTestFactory>> m_factories;
    QStringList m_log;
    int m_aliveContainers = 0;
};

void tst_SettingsPages::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without a usable
    // sandbox.
    QVERIFY(m_sandbox.isValid());
}

void tst_SettingsPages::cleanup()
{
    m_factories.clear();
    m_log.clear();
    TestSupport::SingletonTeardown::destroyAll();
    // No factory of either kind may outlive its test; it would turn up in the sets of the next
    // one.
    QCOMPARE(SettingsSubDialogFactory::factories(true).size(), 0);
    QCOMPARE(SettingsSubDialogFactory::factories(false).size(), 0);
}

// The order of the calls is the order of registration. The result stays owned by m_factories and
// is valid until that is cleared.
PagesTestFactory *tst_SettingsPages::addFactory(const QString &name, int number, bool optionsPage)
{
    m_factories.push_back(std::make_unique<PagesTestFactory>(name, number, optionsPage, &m_log, &m_aliveContainers));
    return m_factories.back().get();
}

void tst_SettingsPages::destroyedFactoryFreesItsSlot()
{
    // Held outside m_factories so that it can be destroyed alone while "second" stays registered.
    auto first = std::make_unique<PagesTestFactory>(QStringLiteral("first"), 1, true, &m_log, &m_aliveContainers);
    addFactory(QStringLiteral("second"), 2);
    first.reset();
    QCOMPARE(pagesTestTitles(SettingsSubDialogFactory::factories(true)), QStringList{QStringLiteral("second")});

    // The new factory takes the freed first slot instead of growing the list.
    addFactory(QStringLiteral("third"), 3);
    QCOMPARE(pagesTestTitles(SettingsSubDialogFactory::factories(true)),
             (QStringList{QStringLiteral("third"), QStringLiteral("second")}));
}

void tst_SettingsPages::factoriesOfOneKind()
{
    // The kinds alternate and the page numbers are out of order. Options A with number 5 still
    // comes before options B with 0, so factories() filters by kind but does not sort.
    addFactory(QStringLiteral("options A"), 5, true);
    addFactory(QStringLiteral("document A"), 1, false);
    addFactory(QStringLiteral("options B"), 0, true);
    addFactory(QStringLiteral("document B"), 3, false);

    QCOMPARE(pagesTestTitles(SettingsSubDialogFactory::factories(true)),
             (QStringList{QStringLiteral("options A"), QStringLiteral("options B")}));
    QCOMPARE(pagesTestTitles(SettingsSubDialogFactory::factories(false)),
             (QStringList{QStringLiteral("document A"), QStringLiteral("document B")}));
}

void tst_SettingsPages::orderByPageNumber_data()
{
    QTest::addColumn<QList<int>>("registered");
    QTest::addColumn<QList<int>>("ordered");

    QTest::newRow("9 and 2") << QList<int>{9, 2} << QList<int>{2, 9};
    QTest::newRow("already in order") << QList<int>{0, 2, 9, 10} << QList<int>{0, 2, 9, 10};
    // One- and two-digit numbers together: sorting them as text would put 13 before 2 and fail.
    QTest::newRow("mixed") << QList<int>{20, 0, 13, 9, 2, 18} << QList<int>{0, 2, 9, 13, 18, 20};
}

void tst_SettingsPages::orderByPageNumber()
{
    QFETCH(QList<int>, registered);
    QFETCH(QList<int>, ordered);
    for (int number : qAsConst(registered))
        addFactory(QString::number(number), number);

    QList<int> numbers;
    const QVector<SettingsSubDialogFactory *> factories = SettingsPageSet::orderedFactories(true);
    for (SettingsSubDialogFactory *factory : factories)
        numbers << factory->pageNumber();
    QCOMPARE(numbers, ordered);

    // The set has to start with the same factory as the sorted list. In the mixed row that is
    // number 0, although 20 was registered first.
    SettingsPageSet set(true, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(set.factory(0)->pageNumber(), ordered.first());
}

void tst_SettingsPages::setMakesPagesOfEnabledFactories()
{
    // Of these four the set keeps "two" and "nine": "off" is disabled and "document" is of the
    // other kind.
    addFactory(QStringLiteral("nine"), 9);
    addFactory(QStringLiteral("off"), 1)->enabled = false;
    addFactory(QStringLiteral("two"), 2);
    addFactory(QStringLiteral("document"), 4, false);
    QObject document;
    // Declared outside the block so that it outlives the set and can show whether the page was
    // deleted.
    QPointer<PagesTestPage> nine;
    {
        SettingsPageSet set(true, nullptr, nullptr, &document, nullptr);
        QCOMPARE(pagesTestTitles(set), (QStringList{QStringLiteral("two"), QStringLiteral("nine")}));
        // Each page got the container made for it and loaded itself; no page, no container
        // for the disabled factory.
        QCOMPARE(m_aliveContainers, 2);
        for (int i = 0; i < set.count(); ++i) {
            QVERIFY(set.container(i));
            // The factories here make PagesTestPage objects, so the downcast is valid.
            // SettingsSubDialog is the second base, and static_cast adjusts the pointer for that.
            QCOMPARE(static_cast<PagesTestPage *>(set.page(i))->container, set.container(i));
        }
        // Pages are made in sorted order, so "two" loads before "nine".
        QCOMPARE(m_log, (QStringList{QStringLiteral("two:load"), QStringLiteral("nine:load")}));
        // Building a set shows no page yet.
        QCOMPARE(set.currentIndex(), -1);
        // The front factory is the one added first, "nine", whose page has index 1 in the set.
        nine = m_factories.front()->lastPage;
        QVERIFY(nine);
    }
    // The containers go with the set, and so do pages nobody took into a dialog.
    QCOMPARE(m_aliveContainers, 0);
    QVERIFY(!nine);

    // Declared before the set, so the set is destroyed first, while the parent of its page still
    // exists.
    QWidget dialog;
    SettingsPageSet documentPages(false, nullptr, nullptr, &document, &dialog);
    QCOMPARE(documentPages.count(), 1);
    QVERIFY(!documentPages.container(0));
    QCOMPARE(documentPages.page(0)->document(), &document);
    QCOMPARE(documentPages.page(0)->widget()->parentWidget(), &dialog);
}

void tst_SettingsPages::startPage_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("index");

    // The enabled pages sort to 0, 2 and 9 and so have the indexes 0, 1 and 2. A number without a
    // page falls back to index 0, whether it is unknown like 23 or disabled like 5.
    QTest::newRow("number of the last page") << 9 << 2;
    QTest::newRow("number of a middle page") << 2 << 1;
    QTest::newRow("number no page has") << 23 << 0;
    QTest::newRow("number of a disabled page") << 5 << 0;
}

void tst_SettingsPages::startPage()
{
    QFETCH(int, asked);
    QFETCH(int, index);
    addFactory(QStringLiteral("nine"), 9);
    addFactory(QStringLiteral("zero"), 0);
    addFactory(QStringLiteral("five"), 5)->enabled = false;
    addFactory(QStringLiteral("two"), 2);
    SettingsPageSet set(true, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(set.indexOfPageNumber(asked), index);

    m_factories.clear();
    // An empty set has no first page to fall back on, so the answer is -1 instead of 0.
    SettingsPageSet empty(true, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(empty.indexOfPageNumber(asked), -1);
    QVERIFY(!empty.showPage(0));
}

void tst_SettingsPages::refusedPageKeepsTheCurrentOne()
{
    addFactory(QStringLiteral("open"), 0);
    addFactory(QStringLiteral("locked"), 1)->pagesRefuse = true;
    SettingsPageSet set(true, nullptr, nullptr, nullptr, nullptr);
    // Drops the "load" entries that came from building the set.
    m_log.clear();

    QVERIFY(set.showPage(0));
    QCOMPARE(set.currentIndex(), 0);
    QVERIFY(!set.showPage(1));
    QCOMPARE(set.currentIndex(), 0);
    // An index past the end means the last page, which still refuses.
    QVERIFY(!set.showPage(7));
    // Each attempt asks canShow again, and activated follows only a yes. The locked page is asked
    // twice, once for index 1 and once for 7.
    QCOMPARE(m_log, (QStringList{QStringLiteral("open:canShow"), QStringLiteral("open:activated"),
                                 QStringLiteral("locked:canShow"), QStringLiteral("locked:canShow")}));

    // A page shown again is told again.
    m_log.clear();
    // A negative index means the first page, which is already the current one.
    QVERIFY(set.showPage(-3));
    QCOMPARE(m_log, (QStringList{QStringLiteral("open:canShow"), QStringLiteral("open:activated")}));
}

void tst_SettingsPages::applyImportExportAndClose()
{
    // The flags 1, 16 and 256 share no bit, so a mask can tell the pages apart.
    PagesTestFactory *map = addFactory(QStringLiteral("map"), 1, false);
    map->flags = 1;
    PagesTestFactory *contents = addFactory(QStringLiteral("contents"), 6, false);
    contents->flags = 16;
    PagesTestFactory *tables = addFactory(QStringLiteral("tables"), 22, false);
    tables->flags = 256;
    SettingsPageSet set(false, nullptr, nullptr, nullptr, nullptr);
    m_log.clear();

    set.applyAll();
    QCOMPARE(m_log, (QStringList{QStringLiteral("map:apply"), QStringLiteral("contents:apply"),
                                 QStringLiteral("tables:apply")}));
    QVERIFY(!set.requiresCloseDown());

    m_log.clear();
    // The mask lacks the 1 of "map", so that page is left out. Null settings will do, because the
    // fake pages do not look at them. The export below has no mask and reaches all three pages.
    set.loadFromDocumentSettings(16 | 256, nullptr);
    QCOMPARE(m_log, (QStringList{QStringLiteral("contents:import"), QStringLiteral("tables:import")}));
    m_log.clear();
    set.applyToDocumentSettings(nullptr);
    QCOMPARE(m_log, (QStringList{QStringLiteral("map:export"), QStringLiteral("contents:export"),
                                 QStringLiteral("tables:export")}));

    // The flag holds the outcome of the last apply.
    static_cast<PagesTestPage *>(set.page(1))->closeDownOnApply = true;
    // The middle page says yes and "tables", applied after it, says no. The set therefore has to
    // combine the answers instead of keeping the last one.
    set.applyAll();
    QVERIFY(set.requiresCloseDown());
    static_cast<PagesTestPage *>(set.page(1))->closeDownOnApply = false;
    set.applyAll();
    QVERIFY(!set.requiresCloseDown());

    // The set passes the closing on to the factory of each page, once per factory.
    set.dialogClosed();
    QCOMPARE(map->closedCount, 1);
    QCOMPARE(contents->closedCount, 1);
    QCOMPARE(tables->closedCount, 1);
}

void tst_SettingsPages::generalPagePassword_data()
{
    QTest::addColumn<bool>("protectGeneral");
    QTest::addColumn<bool>("protectAll");
    QTest::addColumn<bool>("dialogUnlocked");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("asked");

    // A prompt is expected where the general page is locked, the dialog is not unlocked and a
    // password is set. protectAll alone does not bring one up.
    QTest::newRow("no lock") << false << false << false << QStringLiteral("secret") << false;
    QTest::newRow("general page locked") << true << false << false << QStringLiteral("secret") << true;
    QTest::newRow("dialog unlocked by the password") << true << true << true << QStringLiteral("secret") << false;
    // The dialog lock alone lets nobody past the page's own lock: only the password does.
    QTest::newRow("dialog lock on, not unlocked") << true << true << false << QStringLiteral("secret") << true;
    QTest::newRow("only the dialog lock") << false << true << false << QStringLiteral("secret") << false;
    QTest::newRow("locked without a password") << true << false << false << QString() << false;
}

void tst_SettingsPages::generalPagePassword()
{
    QFETCH(bool, protectGeneral);
    QFETCH(bool, protectAll);
    QFETCH(bool, dialogUnlocked);
    QFETCH(QString, password);
    QFETCH(bool, asked);

    Orvan::FeatureMan::FeatureManager::create();
    Orvan::OptionsUI::OptionsSettingsContainer &options = *Orvan::OrvanBase::AppEnv::instance();
    options.setPassword(password);
    options.setProtectToolsOptionsGeneral(protectGeneral);
    options.setProtectToolsOptions(protectAll);

    // A prompt is cancelled, which refuses the page.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    // Without a prompt the page may be shown, and a prompt ends in Cancel, so the result is the
    // opposite of asked.
    QCOMPARE(OptionsPageLock::canShowGeneralPage(options, dialogUnlocked, nullptr), !asked);
    QCOMPARE(answerer.answered(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Enter Password"));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TW_TEST_MAIN(tst_SettingsPages)
#include "tst_settingspages.moc"
