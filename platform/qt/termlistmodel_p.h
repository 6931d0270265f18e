#pragma once

#include <QAbstractListModel>

namespace quendral::core {
class TermList;
}

namespace quendral::platform::qt {

/// A read-only model over a term list: one row per entry, the text made from the
/// entry's Windows-1252 bytes only when a row is drawn, and cut as
/// core::displayedTerm() says, so that a term of any length costs no more than a
/// row. It copies no term.
class TermListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    /// Shows another term list, which must outlive the model; nullptr for none.
    void setTermList(const core::TermList *terms);

    /// The index of a row; the view asks it of every row whenever it lays the list
    /// out, so it is answered without the general checks of the base class.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    /// The whole text of a row's term, however long (its display text is cut at
    /// core::longestDisplayedTerm); empty for a row outside the list.
    QString termText(int row) const;

private:
    const core::TermList *m_terms = nullptr;
};

} // namespace quendral::platform::qt
