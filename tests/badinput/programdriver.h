#pragma once

#include "app/startup.h"
#include "platform/qt/qtplatform.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quendral::badinput {

/// The visible top-level widget of that name, or nullptr.
inline QWidget *visibleTopLevel(const QString &name)
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

/// The message box that is up, or nullptr.
inline QMessageBox *messageBoxShown()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

/// Chooses "E&xit" on the main window.
inline void chooseExit(QWidget &mainWindow)
{
    if (auto *exit = mainWindow.findChild<QAction *>(QStringLiteral("mnuExit"))) {
        exit->trigger();
    }
}

/// What the start-up has come to: the main window, shown, or the message box that
/// ends it. Exactly one of the two is set.
struct StartUpResult
{
    QWidget *mainWindow = nullptr;
    QMessageBox *messageBox = nullptr;
};

/// Runs the program as main() does, with the real Qt platform, on a program
/// directory; gives its exit status. whenReady runs once, as soon as the main
/// window is shown or a message box is up, inside the program's own event loop
/// (or the message box's, during the start-up). It must end the program: choose
/// "E&xit" or answer the message box.
inline int runProgram(const QString &directory, const std::function<void(const StartUpResult &)> &whenReady)
{
    platform::qt::QtPlatform platform(directory.toStdU16String());
    QTimer poll;
    constexpr int pollMilliseconds = 10;
    poll.setInterval(pollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const StartUpResult result{visibleTopLevel(QStringLiteral("frmMain")), messageBoxShown()};
        if (result.mainWindow || result.messageBox) {
            poll.stop();
            whenReady(result);
        }
    });
    poll.start();
    return app::runQuendral(platform);
}

/// Types a text into a widget a character at a time, as a keyboard does: '\b' is
/// the backspace key, and a character beyond the basic plane (an emoji) comes
/// as one key with its two UTF-16 code units, as an input method sends it.
inline void typeText(QWidget &widget, const QString &text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (character == u'\b') {
            QTest::keyClick(&widget, Qt::Key_Backspace);
            continue;
        }
        const qsizetype length = character.isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, text.mid(index, length), Qt::NoModifier);
        index += length - 1;
    }
}

} // namespace quendral::badinput
