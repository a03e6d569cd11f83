/*
 * Runs the application object through its paces inside a live event loop: exceptions that escape
 * event handlers become message boxes, tool tips are held back, translations load from a folder,
 * and skins are switched. The checks on message form and on the list of skin names use static
 * functions. main creates one Application and runs the test object within it, and the tests reach
 * that instance through app(). Style sheet, translation folder and tool tip state belong to this
 * shared object, so a change lasts beyond its test function unless it is undone.
 */
#include "core/Exception.h"
#include "framework/app/Application.h"
#include "framework/dialogs/MessageBox.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/SettingsSandbox.h"

#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QUuid>
#include <QTest>

#include <stdexcept>

using Orvan::OrvanUtil::Application;
using Orvan::UIUtil::SingleApplication;

namespace {

// Throws from its event handler what the test asks for, and counts the events it took.
class Thrower : public QObject
{
public:
    enum Kind { ProgramError, StandardError, Other, Nothing };
    Kind kind = Nothing;
    int delivered = 0;

protected:
    bool event(QEvent *event) override
    {
        // Qt's other events go to the base class, so they neither count nor throw.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the throw, so a delivery that ends in an exception counts too.
        ++delivered;
        switch (kind) {
        case ProgramError:
            throw Orvan::Util::Exception(QStringLiteral("Failed to add table."));
        case StandardError:
            throw std::runtime_error("bad index");
        case Other:
            // An int has no what() and no common base with the exceptions above, so a catch-all
            // handler has to take it.
            throw 42;
        case Nothing:
            break;
        }
        return true;
    }
};

class ToolTipCounter : public QObject
{
public:
    int toolTips = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++toolTips;
        return QObject::event(event);
    }
};

Application *app()
{
    // The unchecked cast holds because main creates an Application as the one application object.
    return static_cast<Application *>(QCoreApplication::instance());
}

} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

private slots:
    void errorsInEventHandlersBecomeBoxes_data();
    void errorsInEventHandlersBecomeBoxes();
    void toolTipsCanBeSuppressed();

    void translationLoading();

    void wellFormedMessages_data();
    void wellFormedMessages();

    void skins();
    void skinNamesEndWithOurOwn();
};

void tst_Application::errorsInEventHandlersBecomeBoxes_data()
{
    // The enum travels through the data table as an int, since it is not declared as a meta-type;
    // the test casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("program error") << int(Thrower::ProgramError) << QStringLiteral("Failed to add table.");
    // A standard exception gets a prefix before its what() text, while the program's own exception
    // shows its text alone.
    QTest::newRow("standard exception") << int(Thrower::StandardError)
                                        << QStringLiteral("Exception occured: bad index");
    QTest::newRow("anything else") << int(Thrower::Other) << QStringLiteral("Fatal Exception Occured");
}

void tst_Application::errorsInEventHandlersBecomeBoxes()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    Thrower thrower;
    thrower.kind = Thrower::Kind(kind);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    // Posted rather than sent, so that the throw happens in the event loop and not in this
    // function. The queue takes ownership, hence the new.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // QTRY_COMPARE runs the event loop while it waits, and that is where the posted event is
    // delivered.
    QTRY_COMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Error"));
    QCOMPARE(answerer.lastText(), text);

    // The event loop goes on delivering.
    thrower.kind = Thrower::Nothing;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // One throwing delivery plus one quiet delivery makes 2.
    QTRY_COMPARE(thrower.delivered, 2);
}

void tst_Application::toolTipsCanBeSuppressed()
{
    ToolTipCounter counter;
    // sendEvent does not take ownership, so one event on the stack serves both sends.
    QHelpEvent toolTip(QEvent::ToolTip, QPoint(), QPoint());
    app()->setToolTipsSuppressed(true);
    QCoreApplication::sendEvent(&counter, &toolTip);
    QCOMPARE(counter.toolTips, 0);
    app()->setToolTipsSuppressed(false);
    QCoreApplication::sendEvent(&counter, &toolTip);
    QCOMPARE(counter.toolTips, 1);
}

void tst_Application::translationLoading()
{
    QTemporaryDir dir;
    app()->setTranslationFolder(dir.path());
    app()->setTranslationPattern(QStringLiteral("Thinkweave_%1"));

    // No file: silently nothing.
    app()->loadLanguage(QStringLiteral("fr"));
    // No top-level widget means no warning box. This also relies on the earlier tests leaving none
    // behind.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);

    // A file that does not load: a non-modal warning, the built-in texts stay.
    QFile broken(dir.filePath(QStringLiteral("Thinkweave_xx.qm")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    app()->loadLanguage(QStringLiteral("xx"));
    Orvan::UIUtil::MessageBox *box = nullptr;
    // loadLanguage hands back no box, so the test looks for it among the top-level widgets.
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *candidate = qobject_cast<Orvan::UIUtil::MessageBox *>(widget))
            box = candidate;
    }
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Failed to find translation"));
    QCOMPARE(box->text(), QStringLiteral("Failed to load translation Thinkweave_xx in folder %1").arg(dir.path()));
    // Nothing else closes the box here, and it would stay among the top-level widgets.
    delete box;

    // lrelease writes its result beside the source by default, so this becomes Thinkweave_de.qm in
    // the folder already set.
    const QString ts = dir.filePath(QStringLiteral("Thinkweave_de.ts"));
    QFile source(ts);
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The bytes C3 96 are "Ö" in UTF-8. The literal is split after them because the "f" that
    // follows would otherwise be read as part of the hex escape.
    source.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">"
                 "<context><name>Orvan::Test</name><message><source>Open</source>"
                 "<translation>\xc3\x96" "ffnen</translation></message></context></TS>\n");
    source.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral("lrelease"), {QStringLiteral("-silent"), ts});
    // waitForFinished also returns false when the program cannot be started, so a missing tool
    // skips the test instead of failing it.
    if (!lrelease.waitForFinished() || lrelease.exitCode() != 0)
        QSKIP("lrelease is not available to build a translation");
    app()->loadLanguage(QStringLiteral("de"));
    QCOMPARE(QCoreApplication::translate("Orvan::Test", "Open"), QStringLiteral("Öffnen"));
}

void tst_Application::wellFormedMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("show") << QStringLiteral("show") << true;
    QTest::newRow("two paths") << QStringLiteral("open a?b") << true;
    QTest::newRow("absolute path with blanks") << QStringLiteral("open /home/u/My Map.twvd") << true;
    QTest::newRow("web address") << QStringLiteral("open https://example.org/m.twvd") << true;
    QTest::newRow("no path") << QStringLiteral("open ") << false;
    // Splitting at "?" gives "a", an empty path and "b"; one empty path is enough to refuse the
    // message.
    QTest::newRow("empty path between") << QStringLiteral("open a??b") << false;
    QTest::newRow("control character") << QStringLiteral("open a\nb") << false;
    QTest::newRow("other command") << QStringLiteral("quit") << false;
    QTest::newRow("show with more") << QStringLiteral("show now") << false;
    QTest::newRow("open without blank") << QStringLiteral("opena") << false;
}

void tst_Application::wellFormedMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QCOMPARE(SingleApplication::isWellFormedMessage(message), accepted);
}

void tst_Application::skins()
{
    Application::setSkin(QStringLiteral("PinkSky"));
    QVERIFY(app()->styleSheet().contains(QStringLiteral("PinkSky.png")));
    QVERIFY(app()->styleSheet().contains(QStringLiteral("QSplitter")));
    Application::setSkin(QStringLiteral("Kids"));
    // Leaving a style sheet skin has to clear its sheet, or the old look would lie over the new
    // style.
    QCOMPARE(app()->styleSheet(), QString());

    Application::setSkin(QStringLiteral("CalmBlue"));
    QVERIFY(app()->styleSheet().contains(QStringLiteral("Bluehills.png")));
    Application::setSkin(QStringLiteral("Fusion"));
    QCOMPARE(app()->styleSheet(), QString());
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));

    // An unknown key leaves the style as it was.
    Application::setSkin(QStringLiteral("NoSuchStyle"));
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    // Skin names are case-sensitive: this is a (missing) Qt style, not the sheet.
    Application::setSkin(QStringLiteral("pinksky"));
    QCOMPARE(app()->styleSheet(), QString());
}

void tst_Application::skinNamesEndWithOurOwn()
{
    const QStringList names = Application::skinNames();
    // Counted from the end, because the number of Qt styles before these three depends on the
    // platform.
    QCOMPARE(names.mid(names.size() - 3),
             (QStringList{QStringLiteral("Kids"), QStringLiteral("CalmBlue"), QStringLiteral("PinkSky")}));
    QCOMPARE(names.mid(0, names.size() - 3), QStyleFactory::keys());
}

int main(int argc, char *argv[])
{
    TestSupport::SettingsSandbox::useOwnHome();
    // A fresh UUID gives each run its own identifier, so two runs at the same time do not share
    // one.
    Application application(QStringLiteral("tw-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces),
                            argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
