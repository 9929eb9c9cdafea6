#pragma once
// Screen writes that a batch of received records makes, kept while the batch runs and done once
// at its end: the counters, the page texts and the store's fill level change with every frame,
// and only the last of each is ever seen. Outside a batch every write is done at once.

#include <QTimer>

#include <array>
#include <functional>

class DeferredDisplay {
public:
    // What is written; a later write of an item replaces the kept one.
    enum Item { COUNTERS, PAGE_COUNT, PAGE_NUMBER, STORE_PROGRESS, ITEM_COUNT };

    DeferredDisplay();

    // A batch begins and ends; batches may nest (the last end writes).
    void Begin();
    void End();
    // Runs `write` now, or keeps it for the end of the batch.
    void Write(Item item, std::function<void()> write);

private:
    void Flush();

    int m_depth = 0;
    std::array<std::function<void()>, ITEM_COUNT> m_kept;
    // Should a box's event loop run inside the batch, the kept writes are done in that loop.
    QTimer m_fallback;
};
