#pragma once

#include <QObject>

namespace Orvan {
namespace UIUtil {

// Drives one boolean output from two boolean inputs, so that a receiver follows "both on"
// without code of its own.
class LogicAND : public QObject
{
    Q_OBJECT
public:
    LogicAND(QObject *parent, const char *name, bool input1, bool input2);

    bool value() const { return m_input1 && m_input2; }

signals:
    void output(bool value);

public slots:
    // Emits the current output unconditionally, to push the first state after wiring.
    void sendOutput();
    // Each emits only when the AND of the two inputs changes.
    void input1(bool value);
    void input2(bool value);

private:
    bool m_input1;
    bool m_input2;
};

// Turns one boolean into two parameterless signals.
class LogicSPLIT : public QObject
{
    Q_OBJECT
public:
    explicit LogicSPLIT(QObject *parent = nullptr, const char *name = nullptr, bool state = false);

    bool state() const { return m_state; }

signals:
    void on();
    void off();

public slots:
    // Emits on() or off() only when the state changes.
    void input(bool value);
    void sendOutput();

private:
    bool m_state;
};

} // namespace UIUtil
} // namespace Orvan
