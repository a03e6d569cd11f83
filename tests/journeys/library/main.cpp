// The online reference library's service as a person's account there shows it, on 127.0.0.1:
// the fake service of the library's own tests, with an account of two collections. It writes
// its address on its output once it listens, and serves until it is ended (at most an hour).
#include "tests/references/OAuthTestSupport.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The client secret the program is given in its settings.
    FakeOAuthServer service("cs");
    if (!service.isListening())
        return 1;
    service.pages.insert("/users/123/collections",
                         R"([{"key":"C1","data":{"name":"Reading"}},{"key":"C2","data":{"name":"Field Notes"}}])");
    service.pages.insert(
        "/users/123/items",
        R"([{"key":"I1","data":{"title":"On the Origin of Species","itemType":"book","date":"1859",)"
        R"("publisher":"John Murray","place":"London","collections":["C1"],)"
        R"("creators":[{"creatorType":"author","firstName":"Charles","lastName":"Darwin"}]}},)"
        R"({"key":"I2","data":{"title":"Galapagos Finches","itemType":"journalArticle","date":"1947",)"
        R"("publicationTitle":"Ibis","collections":["C2"],)"
        R"("creators":[{"creatorType":"author","firstName":"David","lastName":"Lack"}]}},)"
        R"({"key":"I3","data":{"title":"Loose Notes","itemType":"journalArticle","collections":[]}}])");
    service.pages.insert("/users/123/groups", "[]");
    QTextStream(stdout) << service.url(QStringLiteral("/")).toString() << Qt::endl;
    QTimer::singleShot(3600000, &app, &QCoreApplication::quit);
    return app.exec();
}
