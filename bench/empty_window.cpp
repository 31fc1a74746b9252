// The floor of a program's start-up: an empty Qt window of the program's size, shown and painted
// the same way, ending once it has been painted. With --families it also fills a list with the
// installed families, sorted as a typeface list is, which a font viewer cannot do without.
// Usage: bench_empty_window WIDTH HEIGHT [--families]
#include "quitwhenshown.h"

#include <QApplication>
#include <QCollator>
#include <QFontDatabase>
#include <QListWidget>
#include <QWidget>

#include <algorithm>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QWidget window;
    window.resize(arguments.value(1, QStringLiteral("857")).toInt(),
                  arguments.value(2, QStringLiteral("283")).toInt());
    if (arguments.contains(QStringLiteral("--families"))) {
        auto *list = new QListWidget(&window);
        list->setGeometry(8, 56, 193, 217);
        QStringList families = QFontDatabase::families();
        families << QStringLiteral("Default");
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(families.begin(), families.end(), collator);
        list->addItems(families);
    }
    QuitWhenShown quitWhenShown;
    window.installEventFilter(&quitWhenShown);
    window.show();
    return app.exec();
}
