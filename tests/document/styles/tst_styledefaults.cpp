/*
 * Checks how process-wide defaults and stored document options reach idea and map styles. The
 * options are read and set through AppEnv, seen as a DocumentOptionsContainer, while shape,
 * colour, palette and font defaults are set by free functions in Orvan::Document. A map style
 * takes the defaults when it is built, so one built earlier keeps what it had. Qt Test runs the
 * slots in the order they are declared, and the fallback test has to stay ahead of the one that
 * sets the defaults, since those setters change state shared by the whole process.
 */
#include "core/Settings.h"
#include "core/VariableDefCatalogue.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/IdeaStyle.h"
#include "document/styles/StyleDefaults.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaMapStyle;
using Orvan::Document::IdeaStyle;
using Orvan::OrvanBase::AppEnv;
namespace Doc = Orvan::Document;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// Each topic runs in a process of its own, so the process-wide defaults start unset here.
class tst_StyleDefaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void documentOptionsWithEmptySettings();
    void documentOptionStoresOnlyChanges();
    void definitionsAreCatalogued();
    void stylesBuiltBeforeStartUpKeepTheFallbacks();
    void startUpDefaultsReachNewStyles();

private:
    Doc::DocumentOptionsContainer *options();

    TestSupport::SettingsSandbox m_sandbox;
};

void tst_StyleDefaults::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("StyleDefaultsTest"));
}

// Runs after each test. The user settings are cleared between two teardowns, so singletons alive
// before the clearing and any that fetching the settings brings up are both gone when the next
// test starts.
void tst_StyleDefaults::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

// Creates the feature manager before asking for AppEnv. Tests call this anew rather than keep the
// pointer, because cleanup() tears the singletons down between them.
Doc::DocumentOptionsContainer *tst_StyleDefaults::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

void tst_StyleDefaults::documentOptionsWithEmptySettings()
{
    Doc::DocumentOptionsContainer *o = options();
    QCOMPARE(o->initialCanvasSize(), QSize(800, 600));
    QCOMPARE(o->defaultIdeaSize(), 100);
}

void tst_StyleDefaults::documentOptionStoresOnlyChanges()
{
    Doc::DocumentOptionsContainer *o = options();
    // Width 800 equals the value read from empty settings, so setting it must stay silent. Then
    // 1024 and 64 are real changes and give one signal each, two in all, and the untouched height
    // stays at 600.
    QSignalSpy changes(AppEnv::instance(), qOverload<const QString &>(&AppEnv::variableChanged));
    o->setInitialCanvasWidth(800);
    QCOMPARE(changes.count(), 0);
    o->setInitialCanvasWidth(1024);
    o->setDefaultIdeaSize(64);
    QCOMPARE(o->initialCanvasSize(), QSize(1024, 600));
    QCOMPARE(o->defaultIdeaSize(), 64);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("initialcanvaswidth"));
}

void tst_StyleDefaults::definitionsAreCatalogued()
{
    Doc::registerDocumentVariables();
    for (const char *name : {"initialcanvasheight", "initialcanvaswidth", "defaultideasize"})
        QVERIFY2(Orvan::Util::VariableDefCatalogue::contains(QLatin1String(name)), name);
    QCOMPARE(Orvan::Util::VariableDefCatalogue::definition(QStringLiteral("defaultideasize")).group(), 4);
}

void tst_StyleDefaults::stylesBuiltBeforeStartUpKeepTheFallbacks()
{
    QCOMPARE(Doc::defaultShapeName(Kinds::Text), QStringLiteral("circle"));
    const IdeaStyle entry;
    QCOMPARE(entry.fillColor, QColor(Qt::blue));
    QCOMPARE(entry.shapeName, QStringLiteral("circle"));
    IdeaMapStyle style;
    QCOMPARE(style.defaultFillColorPalette(), Doc::builtInColorPalette().toVector());
    QCOMPARE(style.defaultFillColorPalette().size(), 11);
    QCOMPARE(style.defaultLinkFont(), QFont());
    QCOMPARE(Doc::defaultCanvasColor(), QColor(Qt::white));
}

void tst_StyleDefaults::startUpDefaultsReachNewStyles()
{
    // Built ahead of the setters below, so it must still hold the 11 built-in colours and the
    // circle at the end.
    IdeaMapStyle before;
    Doc::setDefaultShapeName(QStringLiteral("rectangle"));
    Doc::setIdeaStyleDefaultFillColor(QColor(Qt::magenta));
    Doc::setIdeaStyleDefaultPalette({QColor(Qt::red), QColor(Qt::green)});
    const QFont arial(QStringLiteral("Arial"), 12);
    Doc::setIdeaStyleDefaultFont(arial);
    Doc::setDefaultCanvasColor(QColor(Qt::yellow));

    QCOMPARE(Doc::defaultShapeName(Kinds::Text), QStringLiteral("rectangle"));
    // A table keeps its own shape name whatever the general default is, while the other kinds
    // asked for here follow the default.
    QCOMPARE(Doc::defaultShapeName(Kinds::Table), QStringLiteral("table"));
    QCOMPARE(Doc::defaultShapeName(3), QStringLiteral("rectangle"));
    QCOMPARE(IdeaStyle().fillColor, QColor(Qt::magenta));

    IdeaMapStyle after;
    QCOMPARE(after.defaultFillColorPalette(), (QVector<QColor>{Qt::red, Qt::green}));
    // The two-colour palette replaces the fill colours only, so the line palette keeps its 11
    // entries.
    QCOMPARE(after.defaultIdeaLineColorPalette().size(), 11);
    QCOMPARE(after.defaultLinkFont(), arial);
    QCOMPARE(after.defaultIdeaFont(Kinds::Image), arial);
    QCOMPARE(after.defaultIdeaShapeName(Kinds::Text), QStringLiteral("rectangle"));
    // The map style's fill is red, the first colour of the new palette, and not the magenta that a
    // plain IdeaStyle starts with.
    QCOMPARE(after.defaultIdeaFillColor(Kinds::Text), QColor(Qt::red));
    QCOMPARE(Orvan::Document::CanvasNode::defaultCanvasColor(), QColor(Qt::yellow));

    QCOMPARE(before.defaultFillColorPalette().size(), 11);
    QCOMPARE(before.defaultIdeaShapeName(Kinds::Text), QStringLiteral("circle"));
}

TW_TEST_MAIN(tst_StyleDefaults)
#include "tst_styledefaults.moc"
