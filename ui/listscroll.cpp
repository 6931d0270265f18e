#include "ui/listscroll.h"

#include "platform/controls.h"

namespace quendral::ui {

void highlightEntry(platform::ListBox &list, int index, int count)
{
    // The list moves first: a list box brings an entry that it highlights out of
    // view just into view by itself, which would be a second scroll.
    if (const auto top = topIndexShowing(index, list.topIndex(), list.rowsInView(), count)) {
        list.setTopIndex(*top);
    }
    list.setSelectedIndex(index);
}

} // namespace quendral::ui
