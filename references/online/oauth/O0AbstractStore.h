#pragma once

#include <QObject>
#include <QString>

// Where an OAuth client keeps its token state between runs: one text per key.
class O0AbstractStore : public QObject
{
    Q_OBJECT
public:
    explicit O0AbstractStore(QObject *parent = nullptr);
    ~O0AbstractStore() override;

    // The text stored under the key, or the default when the key was never written.
    virtual QString readValue(const QString &key, const QString &defaultValue = QString()) = 0;
    virtual void writeValue(const QString &key, const QString &value) = 0;
};
