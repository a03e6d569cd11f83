#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <Qt>

class QObject;
class QWidget;

namespace Orvan {
namespace OrvanUtil {

class HyperlinkEditDialog;

// The data source of a hyperlink dialog. The dialog belongs to its parent widget; the
// client only remembers it.
class HyperlinkEditDialogClient
{
public:
    virtual ~HyperlinkEditDialogClient();

    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
    virtual bool fileContained() const = 0;
    virtual QByteArray fileBlob() const = 0;
    virtual QMap<QUuid, QString> ideas() const = 0;
    virtual bool isLocked() const = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void setURL(const QUrl &url) = 0;
    virtual void setFileContained(const bool &contained) = 0;
    virtual void setFileBlob(const QByteArray &bytes) = 0;
    virtual QString defaultFolder() const = 0;
    virtual QString documentFileName() const = 0;
    // Sends titleChanged(const QString&) and isLockedChanged(const QUuid&, bool); may be null.
    virtual QObject *notifier() const = 0;

    // Creates the dialog on first use; later calls keep the first one.
    void openDialog(bool showTitle, bool containedFileControls, bool ideaLinks, QWidget *parent,
                    bool modal, Qt::WindowFlags flags = Qt::WindowFlags());
    void refreshDialog();
    // The dialog's exec() result; 0 without a dialog.
    int execDialog();
    HyperlinkEditDialog *dialog() const;

private:
    QPointer<HyperlinkEditDialog> m_dialog;
};

} // namespace OrvanUtil
} // namespace Orvan
