// The "Painter" options page over the paint window's settings, used as a person uses it.

#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/app/UserOrvanFolders.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"
#include "media/paint/ScribbleOptionsDialog.h"
#include "media/paint/ScribbleOptionsSubDialogFactory.h"
#include "richtext/NamedColors.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

using Orvan::OrvanBase::AppEnv;
using Orvan::ScribbleOptionsUI::ScribbleOptionsDialog;
using Orvan::ScribbleOptionsUI::ScribbleOptionsSubDialogFactory;
using Orvan::ScribbleOptionsUI::ScribbleSettingsContainer;

namespace PaintVars = Orvan::Util::VariableDefs::PaintOptions;

namespace {

// Works the Painter options page through its child widgets and compares it with the settings
// behind it, in both directions. init() sets up a settings sandbox and the program services,
// openPage() has the factory build the page over AppEnv, and cleanup() takes it all down from the
// page outwards. Tests that need other stored values set them before openPage(), so that the page
// is filled from them. part() finds a widget by type and object name together and gives null when
// no child matches both.
template <class Part>
Part *part(QWidget *page, const char *name)
{
    return page->findChild<Part *>(QLatin1String(name));
}

// Keeps the box's order, so comparing the result with an expected list checks the number and the
// order of the entries as well as their texts.
QStringList boxTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

// Each test gets a sandbox of its own from init(), so the defaults expected here, such as colour
// index 1 and width 10, do not depend on the order of the tests.
class tst_PainterOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void factoryOffersPageEleven();
    void defaultsFillThePage();
    void hoveredColourIsStoredAfterEscape();
    void applyWritesOnlyChangedEntries();
    void restoreDefaultsKeepsTheFolder();
    void outOfRangeIndexIsBounded();

private:
    // AppEnv converts to this interface, so the tests read and write the same object that
    // openPage() hands to the factory.
    ScribbleSettingsContainer *settings() const { return AppEnv::instance(); }
    // The page as the settings dialog makes it, shown.
    ScribbleOptionsDialog *openPage();

    // These four are declared in the order they are built. C++ destroys members in reverse, so
    // even without cleanup() the host would go before the container, and the container before the
    // services.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<Orvan::UIUtil::SettingsContainer> m_container;
    std::unique_ptr<QWidget> m_host;
};

void tst_PainterOptions::init()
{
    // The sandbox comes first, so that the services and AppEnv are set up with it already in
    // place.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The pointer is not used; the call makes sure that the instance exists before the test body
    // runs.
    AppEnv::instance();
}

void tst_PainterOptions::cleanup()
{
    // The page works on m_container, so its host has to go before the container does.
    m_host.reset();
    m_container.reset();
    delete ScribbleOptionsSubDialogFactory::instance();
    m_services.reset();
    m_sandbox.reset();
}

ScribbleOptionsDialog *tst_PainterOptions::openPage()
{
    ScribbleOptionsSubDialogFactory *factory = ScribbleOptionsSubDialogFactory::instance();
    // The page is given a bare pointer to this container, which is why the container is kept in a
    // member and not in a local variable.
    m_container.reset(factory->createSettingsContainer(AppEnv::instance(), nullptr));
    m_host = std::make_unique<QWidget>();
    auto *page = dynamic_cast<ScribbleOptionsDialog *>(factory->createPage(m_container.get(), nullptr, m_host.get()));
    m_host->resize(420, 260);
    page->resize(420, 260);
    m_host->show();
    // QVERIFY cannot be used here, because it returns without a value and this method returns a
    // pointer. Null reports a host that never appeared, and each caller checks for it.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    return page;
}

void tst_PainterOptions::factoryOffersPageEleven()
{
    ScribbleOptionsSubDialogFactory *factory = ScribbleOptionsSubDialogFactory::instance();
    QCOMPARE(factory->title(), QStringLiteral("Painter"));
    QCOMPARE(factory->pageNumber(), 11);
    QVERIFY(factory->isOptionsPage());
    QVERIFY(factory->isEnabled());
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    QCOMPARE(page->helpPage(), QStringLiteral("paint_idea_options.html"));
    QVERIFY(page->canShow());
}

void tst_PainterOptions::defaultsFillThePage()
{
    auto *store = Orvan::UIUtil::SettingsVariableContainerSingleton::instance();
    // The spy starts before the page is built, so a write made while the page fills itself would
    // be counted too.
    QSignalSpy added(store, &Orvan::UIUtil::SettingsVariableContainerSingleton::variableAdded);
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    const QStringList names = ScribbleSettingsContainer::defaultPaletteNames();
    QCOMPARE(names.size(), 16);
    QStringList expected;
    for (const QString &name : names) {
        const QColor colour = Orvan::UIUtil::colorFromName(name);
        QVERIFY2(colour.isValid(), qPrintable(name));
        // The expected text is made from the colour and not from the raw name, so the comparison
        // does not depend on how the defaults spell it.
        expected.append(Orvan::UIUtil::colorToText(colour));
    }
    auto *box = part<QComboBox>(page, "colorComboBox");
    QCOMPARE(boxTexts(box), expected);
    // Shown by their names.
    QCOMPARE(box->itemText(1), QStringLiteral("green"));
    QCOMPARE(box->itemText(5), QStringLiteral("light blue"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(part<QSpinBox>(page, "penWidthSpinBox")->value(), 10);
    QCOMPARE(part<QSpinBox>(page, "penWidthSpinBox")->maximum(), 50);
    QCOMPARE(part<QLineEdit>(page, "folderNameLE")->text(), Orvan::OrvanUtil::userIconsFolder(false));
    // Nothing is written before apply.
    QCOMPARE(added.count(), 0);
}

// The arrow key stands in for the mouse: it moves the highlight in the open list without choosing.
// From entry 1 one step down reaches row 2, and Escape leaves the box at 1. As apply() then stores
// 2, the stored value cannot come from the box's current index.
void tst_PainterOptions::hoveredColourIsStoredAfterEscape()
{
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    auto *box = part<QComboBox>(page, "colorComboBox");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView *list = box->view();
    // The list must be on screen before it is sent keys.
    QTRY_VERIFY(list->isVisible());
    // Over the third entry without choosing it, then Escape.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentIndex(), 1);

    page->apply();
    QCOMPARE(settings()->colorIndex(), 2);
}

void tst_PainterOptions::applyWritesOnlyChangedEntries()
{
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    auto *store = Orvan::UIUtil::SettingsVariableContainerSingleton::instance();
    // Both spies start after the page is open, so they count what apply() writes and nothing from
    // the filling of the page.
    QSignalSpy added(store, &Orvan::UIUtil::SettingsVariableContainerSingleton::variableAdded);
    QSignalSpy changed(store, qOverload<const QString &>(&Orvan::UIUtil::SettingsVariableContainerSingleton::variableChanged));

    // The palette editor hands back the palette with one entry changed.
    QList<QColor> palette = page->colorPalette();
    // The other 15 entries still equal the stored ones, so writing the whole palette back would
    // give more than the one signal allowed below.
    palette[3] = QColor(QStringLiteral("#123456"));
    page->setColorPalette(palette);
    auto *box = part<QComboBox>(page, "colorComboBox");
    QCOMPARE(box->itemText(3), Orvan::UIUtil::colorToText(QColor(QStringLiteral("#123456"))));
    // The new palette must not move the selection.
    QCOMPARE(box->currentIndex(), 1);
    page->apply();

    // One write, of the palette family (the store names a family member by its definition).
    QCOMPARE(added.count() + changed.count(), 1);
    QCOMPARE((added + changed).first().at(0).toString(), QStringLiteral("scribblecolorpalette%1"));
    QCOMPARE(settings()->paletteColor(3), QColor(QStringLiteral("#123456")));
    QCOMPARE(settings()->paletteColor(4), Orvan::UIUtil::colorFromName(QStringLiteral("yellow")));

    // Width and folder as typed.
    part<QSpinBox>(page, "penWidthSpinBox")->setValue(35);
    part<QLineEdit>(page, "folderNameLE")->setText(QStringLiteral("/tmp/icons"));
    page->apply();
    QCOMPARE(settings()->penWidth(), 35);
    QCOMPARE(settings()->folderName(), QStringLiteral("/tmp/icons"));
}

void tst_PainterOptions::restoreDefaultsKeepsTheFolder()
{
    // All four values differ from the defaults, so a setting that restoreDefaults() left alone
    // could not pass for a restored one.
    settings()->setPaletteColor(0, QColor(Qt::darkCyan));
    settings()->setPenWidth(3);
    settings()->setColorIndex(7);
    settings()->setFolderName(QStringLiteral("/tmp/mine"));
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    QCOMPARE(part<QComboBox>(page, "colorComboBox")->currentIndex(), 7);
    page->restoreDefaults();
    // The settings are read with no apply() in between, so restoreDefaults() has to write them
    // itself.
    QCOMPARE(settings()->paletteColor(0), Orvan::UIUtil::colorFromName(QStringLiteral("red")));
    QCOMPARE(settings()->penWidth(), 10);
    QCOMPARE(settings()->colorIndex(), 1);
    QCOMPARE(settings()->folderName(), QStringLiteral("/tmp/mine"));
}

void tst_PainterOptions::outOfRangeIndexIsBounded()
{
    // This sets the raw variable and goes around setColorIndex(), so the bounding seen here is not
    // that setter's work. With 16 palette entries, 42 reads back as 15 and -3 as 0.
    AppEnv::instance()->setVariable(PaintVars::scribblecolorindex, 42);
    QCOMPARE(settings()->colorIndex(), 15);
    AppEnv::instance()->setVariable(PaintVars::scribblecolorindex, -3);
    QCOMPARE(settings()->colorIndex(), 0);
    ScribbleOptionsDialog *page = openPage();
    QVERIFY(page);
    QCOMPARE(part<QComboBox>(page, "colorComboBox")->currentIndex(), 0);
}

TW_TEST_MAIN(tst_PainterOptions)
#include "tst_painteroptions.moc"
