#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPicture>
#include <QUrl>
#include <QVariant>

#include <memory>

class QResizeEvent;

namespace Ui {
class HelpAboutDialogBase;
}

namespace Orvan {
namespace HelpLib {

// The product's name, version and build, the Qt and SSL versions, the copyright line, a
// picture and the copyright notice read from beside the program.
class HelpAboutDialogImpl : public QDialog
{
    Q_OBJECT
public:
    // With download set, a notice missing beside the program is fetched from the download site.
    explicit HelpAboutDialogImpl(QWidget *parent = nullptr, bool download = false);
    ~HelpAboutDialogImpl() override;

    // A null picture is ignored.
    void setPicture(const QPicture &picture);

    // The notice file for the user's language when it exists, else the general one.
    static QString copyrightFilePath();
    // The lines of the information label.
    static QString infoText();

public slots:
    void okClicked();
    void infoAnchorClicked(const QUrl &url);
    void onCopyrightFileDownloaded(const QVariant &key, const QByteArray &data);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPicture();

    std::unique_ptr<Ui::HelpAboutDialogBase> m_ui;
    QPicture m_picture;
};

} // namespace HelpLib
} // namespace Orvan
