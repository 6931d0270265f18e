#include "platform/qt/qtlistbox.h"

#include <QKeyEvent>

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
        scrollToMiddle(index);
    } else {
        m_scrollWhenShown = true;
    }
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
    const QModelIndex index = m_model.index(movedIndex(move, selectedRow(), rows, rowsPerPage()), 0);
    select(index);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

int TermListView::rowsPerPage() const
{
    // As the view's own Page Down: as many rows as the viewport holds.
    const int rowHeight = sizeHintForRow(0);
    return rowHeight > 0 ? std::max(1, viewport()->height() / rowHeight) : 1;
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

void TermListView::scrollToMiddle(const QModelIndex &index)
{
    if (!index.isValid() || viewport()->rect().contains(visualRect(index))) {
        return;
    }
    // In the middle of the view, the terms on either side of the match show too.
    scrollTo(index, QAbstractItemView::PositionAtCenter);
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
    UniformListView::reset();
}

void TermListView::showEvent(QShowEvent *event)
{
    UniformListView::showEvent(event);
    if (m_scrollWhenShown) {
        m_scrollWhenShown = false;
        scrollToMiddle(m_model.index(selectedRow(), 0));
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
