// The clip-art viewer options: their defaults, the typed change signals, the language hooks
// and the "Clipart Viewer" page edited through its widgets.
#include "core/InstallationInfo.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/ClipartViewOptionsSignaller.h"
#include "media/clipart/options/ClipartViewOptionsDialog.h"
#include "media/clipart/options/ClipartViewOptionsSubDialogFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

using Orvan::ClipartViewOptionsUI::ClipartViewOptionsDialog;
using Orvan::ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer;
using Orvan::ClipartViewOptionsUI::ClipartViewOptionsSignaller;
using Orvan::OrvanBase::AppEnv;
namespace C = Orvan::Util::VariableDefs::ClipartViewOptions;
namespace P = Orvan::Util::VariableDefs::ProgramOptions;

// Qt Test calls init() before and cleanup() after each test function and each data row. A test
// therefore begins with a new sandbox and new services, and has to set for itself whatever must
// differ from the defaults that freshStoreDefaults() checks.
class tst_ClipartOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshStoreDefaults();
    void signalsFollowTheirKeys_data();
    void signalsFollowTheirKeys();
    void lastVisitedFolderSaysNothing();
    void programLanguageAdopted_data();
    void programLanguageAdopted();
    void restoreDefaultsKeepsSomeValues();
    void languageCodesThatMayNameFiles_data();
    void languageCodesThatMayNameFiles();
    void pageLoadsAndApplies();
    void pageLanguageFollowsProgram();
    void pageUncheckedNamesDisableExtensions();
    void pageUnchangedApplySaysNothing();
    void factoryMakesThePage();

private:
    // Hands out the AppEnv instance as its options part, so a value written through
    // AppEnv::setVariable() is read back from the same object. The pointer is asked for anew on
    // each call because the services are rebuilt between tests; nobody here owns it.
    ClipartViewOptionsSettingsContainer *options() const { return AppEnv::instance(); }
    // Declared before the services, because members are destroyed in reverse order and the
    // services have to go first.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_ClipartOptions::init()
{
    // The order matters: the services start while the sandbox already exists, so the settings they
    // read come from it.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // Pins the program language, so that the page tests do not depend on the language of the
    // machine. With an empty stored code the page shows "English" because of this line.
    AppEnv::instance()->setLanguageCode(QStringLiteral("en"));
}

void tst_ClipartOptions::cleanup()
{
    // The reverse of init(): the services go while their sandbox is still there.
    m_services.reset();
    m_sandbox.reset();
}

void tst_ClipartOptions::freshStoreDefaults()
{
    QCOMPARE(options()->fileIconSize(), 100);
    QVERIFY(options()->translate());
    QVERIFY(options()->showFileNames());
    QVERIFY(!options()->showFileExtensions());
    QVERIFY(!options()->fileOperationsEnabled());
    QCOMPARE(options()->maxNoImages(), 4);
    QCOMPARE(options()->maxTextLength(), 10);
    QVERIFY(!options()->showClipartViewer());
    // An empty code is a real value here: it stands for "follow the program's language", as
    // pageLanguageFollowsProgram() shows.
    QCOMPARE(options()->language(), QString());
    QCOMPARE(options()->lastVisitedClipartFolder(), QString());
    // Flagged options are written into every document; this program option must not be one.
    QVERIFY(!options()->variableNames(true).contains(QStringLiteral("lastvisitedclipartfolder")));
    // The paths are compared as text, so the expected one is put in normal form first: cleanPath()
    // removes doubled slashes and dot parts, then the separators become those of the platform.
    const QString expected = QDir::toNativeSeparators(
        QDir::cleanPath(Orvan::Util::InstallationInfo::programInstallFolder() + QStringLiteral("/Resources/Clipart")));
    QCOMPARE(options()->clipartViewFolder(), expected);
}

// Each value differs from the default of its option, for example 120 against an icon size of 100,
// so each row makes a real change. SIGNAL() turns a signature into text, which lets the signal to
// watch be a table column.
void tst_ClipartOptions::signalsFollowTheirKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("folder") << "clipartviewfolder" << QVariant("/pictures/art") << QByteArray(SIGNAL(clipartViewDefaultFolderChanged(QString)));
    QTest::newRow("icon size") << "clipartviewfileiconsize" << QVariant(120) << QByteArray(SIGNAL(clipartViewFileIconSizeChanged(int)));
    QTest::newRow("translate") << "clipartviewtranslate" << QVariant(false) << QByteArray(SIGNAL(clipartViewTranslateChanged(bool)));
    QTest::newRow("language") << "clipartviewlanguage" << QVariant("de") << QByteArray(SIGNAL(clipartViewLanguageChanged(QString)));
    QTest::newRow("file names") << "clipartviewshowfilenames" << QVariant(false) << QByteArray(SIGNAL(clipartViewShowFileNamesChanged(bool)));
    QTest::newRow("extensions") << "clipartviewshowfileextensions" << QVariant(true) << QByteArray(SIGNAL(clipartViewShowFileExtensionsChanged(bool)));
    QTest::newRow("file operations") << "clipartviewfileoperationsenabled" << QVariant(true) << QByteArray(SIGNAL(clipartViewFileOperationsEnabledChanged(bool)));
    QTest::newRow("preview images") << "clipartviewmaxnoimages" << QVariant(2) << QByteArray(SIGNAL(clipartViewMaxNoImagesChanged(int)));
    QTest::newRow("label length") << "clipartviewmaxtextlength" << QVariant(30) << QByteArray(SIGNAL(clipartViewMaxTextLengthChanged(int)));
    QTest::newRow("viewer shown") << "clipartviewshowclipartviewer" << QVariant(true) << QByteArray(SIGNAL(showClipartViewerChanged(bool)));
}

// Writes through the general setVariable() with a key as text, not through a typed setter, so the
// row tests the way from a key to its own typed signal.
void tst_ClipartOptions::signalsFollowTheirKeys()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, signal);
    ClipartViewOptionsSignaller *signaller = options()->signaller();
    QVERIFY(signaller);
    QCOMPARE(signaller->objectName(), QStringLiteral("clipartviewoptionssignaller"));
    QSignalSpy spy(signaller, signal.constData());
    // A second spy on the icon size signal serves as the witness for unrelated options. In the
    // "icon size" row it watches the same signal as the first spy, which is why that row skips the
    // last check.
    QSignalSpy any(signaller, SIGNAL(clipartViewFileIconSizeChanged(int)));
    AppEnv::instance()->setVariable(key, key, value);
    // The count is checked before the arguments are read, since first() on an empty spy would have
    // nothing to return.
    QCOMPARE(spy.count(), 1);
    // The first argument of the first emission must equal the stored value, so the signal carries
    // the new value and not the old one.
    QCOMPARE(spy.first().first(), value);
    // One signal per key: another option says nothing.
    if (key != QLatin1String("clipartviewfileiconsize"))
        QCOMPARE(any.count(), 0);
}

// Watches the whole signaller instead of one signal, by listing its signals through the
// meta-object. A signal added later is thus watched without a change to the loop.
void tst_ClipartOptions::lastVisitedFolderSaysNothing()
{
    ClipartViewOptionsSignaller *signaller = options()->signaller();
    QList<QSignalSpy *> spies;
    const QMetaObject *meta = signaller->metaObject();
    // Starting at methodOffset() leaves out what is inherited, such as destroyed() of QObject.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        // The spy wants the text form that SIGNAL() makes, which is the signature with a "2" in
        // front, so the loop builds it by hand.
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.append(new QSignalSpy(signaller, QByteArray("2" + meta->method(i).methodSignature()).constData()));
    }
    // Ten matches the ten rows of signalsFollowTheirKeys_data(). A new signal makes this fail, a
    // reminder that the table needs a row too.
    QCOMPARE(spies.size(), 10);
    AppEnv::instance()->setVariable(P::lastvisitedclipartfolder, QStringLiteral("/somewhere"));
    for (QSignalSpy *spy : qAsConst(spies))
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    // The silence does not mean the write was lost: the folder is stored, and it comes back with
    // native separators.
    QCOMPARE(options()->lastVisitedClipartFolder(), QDir::toNativeSeparators(QStringLiteral("/somewhere")));
}

// A region is dropped when the program's language is taken over, so "pt_br" is stored as "pt". A
// code shorter than two letters is kept as it is: "x" stays "x".
void tst_ClipartOptions::programLanguageAdopted_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Brazilian Portuguese") << "pt_br" << "pt";
    QTest::newRow("German") << "de" << "de";
    QTest::newRow("one letter") << "x" << "x";
}

void tst_ClipartOptions::programLanguageAdopted()
{
    QFETCH(QString, code);
    QFETCH(QString, stored);
    QVERIFY(options()->adoptProgramLanguage(code));
    QCOMPARE(options()->language(), stored);
}

// Moves seven options off their defaults and then resets. Folder, icon size, file names and
// language return to their defaults; the number of preview images, the label length and the
// viewer's visibility keep what was set.
void tst_ClipartOptions::restoreDefaultsKeepsSomeValues()
{
    options()->setClipartViewFolder(QStringLiteral("/art"));
    options()->setFileIconSize(60);
    options()->setShowFileNames(false);
    options()->setLanguage(QStringLiteral("fr"));
    options()->setMaxNoImages(1);
    options()->setMaxTextLength(40);
    options()->setShowClipartViewer(true);
    // Created after the size was set to 60, so it would count only what restoreDefaults() sends.
    // The size goes back from 60 to 100, yet no signal is expected, so listeners do not hear of a
    // reset this way.
    QSignalSpy icons(options()->signaller(), &ClipartViewOptionsSignaller::clipartViewFileIconSizeChanged);
    options()->restoreDefaults();
    QCOMPARE(options()->fileIconSize(), 100);
    QVERIFY(options()->showFileNames());
    QCOMPARE(options()->language(), QString());
    QVERIFY(options()->clipartViewFolder() != QDir::toNativeSeparators(QStringLiteral("/art")));
    QCOMPARE(options()->maxNoImages(), 1);
    QCOMPARE(options()->maxTextLength(), 40);
    QVERIFY(options()->showClipartViewer());
    QCOMPARE(icons.count(), 0);
}

// An accepted code comes back unchanged and a refused one comes back empty; nothing is repaired,
// so "DE" is not turned into "de". The slash and the dots are refused because the code may become
// part of a file name.
void tst_ClipartOptions::languageCodesThatMayNameFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("safe");
    QTest::newRow("two letters") << "de" << "de";
    QTest::newRow("with region") << "pt_br" << "pt_br";
    QTest::newRow("climbs folders") << "../x" << "";
    QTest::newRow("upper case") << "DE" << "";
    QTest::newRow("separator") << "de/fr" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ClipartOptions::languageCodesThatMayNameFiles()
{
    QFETCH(QString, code);
    QFETCH(QString, safe);
    QCOMPARE(ClipartViewOptionsSettingsContainer::safeLanguageCode(code), safe);
}

void tst_ClipartOptions::pageLoadsAndApplies()
{
    ClipartViewOptionsDialog page(options(), nullptr, nullptr);
    // The page has to be shown: a child of a hidden window counts as invisible, and the check on
    // the file operations box would then pass without proving anything.
    page.show();
    auto *folder = page.findChild<QLineEdit *>(QStringLiteral("clipartFolderLE"));
    auto *size = page.findChild<QSpinBox *>(QStringLiteral("fileIconSizeSB"));
    auto *previews = page.findChild<QSpinBox *>(QStringLiteral("maxNoImagesSB"));
    auto *length = page.findChild<QSpinBox *>(QStringLiteral("maxTextLengthSB"));
    auto *extensions = page.findChild<QCheckBox *>(QStringLiteral("showFileExtensionsCB"));
    QVERIFY(folder && size && previews && length && extensions);
    QCOMPARE(folder->text(), options()->clipartViewFolder());
    QCOMPARE(size->value(), 100);
    QVERIFY(!page.findChild<QCheckBox *>(QStringLiteral("fileOperationsEnabledCB"))->isVisible());
    // The spin boxes cap what is typed.
    QCOMPARE(previews->maximum(), 4);
    QCOMPARE(length->minimum(), 1);
    QCOMPARE(length->maximum(), 255);
    QCOMPARE(size->maximum(), 256);

    // Key clicks insert at the cursor, so without clearing, the typed path would be joined to the
    // default one.
    folder->clear();
    QTest::keyClicks(folder, QStringLiteral("/my/art"));
    size->setValue(150);
    QTest::mouseClick(extensions, Qt::LeftButton);
    previews->setValue(2);
    // Placed after the widgets were edited, so the one signal counted below comes from apply()
    // alone.
    QSignalSpy sizes(options()->signaller(), &ClipartViewOptionsSignaller::clipartViewFileIconSizeChanged);
    page.apply();
    QCOMPARE(options()->clipartViewFolder(), QDir::toNativeSeparators(QStringLiteral("/my/art")));
    QCOMPARE(options()->fileIconSize(), 150);
    QVERIFY(options()->showFileExtensions());
    QCOMPARE(options()->maxNoImages(), 2);
    QCOMPARE(sizes.count(), 1);
    QVERIFY(!page.requiresCloseDown());
    // A picture of the page under build/tests/media/clipart-pictures/, to look at.
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/clipart-pictures");
    // save() does not create folders, so the path has to exist before the picture is written.
    QDir().mkpath(pictures);
    QVERIFY(page.grab().save(pictures + QStringLiteral("/options-page.png")));
}

void tst_ClipartOptions::pageLanguageFollowsProgram()
{
    ClipartViewOptionsDialog page(options(), nullptr, nullptr);
    page.show();
    auto *languages = page.findChild<QComboBox *>(QStringLiteral("languageCB"));
    QVERIFY(languages);
    QCOMPARE(languages->count(), 7);
    // The stored code is still empty here. The box shows English because init() made "en" the
    // program's language.
    QCOMPARE(languages->currentText(), QStringLiteral("English"));
    // Choosing German stores its code; choosing the program's own language stores "".
    languages->setFocus();
    // One step down from English reaches index 1, German, which apply() stores as "de". The step
    // back up below selects English again, and that is stored as an empty code and not as "en".
    QTest::keyClick(languages, Qt::Key_Down);
    QCOMPARE(page.selectedLanguage(), 1);
    page.apply();
    QCOMPARE(options()->language(), QStringLiteral("de"));
    QTest::keyClick(languages, Qt::Key_Up);
    page.apply();
    QCOMPARE(options()->language(), QString());

    // A stored code that is none of the seven leaves the box without a choice and the code alone.
    options()->setLanguage(QStringLiteral("xx"));
    ClipartViewOptionsDialog other(options(), nullptr, nullptr);
    // Index -1 is how a combo box says that nothing is selected. apply() must not take that for a
    // choice, or the unknown code "xx" would be overwritten.
    QCOMPARE(other.findChild<QComboBox *>(QStringLiteral("languageCB"))->currentIndex(), -1);
    other.apply();
    QCOMPARE(options()->language(), QStringLiteral("xx"));
}

void tst_ClipartOptions::pageUncheckedNamesDisableExtensions()
{
    ClipartViewOptionsDialog page(options(), nullptr, nullptr);
    page.show();
    auto *names = page.findChild<QCheckBox *>(QStringLiteral("showFileNamesCB"));
    auto *extensions = page.findChild<QCheckBox *>(QStringLiteral("showFileExtensionsCB"));
    auto *translate = page.findChild<QCheckBox *>(QStringLiteral("translateCB"));
    // File names are shown by default, so the extensions box starts enabled. One click on the
    // names box clears it and disables the extensions box at once, through the widgets alone.
    QVERIFY(extensions->isEnabled());
    QTest::mouseClick(names, Qt::LeftButton);
    QVERIFY(!extensions->isEnabled());
    // Nothing is stored before apply.
    QVERIFY(options()->showFileNames());
    QTest::mouseClick(translate, Qt::LeftButton);
    QVERIFY(!page.findChild<QComboBox *>(QStringLiteral("languageCB"))->isEnabled());
}

void tst_ClipartOptions::pageUnchangedApplySaysNothing()
{
    // The spies exist before the page does, so a signal sent while the page fills its widgets
    // would count as well as one sent by apply().
    QList<QSignalSpy *> spies;
    ClipartViewOptionsSignaller *signaller = options()->signaller();
    const QMetaObject *meta = signaller->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.append(new QSignalSpy(signaller, QByteArray("2" + meta->method(i).methodSignature()).constData()));
    }
    ClipartViewOptionsDialog page(options(), nullptr, nullptr);
    page.apply();
    // The counts are summed and compared after the spies are deleted, because a failing QCOMPARE
    // leaves the function at once.
    int total = 0;
    for (QSignalSpy *spy : qAsConst(spies))
        total += spy->count();
    qDeleteAll(spies);
    QCOMPARE(total, 0);
}

void tst_ClipartOptions::factoryMakesThePage()
{
    using Orvan::ClipartViewOptionsUI::ClipartViewOptionsSubDialogFactory;
    ClipartViewOptionsSubDialogFactory *factory = ClipartViewOptionsSubDialogFactory::instance();
    QCOMPARE(factory->title(), QStringLiteral("Clipart Viewer"));
    QCOMPARE(factory->pageNumber(), 13);
    QVERIFY(factory->isOptionsPage());
    // The factory returns base class pointers that the test owns. The container is declared before
    // the page, which was built on it, so the page is destroyed first.
    std::unique_ptr<Orvan::UIUtil::SettingsContainer> container(
        factory->createSettingsContainer(AppEnv::instance(), AppEnv::instance()->variableTable()));
    // The declared return type is a general container; the cast proves that the object made is the
    // clip-art one, which the page needs for its options.
    QVERIFY(dynamic_cast<ClipartViewOptionsSettingsContainer *>(container.get()));
    std::unique_ptr<Orvan::OrvanUtil::SettingsSubDialog> page(factory->createPage(container.get(), nullptr, nullptr));
    QCOMPARE(page->helpPage(), QStringLiteral("clipart_options.html"));
    QCOMPARE(page->settingsFlags(), 0);
    delete factory;
}

TW_TEST_MAIN(tst_ClipartOptions)
#include "tst_clipartoptions.moc"
