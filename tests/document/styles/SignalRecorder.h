#pragma once

#include <QObject>
#include <QStringList>

// Listens to every signal of an object whose name contains "Changed" and keeps the names
// in the order they came, so a test sees exactly what a reader or copy announced.
class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SignalRecorder(QObject *watched);

    QStringList names;
    int count(const QString &name) const { return names.count(name); }
    void clear() { names.clear(); }

private slots:
    void record();
};
