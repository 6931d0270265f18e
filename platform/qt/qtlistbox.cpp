#include "platform/qt/qtlistbox.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace quendral::platform::qt {

TermListView::TermListView(QWidget *parent)
    : UniformListView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TermListView::setSelectedRow(int row)
{
    const QModelIndex index = m_model.index(row, 0);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // Successive prefixes often find the same entry; selecting it again would only
    // take the selection model through its signals for nothing.
    if (row != m_selectedRow) {
        select(index);
    }
    if (isVisible()) {
        scrollTo(index, QAbstractItemView::EnsureVisible);
    } else {
        m_scrollWhenShown = true;
    }
}

int TermListView::firstRow() const
{
    return m_firstRowWhenShown.value_or(verticalScrollBar()->value());
}

int TermListView::wholeRowsInView() const
{
    if (m_model.rowCount() == 0) {
        return 0;
    }
    // From the view's own height: a hidden view has its new size at once, but its
    // viewport takes it only when the view is shown. The rows all share a height.
    const int rowHeight = visualRect(m_model.index(0, 0)).height();
    return rowHeight > 0 ? contentsRect().height() / rowHeight : 0;
}

int TermListView::reachableFirstRow(int row) const
{
    // As the scroll bar's range: the last row never rises above the bottom row.
    return std::clamp(row, 0, std::max(0, m_model.rowCount() - std::max(1, wholeRowsInView())));
}

void TermListView::setFirstRow(int row)
{
    if (m_model.rowCount() == 0) {
        return;
    }
    const int first = reachableFirstRow(row);
    if (!isVisible()) {
        m_firstRowWhenShown = first;
        return;
    }
    scrollTo(m_model.index(first, 0), QAbstractItemView::PositionAtTop);
}

void TermListView::select(const QModelIndex &index)
{
    if (!hasFocus()) {
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // The view's own scrolling to a new current entry is held back: the caller
    // scrolls as it needs, and the list would move twice, once for nothing.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(autoScrolls);
}

void TermListView::moveSelectedRow(ListMove move)
{
    const int rows = m_model.rowCount();
    if (rows == 0) {
        return;
    }
    // A page as the view's own Page Down: as many rows as the viewport holds.
    const int page = std::max(1, wholeRowsInView());
    const QModelIndex index = m_model.index(movedIndex(move, selectedRow(), rows, page), 0);
    select(index);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TermListView::focusInEvent(QFocusEvent *event)
{
    const QModelIndex selected = m_model.index(selectedRow(), 0);
    if (selected.isValid() && selected != currentIndex()) {
        selectionModel()->setCurrentIndex(selected, QItemSelectionModel::NoUpdate);
    }
    UniformListView::focusInEvent(event);
}

void TermListView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        Q_EMIT copyRequested();
        return;
    }
    UniformListView::keyPressEvent(event);
}

void TermListView::setTermList(const core::TermList *terms)
{
    m_model.setTermList(terms);
}

int TermListView::selectedRow() const
{
    return m_selectedRow;
}

void TermListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // One row at most is selected, and every row can be: a selection that gains a
    // row gains that one row; one that only loses rows loses the selected one.
    if (!selected.isEmpty()) {
        m_selectedRow = selected.front().top();
    } else if (!deselected.isEmpty()) {
        m_selectedRow = -1;
    }
    UniformListView::selectionChanged(selected, deselected);
}

void TermListView::reset()
{
    // The selection model forgets its selection on a reset of the model without
    // telling of it.
    m_selectedRow = -1;
    m_firstRowWhenShown.reset();
    UniformListView::reset();
}

void TermListView::showEvent(QShowEvent *event)
{
    // The view has its size by now: the size it took while hidden comes before
    // the show event.
    UniformListView::showEvent(event);
    if (m_firstRowWhenShown) {
        const int first = *m_firstRowWhenShown;
        m_firstRowWhenShown.reset();
        scrollTo(m_model.index(first, 0), QAbstractItemView::PositionAtTop);
    }
    if (m_scrollWhenShown) {
        m_scrollWhenShown = false;
        scrollTo(m_model.index(selectedRow(), 0), QAbstractItemView::EnsureVisible);
    }
}

QtListBox::QtListBox(TermListView *view, const TwipsScale &scale, QObject *context)
    : QtControl(view, scale)
{
    QObject::connect(view, &TermListView::copyRequested, context, [this] { runHandler(m_copyHandler); });
    QObject::connect(view, &QAbstractItemView::doubleClicked, context, [this] { runHandler(m_copyHandler); });
}

TermListView *QtListBox::view() const
{
    return m_widget.data();
}

void QtListBox::setTermList(const core::TermList *terms)
{
    if (view()) {
        view()->setTermList(terms);
    }
}

int QtListBox::selectedIndex() const
{
    return view() ? view()->selectedRow() : -1;
}

void QtListBox::setSelectedIndex(int index)
{
    if (view()) {
        view()->setSelectedRow(index);
    }
}

int QtListBox::topIndex() const
{
    return view() ? view()->firstRow() : 0;
}

int QtListBox::rowsInView() const
{
    return view() ? view()->wholeRowsInView() : 0;
}

void QtListBox::setTopIndex(int index)
{
    if (view()) {
        view()->setFirstRow(index);
    }
}

std::u16string QtListBox::selectedText() const
{
    if (!view()) {
        return {};
    }
    // Whole, as it is copied and told: only the drawing of a long term is cut.
    return view()->selectedTermText().toStdU16String();
}

void QtListBox::moveSelection(ListMove move)
{
    if (view()) {
        view()->moveSelectedRow(move);
    }
}

} // namespace quendral::platform::qt
