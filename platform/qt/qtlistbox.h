#pragma once

#include "platform/qt/qtcontrols.h"
#include "platform/qt/termlistmodel_p.h"
#include "platform/qt/uniformlistview_p.h"

#include <optional>

namespace quendral::platform::qt {

/// The list view of a list box. While it is hidden, the first row and the
/// highlight set from outside wait for it to be shown: a hidden view's scroll bar
/// and viewport follow its size only when it is shown.
///
/// While the view does not have the focus, a highlight set from outside selects
/// the row without making it the view's current one: Qt's accessibility reports
/// the current row of a list as focused, and a screen reader would follow that
/// false focus away from the entry box at every keystroke. The highlighted row
/// becomes current when the view takes the focus, so that its own keys start
/// there.
class TermListView : public UniformListView
{
    Q_OBJECT

public:
    explicit TermListView(QWidget *parent);

    /// Highlights a row and, unless it stands in view, scrolls only as far as it
    /// needs to be seen, or, while the view is hidden, does so when it is next
    /// shown; a row outside the list clears the highlight and leaves the list
    /// where it is.
    void setSelectedRow(int row);
    /// The first row in view; while the view is hidden, the first row it will show.
    int firstRow() const;
    /// The rows that stand wholly in view at the view's height, shown or hidden.
    int wholeRowsInView() const;
    /// Scrolls so that a row is the first in view, as far as the list goes, or,
    /// while the view is hidden, when it is next shown.
    void setFirstRow(int row);
    /// The highlighted row; -1 for none.
    int selectedRow() const;
    /// Moves the highlight as the view's own keys do, scrolling only as far as
    /// needed.
    void moveSelectedRow(ListMove move);
    /// Shows another term list, which must outlive the view; nullptr for none.
    void setTermList(const core::TermList *terms);
    /// The whole text of the highlighted term, however long its row is drawn cut;
    /// empty with nothing highlighted.
    QString selectedTermText() const { return m_model.termText(m_selectedRow); }

Q_SIGNALS:
    /// The copy shortcut was pressed while the view had the focus.
    void copyRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void reset() override;

private:
    void select(const QModelIndex &index);
    /// The first row in view that scrolling can reach for a row, the list's end
    /// taken into account.
    int reachableFirstRow(int row) const;

    TermListModel m_model;
    /// The selected row, followed from the selection model's changes: reading the
    /// selection model's selection copies it, and the highlight is read at every
    /// keystroke.
    int m_selectedRow = -1;
    /// Set while hidden, applied when shown: the first row, then the highlight.
    std::optional<int> m_firstRowWhenShown;
    bool m_scrollWhenShown = false;
};

class QtListBox : public QtControl<ListBox, TermListView>
{
public:
    QtListBox(TermListView *view, const TwipsScale &scale, QObject *context);

    void setTermList(const core::TermList *terms) override;
    int selectedIndex() const override;
    void setSelectedIndex(int index) override;
    int topIndex() const override;
    int rowsInView() const override;
    void setTopIndex(int index) override;
    std::u16string selectedText() const override;
    void moveSelection(ListMove move) override;
    void setCopyHandler(Handler handler) override { m_copyHandler = std::move(handler); }

private:
    TermListView *view() const;
    Handler m_copyHandler;
};

} // namespace quendral::platform::qt
