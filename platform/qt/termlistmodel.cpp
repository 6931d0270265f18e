#include "platform/qt/termlistmodel_p.h"

#include "core/displayedterm.h"
#include "core/termlist.h"
#include "core/windows1252.h"

namespace quendral::platform::qt {

void TermListModel::setTermList(const core::TermList *terms)
{
    beginResetModel();
    m_terms = terms;
    endResetModel();
}

QModelIndex TermListModel::index(int row, int column, const QModelIndex &parent) const
{
    const bool inList = m_terms != nullptr && row >= 0 && static_cast<std::size_t>(row) < m_terms->size();
    if (!inList || column != 0 || parent.isValid()) {
        return {};
    }
    return createIndex(row, column);
}

int TermListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_terms == nullptr) {
        return 0;
    }
    return static_cast<int>(m_terms->size());
}

QVariant TermListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || m_terms == nullptr) {
        return {};
    }
    // A term of megabytes would be converted and laid out whole on every paint.
    const auto term = m_terms->term(static_cast<std::size_t>(index.row()));
    return QString::fromStdU16String(core::displayedTerm(term));
}

QString TermListModel::termText(int row) const
{
    if (m_terms == nullptr || row < 0 || static_cast<std::size_t>(row) >= m_terms->size()) {
        return {};
    }
    return QString::fromStdU16String(core::fromWindows1252(m_terms->term(static_cast<std::size_t>(row))));
}

} // namespace quendral::platform::qt
