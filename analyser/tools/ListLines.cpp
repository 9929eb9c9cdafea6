#include "analyser/tools/ListLines.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>
#include <vector>

void ListLines::Add(QListWidget& list, const QStringList& lines) {
    if (lines.isEmpty()) {
        return;
    }
    const bool sorted = list.isSortingEnabled();
    list.setSortingEnabled(false);
    list.addItems(lines);
    if (sorted) {
        list.sortItems(Qt::AscendingOrder);
        list.setSortingEnabled(true);
    }
}

void ListLines::MoveSelected(QListWidget& source, QListWidget& target) {
    std::vector<int> rows;
    for (const QModelIndex& index : source.selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const int row : rows) {
        lines.append(source.item(row)->text());
    }
    Add(target, lines);
    // Runs of neighbouring lines go at once, the highest run first, so the rows still to
    // delete keep their indexes.
    for (auto it = rows.rbegin(); it != rows.rend();) {
        const int last = *it;
        int first = last;
        for (++it; it != rows.rend() && *it == first - 1; ++it) {
            first = *it;
        }
        source.model()->removeRows(first, last - first + 1);
    }
}
