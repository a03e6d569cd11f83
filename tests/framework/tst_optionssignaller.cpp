/*
 * Checks that OptionsSignaller turns the store's one general change signal into a typed signal per
 * option, carrying a converted value. Each test gets a new FakeStore with a signaller as its
 * child, and a QSignalSpy on every signal the signaller's class declares. announce() stores a
 * value and emits the change; firedSignals() then lists the signatures that fired, which reveals
 * unexpected signals as well as the expected one. The spies are read straight after announce(),
 * without an event loop, so delivery has to be direct.
 */
#include <QFont>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "core/VariableContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "tests/support/TestRegistry.h"

using Orvan::OptionsUI::OptionsSignaller;

// A minimal store: values by name, and the one change signal the signaller listens to.
class FakeStore : public QObject, public Orvan::Util::VariableContainer
{
    Q_OBJECT
public:
    using VariableContainer::value;
    using VariableContainer::contains;
    using VariableContainer::addVariable;
    using VariableContainer::setVariable;
    using VariableContainer::removeVariable;

    QHash<QString, QVariant> values;

    // Both the const and the non-const form are overridden with the same result. Overrides hide
    // base overloads of the same name, which is why the using declarations above bring them back.
    // An unknown name gives an invalid QVariant.
    QVariant value(const QString &name) const override { return values.value(name); }
    QVariant value(const QString &name) override { return values.value(name); }
    bool contains(const QString &name) const override { return values.contains(name); }
    bool contains(const QString &name) override { return values.contains(name); }
    void addVariable(const QString &name, const QString &, const QVariant &v) override { values.insert(name, v); }
    // Writes the map without emitting anything; only announce() reports a change.
    void setVariable(const QString &name, const QString &, const QVariant &v) override { values.insert(name, v); }
    void removeVariable(const QString &name, const QString &) override { values.remove(name); }
    QStringList variableNames() override { return values.keys(); }

    // Stores the value before emitting, because the signal carries only group and name: a listener
    // that wants the value has to read it from the store, and must find the new one there.
    void announce(int group, const QString &name, const QVariant &v)
    {
        values.insert(name, v);
        emit variableChanged(group, name);
    }

signals:
    void variableChanged(int group, const QString &name);
};

// init() and cleanup() run around every test function and every data row, so no row sees signals
// recorded by another.
class tst_OptionsSignaller : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructedAsChildOfStore();
    void typedSignal_data();
    void typedSignal();
    void ignoredChanges_data();
    void ignoredChanges();
    void passwordChangeCarriesNoText();

private:
    // Spies on every signal of the signaller; answers the signatures that fired.
    QStringList firedSignals() const;

    std::unique_ptr<FakeStore> m_store;
    // Owned by the store as its child, so it must not be deleted here and dangles once the store
    // is gone.
    OptionsSignaller *m_signaller = nullptr;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

void tst_OptionsSignaller::initTestCase()
{
    // The start page rows compare a stored version with this one, so their expected values depend
    // on 3.2.7.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.2.7"));
}

void tst_OptionsSignaller::init()
{
    m_store = std::make_unique<FakeStore>();
    m_signaller = new OptionsSignaller(m_store.get(), m_store.get(), "optionssignaller");
    const QMetaObject *meta = m_signaller->metaObject();
    // Starting at methodOffset() leaves out signals inherited from QObject, such as destroyed(),
    // which would otherwise get spies too.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            m_spies.push_back(std::make_unique<QSignalSpy>(m_signaller, meta->method(i)));
    }
}

void tst_OptionsSignaller::cleanup()
{
    // The spies go first, while the signaller they watch normally still exists. Resetting the
    // store then deletes the signaller, and the pointer is cleared last.
    m_spies.clear();
    m_store.reset();
    m_signaller = nullptr;
}

QStringList tst_OptionsSignaller::firedSignals() const
{
    QStringList fired;
    for (const auto &spy : m_spies) {
        if (!spy->isEmpty())
            fired.append(QString::fromLatin1(spy->signal()));
    }
    return fired;
}

void tst_OptionsSignaller::constructedAsChildOfStore()
{
    QCOMPARE(m_signaller->parent(), m_store.get());
    QCOMPARE(m_signaller->objectName(), QStringLiteral("optionssignaller"));
    // The number of signals the class declares itself. Adding or removing one means changing this
    // count.
    QCOMPARE(m_spies.size(), size_t(85));
    QPointer<OptionsSignaller> guard(m_signaller);
    // Deleting the parent early is fine here: cleanup() resets an empty pointer without effect and
    // clears m_signaller.
    m_store.reset();
    QVERIFY(guard.isNull());
}

void tst_OptionsSignaller::typedSignal_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariant>("emitted");

    QTest::newRow("icon size small") << QStringLiteral("iconsize") << QVariant(QStringLiteral("small"))
                                     << QStringLiteral("iconSizeChanged(int)") << QVariant(1);
    QTest::newRow("icon size huge") << QStringLiteral("iconsize") << QVariant(QStringLiteral("huge"))
                                    << QStringLiteral("iconSizeChanged(int)") << QVariant(4);
    // The stored names are matched by exact case. "Huge" is not "huge", so it is sent as -1, but
    // the signal still fires.
    QTest::newRow("icon size display name") << QStringLiteral("iconsize") << QVariant(QStringLiteral("Huge"))
                                            << QStringLiteral("iconSizeChanged(int)") << QVariant(-1);
    QTest::newRow("start page for old version")
        << QStringLiteral("seenstartuppageforversion") << QVariant(QStringLiteral("0.0.0000"))
        << QStringLiteral("loadStartupPageChanged(bool)") << QVariant(true);
    QTest::newRow("start page seen for this version")
        << QStringLiteral("seenstartuppageforversion") << QVariant(QStringLiteral("3.2.7"))
        << QStringLiteral("loadStartupPageChanged(bool)") << QVariant(false);
    // Only the patch number differs from 3.2.7, which does not bring the start page back. In the
    // next row 3.1 against 3.2 does.
    QTest::newRow("start page other patch")
        << QStringLiteral("seenstartuppageforversion") << QVariant(QStringLiteral("3.2.1"))
        << QStringLiteral("loadStartupPageChanged(bool)") << QVariant(false);
    QTest::newRow("start page other minor")
        << QStringLiteral("seenstartuppageforversion") << QVariant(QStringLiteral("3.1.7"))
        << QStringLiteral("loadStartupPageChanged(bool)") << QVariant(true);
    // The store holds the font as text, while the signal has to carry a real QFont, so the
    // expected value is built from the same text.
    QFont arial10;
    arial10.fromString(QStringLiteral("Arial,10"));
    QTest::newRow("tool tip font") << QStringLiteral("tooltipfont") << QVariant(QStringLiteral("Arial,10"))
                                   << QStringLiteral("toolTipFontChanged(QFont)") << QVariant(arial10);
    // A value of false must be announced like any other; the signal reports a change, not that
    // something was switched on.
    QTest::newRow("sticky ideas off") << QStringLiteral("enablestickyideas") << QVariant(false)
                                      << QStringLiteral("enableStickyIdeasChanged(bool)") << QVariant(false);
    QTest::newRow("background folder") << QStringLiteral("backgroundimagesfolder") << QVariant(QStringLiteral("/b"))
                                       << QStringLiteral("backgroundFolderChanged(QString)") << QVariant(QStringLiteral("/b"));
    QTest::newRow("temporary folder") << QStringLiteral("tempfilesfolder") << QVariant(QStringLiteral("/t"))
                                      << QStringLiteral("temporaryFilesFolderChanged(QString)") << QVariant(QStringLiteral("/t"));
    QTest::newRow("window size") << QStringLiteral("mainwindowsize") << QVariant(QSize(800, 600))
                                 << QStringLiteral("mainWindowSizeChanged(QSize)") << QVariant(QSize(800, 600));
    QTest::newRow("window position") << QStringLiteral("mainwindowpos") << QVariant(QPoint(10, 20))
                                     << QStringLiteral("mainWindowPosChanged(QPoint)") << QVariant(QPoint(10, 20));
    QTest::newRow("autosave interval") << QStringLiteral("autosaveintervalsecs") << QVariant(45)
                                       << QStringLiteral("autoSaveIntervalChanged(int)") << QVariant(45);
    QTest::newRow("dock windows") << QStringLiteral("dockwindowsmovable") << QVariant(true)
                                  << QStringLiteral("dockWidgetsMovableChanged(bool)") << QVariant(true);
    QTest::newRow("protect switch") << QStringLiteral("protectfileproperties") << QVariant(true)
                                    << QStringLiteral("protectFilePropertiesChanged(bool)") << QVariant(true);
    QTest::newRow("restrict switch") << QStringLiteral("restrictclipartviewer") << QVariant(true)
                                     << QStringLiteral("restrictClipartViewerChanged(bool)") << QVariant(true);
    QTest::newRow("open msdoc switch") << QStringLiteral("enableopenmsdocdocument") << QVariant(false)
                                       << QStringLiteral("enableOpenMSDOCDocumentChanged(bool)") << QVariant(false);
    QTest::newRow("language") << QStringLiteral("languagecode") << QVariant(QStringLiteral("de"))
                              << QStringLiteral("languageCodeChanged(QString)") << QVariant(QStringLiteral("de"));
}

void tst_OptionsSignaller::typedSignal()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, signal);
    QFETCH(QVariant, emitted);

    m_store->announce(7, key, stored);
    // Comparing the whole list also fails if a second signal fires along with the right one.
    QCOMPARE(firedSignals(), QStringList{signal});
    for (const auto &spy : m_spies) {
        if (!spy->isEmpty()) {
            QCOMPARE(spy->count(), 1);
            // The outer first() is the first emission, the inner one its first argument.
            QCOMPARE(spy->first().first(), emitted);
            // The expected font was parsed from the same text, so if parsing failed on both sides
            // two equal default fonts would match. Family and size are therefore checked against
            // fixed values.
            if (emitted.userType() == QMetaType::QFont) {
                const QFont font = spy->first().first().value<QFont>();
                QCOMPARE(font.family(), QStringLiteral("Arial"));
                QCOMPARE(font.pointSize(), 10);
            }
        }
    }
}

void tst_OptionsSignaller::ignoredChanges_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("key");
    // The same key is tried in two groups and ignored in both, while iconsize, which works in
    // group 7, has to be ignored when it comes from group 18.
    QTest::newRow("ribbon option in its own group") << 18 << QStringLiteral("showribbon");
    QTest::newRow("ribbon key in program group") << 7 << QStringLiteral("showribbon");
    QTest::newRow("program key from another group") << 18 << QStringLiteral("iconsize");
    // This key and the next arrive in the group that is listened to, yet have no signal of their
    // own, so nothing may fire.
    QTest::newRow("unannounced program option") << 7 << QStringLiteral("appfont");
    QTest::newRow("switch without signal") << 7 << QStringLiteral("enablehidesubtree");
    QTest::newRow("unknown key") << 7 << QStringLiteral("nosuchoption");
    // Keys are compared by exact case: "iconsize" is announced, "IconSize" is not.
    QTest::newRow("key differs in case") << 7 << QStringLiteral("IconSize");
}

void tst_OptionsSignaller::ignoredChanges()
{
    QFETCH(int, group);
    QFETCH(QString, key);
    // One value serves all rows, since the group or the key alone must rule the change out.
    m_store->announce(group, key, QVariant(true));
    QCOMPARE(firedSignals(), QStringList());
}

void tst_OptionsSignaller::passwordChangeCarriesNoText()
{
    // The store does hold "secret", but the signal may only tell that the password changed: its
    // string argument has to be empty, so receivers never get the text from it.
    m_store->announce(7, QStringLiteral("password"), QVariant(QStringLiteral("secret")));
    QCOMPARE(firedSignals(), QStringList{QStringLiteral("passwordChanged(QString)")});
    for (const auto &spy : m_spies) {
        if (!spy->isEmpty())
            QVERIFY(spy->first().first().toString().isEmpty());
    }
}

TW_TEST_MAIN(tst_OptionsSignaller)
#include "tst_optionssignaller.moc"
