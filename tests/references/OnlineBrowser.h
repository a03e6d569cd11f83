#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

// The user's web browser, as the tests play it: registered as the opener of http addresses,
// it answers the service's authorisation page by calling the program's callback address with
// the request token and a verifier, as the service would after the user agreed.
class OnlineBrowser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    QString verifier = QStringLiteral("v123");

public slots:
    void open(const QUrl &url)
    {
        opened.append(url);
        const QUrlQuery page(url);
        QUrl callback(page.queryItemValue(QStringLiteral("oauth_callback"), QUrl::FullyDecoded));
        QUrlQuery answer;
        answer.addQueryItem(QStringLiteral("oauth_token"), page.queryItemValue(QStringLiteral("oauth_token")));
        answer.addQueryItem(QStringLiteral("oauth_verifier"), verifier);
        callback.setQuery(answer);
        QNetworkReply *reply = m_manager.get(QNetworkRequest(callback));
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

private:
    QNetworkAccessManager m_manager;
};
