#include "platform/qt/uniformlistview_p.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quendral::platform::qt {
namespace {

// Texts kept for painting before the cache starts again: several screens of rows.
constexpr qsizetype textsKept = 512;
// Texts of the first paints after the view was shown, kept apart: the screens
// that a list opens on, one for each first letter of a term.
constexpr qsizetype shownTextsKept = 1024;
// The bytes of the screens of rows kept from the first paints after the view was
// shown: the screens of the first letters a list opens on, at a scale of 1.
constexpr qsizetype shownScreenBytesKept = qsizetype{4} * 1024 * 1024;

/// The glyph runs of a laid out text, as QTextLayout::glyphRuns() gives them. That
/// merges the runs of all lines by font through a hash, which costs as much as a
/// fifth of laying a row out; a text of one line in one font has one run, the
/// line's own, and is taken from the line.
QList<QGlyphRun> glyphRunsOf(const QTextLayout &layout)
{
    if (layout.lineCount() == 1) {
        // The whole text, as QTextLayout asks its lines for it.
        QList<QGlyphRun> lineRuns = layout.lineAt(0).glyphRuns(0, static_cast<int>(layout.text().size()));
        if (lineRuns.size() <= 1) {
            return lineRuns;
        }
    }
    return layout.glyphRuns();
}

} // namespace

UniformListView::UniformListView(QWidget *parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int UniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::rowHeight() const
{
    if (m_rowHeight == 0) {
        // The height that the item delegate gives a row of text, asked once.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("Xg");
        option.features |= QStyleOptionViewItem::HasDisplay;
        m_rowHeight = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return m_rowHeight;
}

int UniformListView::topRow() const
{
    return verticalScrollBar()->value();
}

int UniformListView::rowsInView() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

QRect UniformListView::rowRect(int row) const
{
    return {0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight()};
}

QRect UniformListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) {
        return {};
    }
    return rowRect(index.row());
}

QModelIndex UniformListView::indexAt(const QPoint &point) const
{
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return {};
    }
    const int row = topRow() + point.y() / rowHeight();
    return row < rowCount() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

void UniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid()) {
        return;
    }
    const int row = index.row();
    const int top = topRow();
    const int inView = rowsInView();
    int newTop = top;
    switch (hint) {
    case EnsureVisible:
        if (row < top) {
            newTop = row;
        } else if (row >= top + inView) {
            newTop = row - inView + 1;
        }
        break;
    case PositionAtTop:
        newTop = row;
        break;
    case PositionAtBottom:
        newTop = row - inView + 1;
        break;
    case PositionAtCenter:
        newTop = row - inView / 2;
        break;
    }
    scrollToTop(newTop);
}

void UniformListView::scrollToTop(int row)
{
    QScrollBar *bar = verticalScrollBar();
    // A scroll bar that fades in and out shows itself on each change of its
    // value: it takes its own round.
    if (bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar) != 0) {
        bar->setValue(row);
        return;
    }
    // The scroll bar's value changed signal would run QAbstractScrollArea's slot,
    // which moves the rows by the difference it has kept and starts a timer for
    // the flash of a fading scroll bar, and QAbstractItemView's, which this view
    // leaves empty. Without the signal the scroll bar still takes the value,
    // repaints itself and tells accessibility of it; the view moves its rows.
    {
        const QSignalBlocker blocker(bar);
        bar->setValue(row);
    }
    followScrollBar();
}

void UniformListView::doItemsLayout()
{
    // Nothing to lay out: a row's place follows from its number. QListView's own
    // layout, which walks every row, is skipped on purpose.
    QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call)
}

void UniformListView::updateGeometries()
{
    const int inView = rowsInView();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(inView);
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - inView));
    horizontalScrollBar()->setRange(0, 0);
    // QListView's would size the scroll bars from the layout that is skipped.
    QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call)
}

int UniformListView::horizontalOffset() const
{
    return 0;
}

int UniformListView::verticalOffset() const
{
    return topRow() * rowHeight();
}

void UniformListView::scrollContentsBy(int dx, int dy)
{
    // The difference QAbstractScrollArea keeps misses the scrolls that the view
    // makes itself (see scrollToTop): the view follows the scroll bar by its own.
    static_cast<void>(dx);
    static_cast<void>(dy);
    followScrollBar();
}

void UniformListView::followScrollBar()
{
    const int top = topRow();
    const int rows = m_shownTop - top;
    m_shownTop = top;
    if (rows == 0) {
        return;
    }
    // The scroll bar counts rows; the pixels already painted move along with them,
    // unless none of them stays in view: then moving them would only be thrown away.
    if (std::abs(rows) > rowsInView()) {
        viewport()->update();
        return;
    }
    viewport()->scroll(0, rows * rowHeight());
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    static_cast<void>(modifiers);
    const int rows = rowCount();
    if (rows == 0) {
        return {};
    }
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current < 0 ? 0 : current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - rowsInView();
        break;
    case MovePageDown:
        row = current < 0 ? rowsInView() - 1 : current + rowsInView();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), modelColumn(), rootIndex());
}

void UniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex index = indexAt(rect.topLeft());
    if (index.isValid()) {
        selectionModel()->select(index, command);
    } else if (command & QItemSelectionModel::Clear) {
        selectionModel()->clearSelection();
    }
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    const int top = topRow();
    const int bottom = top + rowsInView();
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (range.parent() == rootIndex() && first <= last) {
            region += rowRect(first).united(rowRect(last));
        }
    }
    return region;
}

void UniformListView::verticalScrollbarValueChanged(int value)
{
    // QAbstractItemView asks the window system where the pointer is after every
    // scroll, to find the row now under it: a round trip to the X server on each
    // keystroke that scrolls. This view paints that row as any other and fetches
    // no rows as it scrolls, so there is nothing to do; the pointer's next move
    // finds its row.
    static_cast<void>(value);
}

bool UniformListView::isIndexHidden(const QModelIndex &index) const
{
    static_cast<void>(index);
    return false;
}

void UniformListView::reset()
{
    m_texts.clear();
    m_shownTexts.clear();
    m_shownScreens.clear();
    QListView::reset();
}

void UniformListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowHeight = 0;
        m_texts.clear();
        m_shownTexts.clear();
        m_shownScreens.clear();
    }
    QListView::changeEvent(event);
}

bool UniformListView::lookOfScreen(const QPainter &painter, const QRegion &region, ScreenLook &look) const
{
    // The background that Qt paints under the rows must cover what lay there.
    const QBrush &background = viewport()->palette().brush(viewport()->backgroundRole());
    if (!viewport()->autoFillBackground() || background.style() != Qt::SolidPattern || !background.isOpaque()
        || region != QRegion(viewport()->rect())) {
        return false;
    }
    // Painted one pixel of an image for a pixel of the device, moved by whole pixels.
    const QPaintEngine *engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr
        || engine->paintDevice()->devType() != QInternal::Image || painter.opacity() != 1.0) {
        return false;
    }
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    const qreal ratio = viewport()->devicePixelRatioF();
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio
        || transform.dx() != std::floor(transform.dx()) || transform.dy() != std::floor(transform.dy())
        || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)) {
        return false;
    }
    const QRect device = transform.mapRect(QRectF(viewport()->rect())).toAlignedRect();
    const QRegion repainted = engine->systemClip();
    if (!image->rect().contains(device) || (!repainted.isEmpty() && repainted != QRegion(device))) {
        return false;
    }
    const int top = topRow();
    const int inView = std::min(rowCount(), top + viewport()->height() / rowHeight() + 1) - top;
    if (inView > 64) {
        return false;
    }
    look.device = device;
    look.pixelRatio = ratio;
    look.format = image->format();
    look.paletteKey = palette().cacheKey();
    look.colourGroup = static_cast<int>(palette().currentColorGroup());
    look.top = top;
    look.rows = rowCount();
    look.current = hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
    look.selected = 0;
    const QItemSelectionModel *selection = selectionModel();
    for (int row = 0; row < inView && selection != nullptr; ++row) {
        if (selection->isSelected(model()->index(top + row, modelColumn(), rootIndex()))) {
            look.selected |= std::uint64_t{1} << row;
        }
    }
    return true;
}

const QList<QGlyphRun> &UniformListView::glyphsOf(int row) const
{
    const auto kept = m_texts.constFind(row);
    if (kept != m_texts.constEnd()) {
        if (m_paintingShown && !m_shownTexts.contains(row) && m_shownTexts.size() < shownTextsKept) {
            m_shownTexts.insert(row, *kept);
        }
        return *kept;
    }
    const auto shown = m_shownTexts.constFind(row);
    if (shown != m_shownTexts.constEnd()) {
        return *shown;
    }
    if (m_texts.size() >= textsKept) {
        m_texts.clear();
    }
    // Laid out as QStaticText lays out plain text, in the font it is painted in:
    // line after line, each as wide as a line can be, the leading included. A
    // line that wide never wraps, and a layout told so skips looking for the
    // places where it might.
    constexpr int widestLine = std::numeric_limits<int>::max() / 256;
    QTextLayout layout(model()->index(row, modelColumn(), rootIndex()).data(Qt::DisplayRole).toString(),
                       viewport()->font());
    layout.setCacheEnabled(true);
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(noWrap);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(widestLine);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (line.leading() < 0) {
            height += std::ceil(line.leading());
        }
    }
    layout.endLayout();
    QList<QGlyphRun> glyphs = glyphRunsOf(layout);
    if (m_paintingShown) {
        if (m_shownTexts.size() >= shownTextsKept) {
            m_shownTexts.clear();
        }
        return *m_shownTexts.emplace(row, std::move(glyphs));
    }
    return *m_texts.emplace(row, std::move(glyphs));
}

void UniformListView::showEvent(QShowEvent *event)
{
    m_paintingShown = true;
    QListView::showEvent(event);
}

void UniformListView::paintEvent(QPaintEvent *event)
{
    // The rows of the first paint after a show are kept apart from the others.
    struct ShownPainted
    {
        bool &painting;
        ~ShownPainted() { painting = false; }
    } const shownPainted{m_paintingShown};
    QPainter painter(viewport());
    // The first paint after a show, of the whole screen, copies the screen's
    // pixels where they were kept over the same look, and keeps them otherwise.
    ScreenLook look;
    const bool keptScreen = m_paintingShown && lookOfScreen(painter, event->region(), look);
    const auto *const shownImage = keptScreen ? static_cast<const QImage *>(painter.paintEngine()->paintDevice())
                                              : nullptr;
    if (keptScreen) {
        const auto kept = std::find_if(m_shownScreens.begin(), m_shownScreens.end(),
                                       [&](const ShownScreen &screen) { return screen.look == look; });
        if (kept != m_shownScreens.end()) {
            std::rotate(m_shownScreens.begin(), kept, kept + 1);
            const QImage &pixels = m_shownScreens.front().pixels;
            const auto bytes = static_cast<std::size_t>(look.device.width()) * 4;
            // Written where the painter paints, which has nothing of its own to
            // flush: a copy of the image's pixels, as bits() could make, would
            // not be shown.
            auto *const bits = const_cast<uchar *>(
                shownImage->constBits()); // NOLINT(cppcoreguidelines-pro-type-const-cast)
            const auto stride = static_cast<std::ptrdiff_t>(shownImage->bytesPerLine());
            for (int line = 0; line < look.device.height(); ++line) {
                std::memcpy(bits + (look.device.top() + line) * stride
                                + static_cast<std::ptrdiff_t>(look.device.left()) * 4,
                            pixels.constScanLine(line), bytes);
            }
            return;
        }
    }
    struct ScreenKept
    {
        UniformListView &view;
        const QImage *image;
        const ScreenLook &look;
        ~ScreenKept()
        {
            if (image == nullptr) {
                return;
            }
            QImage pixels = image->copy(look.device);
            qsizetype bytes = pixels.sizeInBytes();
            auto &screens = view.m_shownScreens;
            auto kept = screens.begin();
            while (kept != screens.end() && bytes + kept->pixels.sizeInBytes() <= shownScreenBytesKept) {
                bytes += kept->pixels.sizeInBytes();
                ++kept;
            }
            screens.erase(kept, screens.end());
            if (pixels.sizeInBytes() <= shownScreenBytesKept) {
                screens.insert(screens.begin(), {look, std::move(pixels)});
            }
        }
    } const screenKept{*this, shownImage, look};
    const int height = rowHeight();
    const int top = topRow();
    const QRect area = event->rect();
    const int first = top + std::max(0, area.top()) / height;
    const int last = std::min(rowCount() - 1, top + area.bottom() / height);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int textTop = (height - fontMetrics().height()) / 2;
    const QItemSelectionModel *selection = selectionModel();
    const QModelIndex current = currentIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        const QRect rect = rowRect(row);
        const bool selected = selection != nullptr && selection->isSelected(index);
        if (selected) {
            painter.fillRect(rect, palette().brush(QPalette::Highlight));
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QPointF textOrigin(rect.left() + margin, rect.top() + textTop);
        for (const QGlyphRun &glyphs : glyphsOf(row)) {
            painter.drawGlyphRun(textOrigin, glyphs);
        }
        if (index == current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect;
            focus.backgroundColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

} // namespace quendral::platform::qt
