/*
 * Checks two signal gates by feeding their inputs and counting what they emit. Both remember their
 * state and emit from an input only when the result changes, while sendOutput() repeats the
 * current result on request. Each spy is attached after the gate is built, so it sees nothing from
 * construction.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/LogicGates.h"

#include <QSignalSpy>
#include <QTest>

using Orvan::UIUtil::LogicAND;
using Orvan::UIUtil::LogicSPLIT;

class tst_LogicGates : public QObject
{
    Q_OBJECT
private slots:
    void andEmitsOnlyChanges_data();
    void andEmitsOnlyChanges();
    void andSendOutput();
    void split();
};

void tst_LogicGates::andEmitsOnlyChanges_data()
{
    QTest::addColumn<bool>("start1");
    QTest::addColumn<bool>("start2");
    QTest::addColumn<QString>("steps");   // "1+" sets input 1 true, "2-" input 2 false ...
    QTest::addColumn<QString>("outputs"); // the values emitted, in order

    QTest::newRow("same value again") << true << true << "1+ 2+" << "";
    // Input 2 stays off, so the result is false throughout and nothing is emitted.
    QTest::newRow("input 1 while input 2 is off") << false << false << "1+ 1- 1+" << "";
    // Every step flips the result: false, true, false, true.
    QTest::newRow("both on, one off and on") << true << true << "1- 1+ 2- 2+" << "0101";
    // 2+ gives true and 1- gives false; 2- and 1+ change nothing, as the other input is off each
    // time; the last 2+ gives true again.
    QTest::newRow("completing the pair") << true << false << "2+ 1- 2- 1+ 2+" << "101";
}

void tst_LogicGates::andEmitsOnlyChanges()
{
    QFETCH(bool, start1);
    QFETCH(bool, start2);
    QFETCH(QString, steps);
    QFETCH(QString, outputs);
    LogicAND gate(nullptr, "logicand_autorotate", start1, start2);
    QCOMPARE(gate.objectName(), QStringLiteral("logicand_autorotate"));
    QSignalSpy spy(&gate, &LogicAND::output);
    const QStringList parts = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : parts) {
        // A step is two characters: the input's number, then its sign.
        const bool value = step.at(1) == QLatin1Char('+');
        if (step.at(0) == QLatin1Char('1'))
            gate.input1(value);
        else
            gate.input2(value);
    }
    QString emitted;
    for (const QList<QVariant> &args : qAsConst(spy))
        emitted += args.at(0).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(emitted, outputs);
}

void tst_LogicGates::andSendOutput()
{
    LogicAND gate(nullptr, nullptr, true, false);
    QSignalSpy spy(&gate, &LogicAND::output);
    // Two calls give two signals, although the result stays false.
    gate.sendOutput();
    gate.sendOutput();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    // Completing the pair emits the third signal by itself; the sendOutput() below adds the
    // fourth.
    gate.input2(true);
    gate.sendOutput();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(3).at(0).toBool(), true);
}

void tst_LogicGates::split()
{
    LogicSPLIT split;
    QSignalSpy on(&split, &LogicSPLIT::on);
    QSignalSpy off(&split, &LogicSPLIT::off);
    // The gate starts in the off state, so a first false is no change.
    split.input(false);
    QCOMPARE(on.count() + off.count(), 0);
    split.input(true);
    split.input(true);
    QCOMPARE(on.count(), 1);
    split.input(false);
    QCOMPARE(off.count(), 1);
    // Only the signal of the current state is repeated, so the count of on() stays at 1.
    split.sendOutput();
    QCOMPARE(off.count(), 2);
    QCOMPARE(on.count(), 1);
}

TW_TEST_GUILESS_MAIN(tst_LogicGates)
#include "tst_logicgates.moc"
