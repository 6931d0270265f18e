#include "lookupbench.h"

#include "core/termorder.h"
#include "mainwindowwidgets.h"
#include "platform/qt/termlistmodel_p.h"
#include "timingplatform.h"
#include "ui/frmmain.h"
#include "ui/frmstartup.h"

#include <QApplication>
#include <QLineEdit>

#include <array>
#include <chrono>

namespace quendral::bench {
namespace {

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

const core::TermList &listOf(const TermLists &lists, core::TermListId list)
{
    return lists[static_cast<std::size_t>(list)];
}

bool startsWithIgnoringCase(std::string_view term, std::string_view prefix)
{
    if (term.size() < prefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        const auto termByte = static_cast<unsigned char>(term[index]);
        const auto prefixByte = static_cast<unsigned char>(prefix[index]);
        if (core::TermOrder::toLower(termByte) != core::TermOrder::toLower(prefixByte)) {
            return false;
        }
    }
    return true;
}

int firstFromTop(const core::TermList &list, std::string_view prefix)
{
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (startsWithIgnoringCase(list.term(index), prefix)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int firstRowFromTop(const QAbstractItemModel &model, const QString &prefix)
{
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model.data(model.index(row, 0), Qt::DisplayRole).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

} // namespace

std::optional<LookupTimes> LookupBench::typeIntoMainWindow(const std::filesystem::path &directory,
                                                           const TypedPrefixes &typed, const std::vector<int> &expected)
{
    TimingPlatform platform(directory);
    ui::FrmStartUp frmStartUp(platform);
    ui::FrmMain frmMain(platform, frmStartUp);
    if (!frmMain.load()) {
        return std::nullopt;
    }
    QCoreApplication::processEvents();
    QWidget *window = mainWindowWidget();
    auto *txtMain = window ? window->findChild<QLineEdit *>(QStringLiteral("txtMain")) : nullptr;
    if (!txtMain) {
        return std::nullopt;
    }

    LookupTimes times;
    times.microseconds.reserve(typed.prefixes().size());
    for (std::size_t index = 0; index < typed.prefixes().size(); ++index) {
        const TypedPrefix &prefix = typed.prefixes()[index];
        if (prefix.text.size() == 1) {
            txtMain->clear();
            QCoreApplication::processEvents();
        }
        platform.setSample(&times.microseconds);
        txtMain->setText(prefix.text);
        platform.setSample(nullptr);
        if (highlightedRow(*listView(*window, prefix.list)) != expected[index]) {
            ++times.wrongSelections;
        }
        QCoreApplication::processEvents();
    }
    return times;
}

Sample LookupBench::scanBytesFromTop(const TermLists &lists, const TypedPrefixes &typed, std::vector<int> &found)
{
    Sample sample;
    sample.reserve(typed.prefixes().size());
    found.clear();
    for (const TypedPrefix &prefix : typed.prefixes()) {
        const Clock::time_point start = Clock::now();
        const int index = firstFromTop(listOf(lists, prefix.list), prefix.bytes);
        sample.add(microsecondsSince(start));
        found.push_back(index);
    }
    return sample;
}

Sample LookupBench::scanListFromTop(const TermLists &lists, const TypedPrefixes &typed, std::vector<int> &found)
{
    std::array<platform::qt::TermListModel, 3> models;
    for (std::size_t slot = 0; slot < lists.size(); ++slot) {
        models[slot].setTermList(&lists[slot]);
    }
    Sample sample;
    sample.reserve(typed.prefixes().size());
    found.clear();
    for (const TypedPrefix &prefix : typed.prefixes()) {
        const Clock::time_point start = Clock::now();
        const int row = firstRowFromTop(models[static_cast<std::size_t>(prefix.list)], prefix.text);
        sample.add(microsecondsSince(start));
        found.push_back(row);
    }
    return sample;
}

std::vector<int> LookupBench::findWithOrder(const TermLists &lists, const TypedPrefixes &typed)
{
    std::vector<int> found;
    found.reserve(typed.prefixes().size());
    for (const TypedPrefix &prefix : typed.prefixes()) {
        found.push_back(listOf(lists, prefix.list).findFirstWithPrefix(prefix.bytes));
    }
    return found;
}

} // namespace quendral::bench
