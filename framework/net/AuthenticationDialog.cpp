/*
 * Wraps the generated form in a dialog whose button box ends it as accepted or rejected. The
 * caller fills in site, encryption state and known credentials, runs it, and reads the fields back
 * while the dialog object still exists.
 */
#include "framework/net/AuthenticationDialog.h"

#include "ui_AuthenticationDialogBase.h"

namespace Orvan {
namespace UIUtil {

AuthenticationDialog::AuthenticationDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AuthenticationDialogBase>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete form class to delete it.
AuthenticationDialog::~AuthenticationDialog() = default;

void AuthenticationDialog::setSiteDescription(const QString &realm, const QString &host)
{
    // Both values go in with one arg() call, so a "%2" inside the realm is not replaced by the
    // host.
    m_ui->siteDescription->setText(tr("%1 at %2").arg(realm, host));
}

void AuthenticationDialog::setConnectionEncrypted(bool encrypted)
{
    m_ui->unencryptedWarning->setVisible(!encrypted);
}

QString AuthenticationDialog::siteDescription() const
{
    return m_ui->siteDescription->text();
}

void AuthenticationDialog::setUserName(const QString &name)
{
    m_ui->usernameLE->setText(name);
}

void AuthenticationDialog::setPassword(const QString &password)
{
    m_ui->passwordLE->setText(password);
}

QString AuthenticationDialog::userName() const
{
    return m_ui->usernameLE->text();
}

QString AuthenticationDialog::password() const
{
    return m_ui->passwordLE->text();
}

} // namespace UIUtil
} // namespace Orvan
