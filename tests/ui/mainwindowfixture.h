#pragma once

#include "platform/qt/qtwindow.h"
#include "recordingplatform.h"
#include "support/qtprogram.h"
#include "support/suggestionindexprobe.h"
#include "ui/frmmain.h"
#include "ui/frmstartup.h"
#include "ui/suggestionpopup.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quendral::testing {

/// The main window as the start-up brings it up, on word-list files of the test's
/// own terms in a temporary program directory, over a RecordingPlatform. Its
/// widgets are found by the names of their controls.
class MainWindowFixture
{
public:
    MainWindowFixture()
        : m_platform(m_directory.path().toStdU16String())
    {
    }

    /// Writes the three word lists and loads the main window, which then stands
    /// shown with the focus and with the suggestions' index ready. False when a file could not be written or the load
    /// failed.
    bool load(const Terms &ah, const Terms &iq, const Terms &rz)
    {
        if (!m_directory.isValid() || !writeWordLists(m_directory.path(), ah, iq, rz) || !m_frmMain.load()) {
            return false;
        }
        // The suggestions' index, built once the window is shown, is ready before
        // the tests type.
        SuggestionIndexProbe::waitForIndex(m_frmMain);
        return true;
    }

    RecordingPlatform &platform() { return m_platform; }
    const ui::FrmMain &frmMain() const { return m_frmMain; }

    /// The top-level widget of the main window; nullptr while it is not loaded.
    QWidget *window() const
    {
        const auto *window = dynamic_cast<const platform::qt::QtWindow *>(m_frmMain.window());
        return window ? window->widget() : nullptr;
    }

    /// A widget, timer or menu action of the main window by its name, or nullptr.
    template <typename Object>
    Object *find(const QString &name) const
    {
        return window() ? window()->findChild<Object *>(name) : nullptr;
    }

    QLineEdit *txtMain() const { return find<QLineEdit>(QStringLiteral("txtMain")); }
    QListView *list(const QString &name) const { return find<QListView>(name); }

    /// Whether the suggestions under the entry box are shown.
    bool suggestionsShown() const
    {
        const QListView *popup = list(QStringLiteral("lstSuggestions"));
        return popup && popup->isVisible();
    }

    /// The highlighted suggestion while they are shown, as the popup shows it;
    /// empty otherwise.
    QString highlightedSuggestion() const
    {
        const QListView *popup = list(QStringLiteral("lstSuggestions"));
        if (!popup || !popup->isVisible()) {
            return {};
        }
        const QModelIndexList selected = popup->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.front().data().toString();
    }

    /// What the display area shows (see testing::shownInDisplayArea); empty while
    /// the main window is not loaded.
    QString shownInDisplayArea() const { return window() ? testing::shownInDisplayArea(*window()) : QString(); }

    /// One tick of Timer1, as if its 30 seconds had passed. False when the timer
    /// is not there.
    bool tickTimer1() const
    {
        auto *timer = find<QTimer>(QStringLiteral("Timer1"));
        return timer && QMetaObject::invokeMethod(timer, "timeout");
    }

    /// Chooses "&About" and runs whileUp inside its modal display, with the About
    /// window's widget (nullptr when none came up). Should whileUp leave the About
    /// window up, its "OK" is clicked, so that the modal display always ends.
    void chooseAbout(const std::function<void(QWidget *about)> &whileUp)
    {
        // Destroyed on return, it takes the call along if the display never ran it.
        QObject context;
        QTimer::singleShot(0, &context, [&whileUp] {
            whileUp(visibleTopLevel(QStringLiteral("frmAbout")));
            if (QWidget *about = visibleTopLevel(QStringLiteral("frmAbout"))) {
                if (auto *ok = about->findChild<QPushButton *>(QStringLiteral("Command1"))) {
                    ok->click();
                } else {
                    about->close();
                }
            }
        });
        if (auto *mnuAbout = find<QAction>(QStringLiteral("mnuAbout"))) {
            mnuAbout->trigger();
        }
    }

private:
    QTemporaryDir m_directory;
    RecordingPlatform m_platform;
    ui::FrmStartUp m_frmStartUp{m_platform};
    ui::FrmMain m_frmMain{m_platform, m_frmStartUp};
};

/// The name of the widget that holds the keyboard focus, empty when none does.
inline QString focusedWidgetName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

/// The lookup's firstLetter as a text, empty while it holds none.
inline QString firstLetterOf(const core::Lookup &lookup)
{
    const auto letter = lookup.firstLetter();
    return letter ? QString(QChar(*letter)) : QString();
}

/// The text of the highlighted entry of a list view; empty when none is.
inline QString highlightedTerm(const QListView &list)
{
    QStringList terms;
    for (const QModelIndex &index : list.selectionModel()->selectedIndexes()) {
        terms << index.data().toString();
    }
    return terms.join(QStringLiteral(" | "));
}

/// The row of the highlighted entry of a list view, or -1.
inline int highlightedRow(const QListView &list)
{
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

/// Whether the row of a list view can be seen in its viewport, wholly or in part.
inline bool isInView(const QListView &list, int row)
{
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    return rect.isValid() && rect.intersects(list.viewport()->rect());
}

/// A click of the left button as the user makes it. A double click is a click,
/// then a second press that Qt delivers as a press and a double click, then the
/// release; QTest::mouseDClick alone sends only the double click.
inline void clickAsUser(QWidget &widget, QPoint position, bool twice = false)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, position);
    if (twice) {
        QTest::mousePress(&widget, Qt::LeftButton, {}, position);
        QTest::mouseDClick(&widget, Qt::LeftButton, {}, position);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, position);
    }
}

} // namespace quendral::testing
