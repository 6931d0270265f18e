#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QListView>

#include <cstdint>
#include <vector>

namespace quendral::platform::qt {

/// A list view of one column whose rows all share one height and show one line of
/// plain text each, as a list box does.
///
/// QListView lays out every row of its model whenever it is shown or resized, even
/// with uniform item sizes, which costs time and memory in proportion to the rows:
/// this view computes each row's place from its number instead, so that a list of
/// a million rows costs no more to show than one of ten. It paints only the rows in
/// view, straight from each row's display text, without the item delegate, and
/// repaints only the rows whose highlight changed or that scrolled into view. It
/// scrolls by whole rows and never horizontally: a text wider than the view is cut
/// at its right edge (the model keeps each row's text short enough to draw).
///
/// Everything else is QListView's: the model, the selection model, the keys and
/// clicks of the user, and what screen readers are told. The view does not support
/// icons, editing, dragging, wrapping, hidden rows, or rows fetched as it scrolls;
/// it paints the row under the pointer as any other, and after a scroll the row
/// under the pointer is found at the pointer's next move.
class UniformListView : public QListView
{
    Q_OBJECT

public:
    explicit UniformListView(QWidget *parent);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void reset() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void verticalScrollbarValueChanged(int value) override;

private:
    int rowCount() const;
    int rowHeight() const;
    /// The first row in view.
    int topRow() const;
    /// The rows that stand wholly in view; at least one.
    int rowsInView() const;
    QRect rowRect(int row) const;
    /// Scrolls the list so that a row is the first in view, as far as it goes.
    void scrollToTop(int row);
    /// Moves the painted rows to where the scroll bar now says the list stands.
    void followScrollBar();
    /// A row's text as glyphs placed from the row's top left, laid out as
    /// QPainter lays out a text.
    const QList<QGlyphRun> &glyphsOf(int row) const;
    /// Everything that the pixels of a whole screen of rows, painted over the
    /// view's own background, look by; false where they look by more (the
    /// pixels under a background that is not a solid colour, more rows in view
    /// than it can tell), or where the painter does not paint the pixels of an
    /// image one for one.
    struct ScreenLook
    {
        QRect device;
        qreal pixelRatio = 1;
        QImage::Format format = QImage::Format_Invalid;
        qint64 paletteKey = 0;
        int colourGroup = 0;
        int top = 0;
        int rows = 0;
        /// The current row where the view has the focus, which shows it; -1 otherwise.
        int current = -1;
        /// The rows in view that are selected, one bit each from the top.
        std::uint64_t selected = 0;

        bool operator==(const ScreenLook &other) const = default;
    };
    bool lookOfScreen(const QPainter &painter, const QRegion &region, ScreenLook &look) const;

    mutable int m_rowHeight = 0;
    /// The first row in view when the rows were last moved or painted in place.
    int m_shownTop = 0;
    /// The glyphs of the rows painted lately, laid out once each: laying out a
    /// text is most of the cost of painting it. A text layout's glyphs cost a
    /// fifth less to make than a QStaticText, which lays the text out by
    /// painting it on a recording device, and are drawn alike.
    mutable QHash<int, QList<QGlyphRun>> m_texts;
    /// The glyphs of the rows of the first paints after the view was shown, kept
    /// apart from the others: the first keystroke of each term shows a list that
    /// opens on the screen of the term's first letter, and the rows of the
    /// keystrokes between would have pushed that screen out of the cache.
    mutable QHash<int, QList<QGlyphRun>> m_shownTexts;
    /// Whether the view paints for the first time since it was shown.
    bool m_paintingShown = false;
    /// The pixels of the whole screens of rows of the first paints after the view
    /// was shown, the latest first: the first keystroke of a term shows the list
    /// on the screen of the term's first letter, highlighted the same way each
    /// time, and copying the screen's pixels costs a fraction of painting them.
    struct ShownScreen
    {
        ScreenLook look;
        QImage pixels;
    };
    std::vector<ShownScreen> m_shownScreens;
};

} // namespace quendral::platform::qt
