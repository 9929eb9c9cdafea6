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

    void AddFilterID(uint8_t kind, uint32_t id) const {
        m_doc.m_filterIds.push_back(std::make_unique<CAN_Packet_ID>(kind, id));
    }
    void ReverseDisplay() const { std::reverse(m_doc.m_display.begin(), m_doc.m_display.end()); }
    void SetFrameCount(uint32_t count) const { m_doc.m_frameCount = count; }
    void SetCounters(uint32_t tx, uint32_t rx) const {
        m_doc.m_txCount = tx;
        m_doc.m_rxCount = rx;
    }

private:
    CVeskDoc& m_doc;
};
