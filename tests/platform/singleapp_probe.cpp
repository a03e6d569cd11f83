// A program start for the two-process tests: the first start with an id waits for
// messages and prints each one; a later start sends its message and ends with 0.
#include "platform/singleapp/SingleInstanceApplication.h"

#include <cstdio>
#include <memory>

namespace {

class StrictApplication : public Platform::SingleInstanceApplication
{
public:
    using Platform::SingleInstanceApplication::SingleInstanceApplication;

protected:
    bool acceptMessage(const QString &message) const override
    {
        return message.startsWith(QLatin1String("ok"));
    }
};

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Usage: singleapp_probe <id> [--strict] [--timeout=<ms>] [message]
    if (argc < 2)
        return 2;
    const QString id = QString::fromLocal8Bit(argv[1]);
    bool strict = false;
    int timeoutMs = 5000;
    QString message = QStringLiteral("show");
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--strict"))
            strict = true;
        else if (arg.startsWith(QLatin1String("--timeout=")))
            timeoutMs = arg.mid(10).toInt();
        else
            message = arg;
    }

    std::unique_ptr<Platform::SingleInstanceApplication> app;
    if (strict)
        app = std::make_unique<StrictApplication>(id, argc, argv);
    else
        app = std::make_unique<Platform::SingleInstanceApplication>(id, argc, argv);

    if (app->isRunning()) {
        const bool sent = app->sendMessage(message, timeoutMs);
        say(sent ? QStringLiteral("sent:1") : QStringLiteral("sent:0"));
        return 0;
    }
    QObject::connect(app.get(), &Platform::SingleInstanceApplication::messageReceived,
                     [](const QString &received) { say(QStringLiteral("received:") + received); });
    say(QStringLiteral("primary"));
    return app->exec();
}
