#pragma once

#include <algorithm>
#include <optional>

namespace quendral::platform {
class ListBox;
}

namespace quendral::ui {

/// Where a list of count entries, whose top entry is topIndex and which shows
/// rowsInView rows whole, must stand to show the entry index when it is
/// highlighted: nothing when the entry already stands wholly in view, or when
/// index is none of the list's entries (-1 among them), so that the list stays
/// where it is; otherwise the top index that puts the entry in the middle of the
/// list, so that the terms on either side show too, or as near to it as the list
/// allows at either end.
///
/// A list lower than one row (rowsInView 0) has no entry wholly in view: the
/// entry then goes to the top.
constexpr std::optional<int> topIndexShowing(int index, int topIndex, int rowsInView, int count)
{
    if (index < 0 || index >= count) {
        return std::nullopt;
    }
    if (index >= topIndex && index < topIndex + rowsInView) {
        return std::nullopt;
    }
    const int lastTopIndex = std::max(0, count - std::max(1, rowsInView));
    return std::clamp(index - rowsInView / 2, 0, lastTopIndex);
}

/// Highlights the entry index of a list box of count entries, having first
/// scrolled the list as topIndexShowing() says; -1 clears the highlight and leaves
/// the list where it is. A list that is hidden shows both when it is next shown.
void highlightEntry(platform::ListBox &list, int index, int count);

} // namespace quendral::ui
