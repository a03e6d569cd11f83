#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AuthenticationDialogBase;
}

namespace Orvan {
namespace UIUtil {

// Asks for a user name and a password for one site.
class AuthenticationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AuthenticationDialog(QWidget *parent = nullptr);
    ~AuthenticationDialog() override;

    void setSiteDescription(const QString &realm, const QString &host);
    // Without encryption the dialog warns that the credentials travel readable.
    void setConnectionEncrypted(bool encrypted);
    QString siteDescription() const;
    void setUserName(const QString &name);
    void setPassword(const QString &password);
    QString userName() const;
    QString password() const;

private:
    std::unique_ptr<Ui::AuthenticationDialogBase> m_ui;
};

} // namespace UIUtil
} // namespace Orvan
