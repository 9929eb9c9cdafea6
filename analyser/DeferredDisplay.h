#pragma once
// Screen writes that the frames of a batch of received records make: the counters, the page texts
// and the store's fill level change with every frame, and only the last of each is ever seen. They
// are kept while a batch runs and written together with the rows, once per shown frame: at the
// end of a batch that showed one, else (frames stored only) within kKeptAtMost. Outside a batch
// every write is done at once.

#include <QTimer>

#include <array>
#include <chrono>
#include <functional>

class DeferredDisplay {
public:
    // What is written; a later write of an item replaces the kept one.
    enum Item { COUNTERS, PAGE_COUNT, PAGE_NUMBER, STORE_PROGRESS, ITEM_COUNT };
    // How long a kept write may wait for a shown frame (also the longest a box's event loop
    // inside a batch waits for them).
    static constexpr std::chrono::milliseconds kKeptAtMost{50};

    DeferredDisplay();

    // A batch begins and ends; batches may nest. The last end writes what is kept when a frame
    // of any of them was shown.
    void Begin();
    void End(bool frameShown);
    // Runs `write` now, or keeps it.
    void Write(Item item, std::function<void()> write);

private:
    void Flush();

    int m_depth = 0;
    bool m_shown = false; // a frame of the open batches was shown
    std::array<std::function<void()>, ITEM_COUNT> m_kept;
    QTimer m_limit;
};
