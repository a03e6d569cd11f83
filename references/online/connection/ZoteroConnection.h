#pragma once

#include "references/online/tree/ZoteroTreeItem.h"

#include <QJsonDocument>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace Orvan {
namespace ZoteroMan {

// One linked account of the online reference library, shown as a top node of the tree. It
// links the account and reads the account's lists; turning them into tree nodes is the
// model's work. Progress is reported by signals carrying the connection number first.
class ZoteroConnection : public ZoteroTreeItem
{
    Q_OBJECT
public:
    enum State {
        Initialized = 0,
        Connecting = 1,
        Connected = 2,
        ReadingData = 3,
        DataRead = 4,
        Error = 5,
    };

    ZoteroConnection(ZoteroTreeItem *parentItem, int number);
    ~ZoteroConnection() override;

    virtual int number() const = 0;
    virtual QString name() const = 0;
    virtual QString userId() const = 0;
    virtual QStringList groupIds() const = 0;
    virtual QMap<QString, QJsonDocument> groupCollections() const = 0;
    virtual QMap<QString, QJsonDocument> groupItems() const = 0;
    virtual int state() const = 0;
    virtual QString stateText() const = 0;
    virtual QString lastError() const = 0;
    virtual QJsonDocument collections() const = 0;
    virtual QJsonDocument items() const = 0;
    virtual QJsonDocument groups() const = 0;
    virtual void setGroupIds(const QStringList &ids) = 0;

public slots:
    virtual void refresh(QWidget *widget) = 0;
    virtual void handleConnect() = 0;
    virtual void readZoteroData() = 0;

signals:
    void refreshStarted(int number);
    void refreshEnded(int number, bool ok);
    void connectStarted(int number);
    void connectEnded(int number, bool ok);
    void readDataStarted(int number);
    void readDataEnded(int number, bool ok);
};

} // namespace ZoteroMan
} // namespace Orvan
