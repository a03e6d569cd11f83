#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

namespace Ui {
class HelpSupportDialogBase;
}

namespace Orvan {
namespace HelpLib {

// The support contact details, with a button that opens the support web site.
class HelpSupportDialogImpl : public QDialog
{
    Q_OBJECT
public:
    explicit HelpSupportDialogImpl(QWidget *parent = nullptr);
    ~HelpSupportDialogImpl() override;

    // The HTML the dialog shows, from the product's identity texts.
    static QString supportText();

public slots:
    void okClicked();
    void gotoSupportClicked();
    void supportInfoAnchorClicked(const QUrl &url);

private:
    std::unique_ptr<Ui::HelpSupportDialogBase> m_ui;
};

} // namespace HelpLib
} // namespace Orvan
