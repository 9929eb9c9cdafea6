#pragma once
// Lines of a sorted list box moved in batches: tens of thousands of lines are added and sorted
// once, not sorted in one at a time.

#include <QStringList>

class QListWidget;

class ListLines {
public:
    // Adds `lines` to `list` and sorts it by text once.
    static void Add(QListWidget& list, const QStringList& lines);
    // Moves the selected lines of `source`, in their order, to `target` (sorted in there) and
    // deletes them from `source`, the highest index first.
    static void MoveSelected(QListWidget& source, QListWidget& target);
};
