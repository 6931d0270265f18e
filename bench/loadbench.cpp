#include "loadbench.h"

#include "core/termlist.h"
#include "core/wordlistfiles.h"
#include "platform/fileinput.h"
#include "platform/qt/qtplatform.h"

#include <array>
#include <chrono>
#include <memory>
#include <string_view>
#include <variant>

namespace quendral::bench {
namespace {

using TermListSet = std::array<core::TermList, core::wordListFiles.size()>;
using ListBoxSet = std::array<platform::ListBox *, core::wordListFiles.size()>;

bool loadInto(const std::filesystem::path &directory, TermListSet &lists, const ListBoxSet &listBoxes)
{
    for (std::size_t slot = 0; slot < core::wordListFiles.size(); ++slot) {
        auto contents = platform::readFile(directory / core::wordListFiles.at(slot).fileName);
        if (std::holds_alternative<platform::FileReadError>(contents)) {
            return false;
        }
        lists[slot] = core::TermList::fromWordList(std::move(std::get<std::string>(contents)));
        listBoxes[slot]->setTermList(&lists[slot]);
    }
    return true;
}

} // namespace

std::optional<Sample> LoadBench::loadWordLists(const std::filesystem::path &directory, int warmUpRuns, int runs)
{
    platform::qt::QtPlatform platform(directory);
    platform::WindowSettings settings;
    settings.name = "loadBench";
    const std::unique_ptr<platform::Window> window = platform.createWindow(settings);
    const ListBoxSet listBoxes = {&window->controls().addListBox("lstAH", {}, {.visible = true, .accessibleName = {}}),
                                  &window->controls().addListBox("lstIQ", {}, {.visible = true, .accessibleName = {}}),
                                  &window->controls().addListBox("lstRZ", {}, {.visible = true, .accessibleName = {}})};

    // Two sets take turns, so that the lists bound stay alive while the next
    // load replaces them, as they would in the window.
    std::array<TermListSet, 2> sets;
    Sample sample;
    for (int run = 0; run < warmUpRuns + runs; ++run) {
        TermListSet &lists = sets[static_cast<std::size_t>(run % 2)];
        lists = TermListSet{};
        const auto start = std::chrono::steady_clock::now();
        if (!loadInto(directory, lists, listBoxes)) {
            return std::nullopt;
        }
        const auto end = std::chrono::steady_clock::now();
        if (run >= warmUpRuns) {
            sample.add(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    return sample;
}

} // namespace quendral::bench
