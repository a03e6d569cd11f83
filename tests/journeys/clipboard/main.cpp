// Holds a text on the X clipboard of the display it runs on, as another program a person
// copies from would: until another program takes the clipboard or a minute has passed.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QString::fromUtf8(file.readAll()));
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, &QApplication::quit);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    QTextStream(stdout) << "held" << Qt::endl;
    return app.exec();
}
