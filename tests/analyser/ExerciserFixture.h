#pragma once
// The exerciser's tests: Vesk View connected to a simulated device without traffic, the
// exerciser opened from the menu; what the device got is read back through the simulation's
// control interface.
#include "AnalyserFixture.h"

#include "analyser/device/HexText.h"
#include "analyser/tools/CExerciserDlg.h"
#include "platform/menu/MenuBuilder.h"
#include "support/CVeskDocProbe.h"
#include "support/KeyInput.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace vesk::test {

inline constexpr std::array<uint8_t, 8> kDefaultData{0x12, 0x34, 0x56, 0x78,
                                                     0x9A, 0xBC, 0xDE, 0xFF};

// A record as the dialogs build it: zero-filled, the first `dlc` data bytes of `data`.
inline CanFrameRecord Record(uint8_t kind, uint32_t id, uint8_t dlc, int dataBytes = -1,
                             const std::array<uint8_t, 8>& data = kDefaultData) {
    CanFrameRecord record{};
    record.kind = kind;
    record.id = id;
    record.dlc = dlc;
    const int count = dataBytes < 0 ? dlc : dataBytes;
    std::copy_n(data.begin(), count, record.data);
    return record;
}

inline bool SameBytes(const CanFrameRecord& a, const CanFrameRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string Bytes(const CanFrameRecord& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof record).toHex(' ').toStdString();
}

// Empties an edit as the program does, then types into it.
inline void Retype(QLineEdit* edit, const QString& text) {
    edit->setText(QString());
    typeText(edit, text);
}

// A box handler installed for one test, the fixture's recorder back afterwards.
class BoxHandler {
public:
    explicit BoxHandler(platform::MessageBoxHandler handler)
        : m_previous(platform::SetMessageBoxHandler(std::move(handler))) {}
    ~BoxHandler() { platform::SetMessageBoxHandler(m_previous); }
    BoxHandler(const BoxHandler&) = delete;
    BoxHandler& operator=(const BoxHandler&) = delete;

private:
    platform::MessageBoxHandler m_previous;
};

class ExerciserTest : public AnalyserFixture {
protected:
    void SetUp() override {
        AnalyserFixture::SetUp();
        WaitForBar();
        ConnectThroughDialog();
    }

    // Function, "Exerciser", as the menu runs it.
    CExerciserDlg* OpenExerciser() {
        frame->Menu()->UpdateAll();
        QAction* item = frame->Menu()->Action(32785);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        return frame->m_pExerciserDlg;
    }

    static std::vector<CanFrameRecord> SentFrames() {
        std::vector<CanFrameRecord> frames(64);
        const int32_t count = VeskSim_GetSentFrames(0, frames.data(), 64);
        frames.resize(static_cast<size_t>(std::clamp(count, 0, 64)));
        return frames;
    }

    static VeskSimSlot Slot(int slot) {
        VeskSimSlot out{};
        EXPECT_EQ(VeskSim_GetPeriodicSlot(0, slot, &out), 0);
        return out;
    }

    static std::array<bool, 4> SlotsEnabled() {
        std::array<bool, 4> enabled{};
        for (int slot = 0; slot < 4; ++slot) {
            enabled[static_cast<size_t>(slot)] = Slot(slot).enabled != 0;
        }
        return enabled;
    }

    static VeskSimAutoResponse AutoResponse() {
        VeskSimAutoResponse out{};
        EXPECT_EQ(VeskSim_GetAutoResponse(0, &out), 0);
        return out;
    }

    // The stored frames the device transmitted, oldest first.
    std::vector<const CAN_Packet*> TransmittedFrames() const {
        std::vector<const CAN_Packet*> sent;
        for (const auto& packet : CVeskDocProbe(*doc).Frames()) {
            if ((packet->m_kind & FRAME_KIND_TX) != 0) {
                sent.push_back(packet.get());
            }
        }
        return sent;
    }

    // A user's choice in a combo box (CBN_SELCHANGE).
    static void Choose(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Deletions the dialog asked for run here; tests have no event loop of their own.
    static void RunDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString Caption(const CExerciserDlg& dialog, int slot) {
        return dialog.m_autoButton[static_cast<size_t>(slot)]->text();
    }
};

} // namespace vesk::test
