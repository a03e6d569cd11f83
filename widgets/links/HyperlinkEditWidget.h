/*
 * Declares an abstract widget for editing a hyperlink, split between the form here and a host
 * subclass that owns the data. Radio, field and button slots push edits out through the pure
 * virtual setters; the handle slots bring changes back in. A host has to join the two, since the
 * controls do not follow a setter by themselves. refresh() belongs after construction, and
 * setSafe() before the host uses the link.
 */
#pragma once

#include "widgets/links/LinkEditForm.h"

#include <QByteArray>
#include <QMap>
#include <QUrl>
#include <QUuid>
#include <QWidget>

class QPushButton;
class QVariant;

namespace Orvan {
namespace OrvanUtil {

// Edits one hyperlink (title, target of one of five kinds, contained file). The widget
// keeps no link data: a host subclass stores it and calls the handle slots on change.
class HyperlinkEditWidget : public QWidget
{
    Q_OBJECT
public:
    HyperlinkEditWidget(bool showTitle, bool ideaLinks, bool containedFileControls,
                        QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HyperlinkEditWidget() override;

    // Reloads every control from the host.
    void refresh();
    QLineEdit *titleEdit() const { return m_form.titleLE; }

    // The getters are asked afresh whenever the form needs a value, so they should return what the
    // setters last stored.
    virtual void setTitle(const QString &title) = 0;
    virtual QString title() const = 0;
    virtual void setURL(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    virtual void setFileContained(bool contained) = 0;
    virtual bool fileContained() const = 0;
    virtual bool fileCanBeContained() const = 0;
    virtual bool isLocked() const = 0;
    virtual void setFileBlob(const QByteArray &bytes) = 0;
    virtual QByteArray fileBlob() const = 0;
    virtual QString defaultFolder() const = 0;
    virtual QString documentFileName() const = 0;
    virtual QMap<QUuid, QString> ideas() const = 0;
    virtual void launch() = 0;

public slots:
    void fileTypeRBPressed();
    void webTypeRBPressed();
    void mailTypeRBPressed();
    void otherTypeRBPressed();
    void ideaTypeRBPressed();
    void browseClicked();
    void launchClicked();
    void fileContainedClicked();
    void saveClicked();
    void fileNameLEFinished();
    void titleLEFinished();
    // The variant must hold a QFileInfo; only its file name is used, and the bytes come from the
    // path in url().
    void doLoadFile(const QVariant &fileInfo);
    void dontLoadFile();
    void handleIsLockedChanged(const QUuid &uuid, bool locked);
    void handleTitleChanged(const QString &text);
    void handleUrlChanged(const QUrl &url);
    void handleFileContainedChanged(bool contained);
    void handleFileCanBeContainedChanged(bool canBeContained);
    void handleIdeasChanged();
    // Writes every edit still pending to the host.
    void setSafe();

protected:
    const LinkEditForm &form() const { return m_form; }
    QPushButton *launchButton() const { return m_launchPB; }

private:
    void updateFromUrl();
    void commitUrl();
    void clearLink(LinkEditForm::Page page);
    bool isIdeaLink(const QUrl &url) const;
    void applyLockedState();
    void showContainedFileControls();

    LinkEditForm m_form;
    QPushButton *m_launchPB = nullptr;
    bool m_showTitle;
    bool m_ideaLinks;
    // Copy of ideas() from the last handleIdeasChanged(), empty when idea links are not offered.
    QMap<QUuid, QString> m_ideas;
};

} // namespace OrvanUtil
} // namespace Orvan
