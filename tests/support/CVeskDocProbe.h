#pragma once
// What tests read of the document's lists, and the states they prepare that no operation of the
// document reaches yet (a filter entry, a reordered display list as a sort leaves it, counters).

#include "analyser/capture/CVeskDoc.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class CVeskDocProbe {
public:
    explicit CVeskDocProbe(CVeskDoc& doc) : m_doc(doc) {}

    const std::vector<std::unique_ptr<DisplayRow>>& Rows() const { return m_doc.m_rows; }
    const std::vector<std::unique_ptr<CAN_Packet>>& Frames() const { return m_doc.m_frames; }
    const std::vector<CAN_Packet*>& Display() const { return m_doc.m_display; }
    const std::vector<CAN_Packet*>& IdList() const { return m_doc.m_idList; }

    // The frame numbers of the display list, in its order.
    std::vector<uint32_t> DisplayNumbers() const {
        std::vector<uint32_t> numbers;
        for (const CAN_Packet* frame : m_doc.m_display) {
            numbers.push_back(frame->m_number);
        }
        return numbers;
    }
    // The frame numbers the rows show, top to bottom, for rows of the view's own type.
    template <class Row> std::vector<uint32_t> RowNumbers() const {
        std::vector<uint32_t> numbers;
        for (const std::unique_ptr<DisplayRow>& row : m_doc.m_rows) {
            numbers.push_back(dynamic_cast<const Row&>(*row).GetNumber());
        }
        return numbers;
    }

    void AddFilterID(uint8_t kind, uint32_t id) const {
        m_doc.m_filterIds.push_back(std::make_unique<CAN_Packet_ID>(kind, id));
    }
    // A frame put into the store as it stands, no list or count touched (a log's own numbers).
    void AddStoredFrame(std::unique_ptr<CAN_Packet> frame) const {
        m_doc.m_frames.push_back(std::move(frame));
    }
    void ReverseDisplay() const { std::reverse(m_doc.m_display.begin(), m_doc.m_display.end()); }
    template <class Random> void ShuffleDisplay(Random& random) const {
        std::shuffle(m_doc.m_display.begin(), m_doc.m_display.end(), random);
    }
    void SetFrameCount(uint32_t count) const { m_doc.m_frameCount = count; }
    void SetCounters(uint32_t tx, uint32_t rx) const {
        m_doc.m_txCount = tx;
        m_doc.m_rxCount = rx;
    }

private:
    CVeskDoc& m_doc;
};
