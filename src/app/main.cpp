#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glyvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Glyvora"));
    QApplication::setApplicationVersion(QStringLiteral(GLYVORA_VERSION));

    QMainWindow window;
    window.setObjectName(QStringLiteral("Window1"));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
