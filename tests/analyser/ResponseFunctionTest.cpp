// The response panel from end to end: the exerciser in advanced mode programs the simulated
// device to answer a frame by itself, and the answer arrives in the frame list.
#include "ExerciserFixture.h"

#include <QCheckBox>

using namespace vesk::test;

namespace {

class ResponseFunctionTest : public ExerciserTest {
protected:
    void SetUp() override {
        ExerciserTest::SetUp();
        CExerciserDlg* dialog = OpenExerciser();
        ASSERT_NE(dialog, nullptr);
        dialog->control<QPushButton>(1061)->click();
        panel = &dialog->m_responsePanel;
    }

    static std::array<bool, 8> DataEnabled(const std::array<QLineEdit*, 8>& edits) {
        std::array<bool, 8> enabled{};
        for (size_t k = 0; k < edits.size(); ++k) {
            enabled[k] = edits[k]->isEnabled();
        }
        return enabled;
    }

    // Another node sends `frame`; returns once the store holds it and whatever came with it.
    void FromTheBus(const CanFrameRecord& frame) {
        const uint32_t before = doc->GetRxCount();
        ASSERT_EQ(VeskSim_InjectFrame(0, frame), 0);
        // A marker after it: what the device answered is delivered before the marker.
        ASSERT_EQ(VeskSim_InjectFrame(0, Frame(0x001)), 0);
        ASSERT_TRUE(ProcessUntil([&] { return doc->GetRxCount() == before + 2; }));
    }

    CExerciserChildDlg* panel = nullptr;
};

TEST_F(ResponseFunctionTest, OpensWithItsFramesShownAndDisabled) {
    EXPECT_EQ(panel->m_inputTypeCombo->currentText(), "STD REMOTE");
    EXPECT_EQ(panel->m_inputIdEdit->text(), "123");
    EXPECT_EQ(panel->m_inputDlcCombo->currentText(), "8");
    EXPECT_EQ(panel->m_responseTypeCombo->currentText(), "STD DATA");
    EXPECT_EQ(panel->m_responseIdEdit->text(), "456");
    EXPECT_EQ(panel->m_responseDlcCombo->currentText(), "8");
    EXPECT_EQ(panel->m_responseDataEdit[7]->text(), "FF");
    EXPECT_EQ(panel->m_inputDataEdit[0]->text(), "12");
    EXPECT_FALSE(panel->m_enableCheck->isChecked());
    EXPECT_FALSE(panel->m_inputTypeCombo->isEnabled());
    EXPECT_FALSE(panel->m_responseIdEdit->isEnabled());
    EXPECT_EQ(DataEnabled(panel->m_responseDataEdit), (std::array<bool, 8>{}));
    EXPECT_TRUE(panel->m_applyButton->isEnabled());

    panel->m_enableCheck->click();
    EXPECT_TRUE(panel->m_inputTypeCombo->isEnabled());
    EXPECT_TRUE(panel->m_inputIdEdit->isEnabled());
    EXPECT_TRUE(panel->m_responseDlcCombo->isEnabled());
    EXPECT_EQ(DataEnabled(panel->m_inputDataEdit), (std::array<bool, 8>{})) << "a remote frame";
    EXPECT_EQ(DataEnabled(panel->m_responseDataEdit),
              (std::array{true, true, true, true, true, true, true, true}));
    Choose(panel->m_inputTypeCombo, 0);
    Choose(panel->m_inputDlcCombo, 2);
    EXPECT_EQ(DataEnabled(panel->m_inputDataEdit),
              (std::array{true, true, false, false, false, false, false, false}));
}

TEST_F(ResponseFunctionTest, TheDeviceAnswersTheChosenFrameUntilEnableIsCleared) {
    panel->m_enableCheck->click();
    panel->m_applyButton->click();
    const VeskSimAutoResponse response = AutoResponse();
    EXPECT_EQ(response.enabled, 1);
    EXPECT_TRUE(SameBytes(response.match, Record(0x05, 0x123, 8, 0))) << Bytes(response.match);
    EXPECT_TRUE(SameBytes(response.answer, Record(0x14, 0x456, 8))) << Bytes(response.answer);

    FromTheBus(Record(0x05, 0x123, 8, 0));
    std::vector<const CAN_Packet*> sent = TransmittedFrames();
    ASSERT_EQ(sent.size(), 1u) << "answered with no action of the program";
    EXPECT_EQ(sent[0]->m_kind, 0x14);
    EXPECT_EQ(sent[0]->m_id, 0x456u);
    EXPECT_EQ(sent[0]->m_dlc, 8);
    EXPECT_EQ(sent[0]->m_data, kDefaultData);
    EXPECT_EQ(bar->GetDlgItemText(1017), "1");

    panel->m_enableCheck->click();
    panel->m_applyButton->click();
    EXPECT_EQ(AutoResponse().enabled, 0);
    EXPECT_TRUE(SameBytes(AutoResponse().answer, Record(0x14, 0x456, 8)))
        << "built from the disabled controls";
    FromTheBus(Record(0x05, 0x123, 8, 0));
    EXPECT_EQ(TransmittedFrames().size(), 1u) << "no answer any more";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ResponseFunctionTest, ARemoteAnswerCarriesTheFirstBytesOfItsEdits) {
    panel->m_enableCheck->click();
    Choose(panel->m_inputTypeCombo, 0);
    Choose(panel->m_inputDlcCombo, 2);
    Choose(panel->m_responseTypeCombo, 1);
    Choose(panel->m_responseDlcCombo, 4);
    panel->m_applyButton->click();
    EXPECT_TRUE(SameBytes(AutoResponse().match, Record(0x04, 0x123, 2)));
    EXPECT_TRUE(SameBytes(AutoResponse().answer, Record(0x15, 0x456, 4)));
}

// With "Enable" on, what the device would refuse is named and nothing reaches the device; the
// response applied before stays as the user last saw it applied.
struct RefusedCase {
    const char* name;
    int responseType;
    bool inResponse; // else in the frame to answer
    QString id;
    int dataEdit; // -1: none
    QString data;
    QString box;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ResponseRefusalTest : public ResponseFunctionTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ResponseRefusalTest, ApplyNamesWhatTheDeviceWouldRefuse) {
    const RefusedCase& c = GetParam();
    panel->m_enableCheck->click();
    panel->m_applyButton->click();
    const VeskSimAutoResponse before = AutoResponse();
    ASSERT_EQ(before.enabled, 1);

    Choose(panel->m_responseTypeCombo, c.responseType);
    QLineEdit* idEdit = c.inResponse ? panel->m_responseIdEdit : panel->m_inputIdEdit;
    Retype(idEdit, c.id);
    if (c.dataEdit >= 0) {
        Retype(panel->m_responseDataEdit[static_cast<size_t>(c.dataEdit)], c.data);
    }
    panel->m_applyButton->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, c.box);
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(SameBytes(AutoResponse().answer, before.answer));
    EXPECT_TRUE(SameBytes(AutoResponse().match, before.match));

    // With "Enable" cleared the records go out as they are, and nothing is said.
    panel->m_enableCheck->click();
    panel->m_applyButton->click();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(AutoResponse().enabled, 0);
    const CanFrameRecord& passed = c.inResponse ? AutoResponse().answer : AutoResponse().match;
    EXPECT_EQ(passed.id, HexStrToUInt(c.id));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResponseRefusalTest,
    ::testing::Values(
        RefusedCase{"StandardIdAbove7FF",
                    0,
                    false,
                    "FFF",
                    -1,
                    {},
                    "Input Frame: the identifier of a standard frame is at most 7FF."},
        RefusedCase{"ExtendedIdAbove1FFFFFFF",
                    2,
                    true,
                    "2FFFFFFF",
                    -1,
                    {},
                    "Response Frame: the identifier of an extended frame is at most 1FFFFFFF."},
        RefusedCase{"LetterInAnIdentifier", 0, true, "4X6", -1, {}, "Input Hex values only!"},
        RefusedCase{"LetterInAData", 0, true, "456", 3, "ZZ", "Input Hex values only!"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

TEST_F(ResponseFunctionTest, AStandardTypeKeepsALongerIdentifierAndApplyPassesItAll) {
    panel->m_enableCheck->click();
    Choose(panel->m_responseTypeCombo, 2);
    Retype(panel->m_responseIdEdit, "1234ABCD");
    EXPECT_EQ(panel->m_responseIdEdit->text(), "1234ABCD") << "8 characters for extended";
    Choose(panel->m_responseTypeCombo, 0);
    EXPECT_EQ(panel->m_responseIdEdit->text(), "1234ABCD") << "kept";
    typeText(panel->m_responseIdEdit, "E");
    EXPECT_EQ(panel->m_responseIdEdit->text(), "1234ABCD") << "no longer";
    panel->m_enableCheck->click();
    panel->m_applyButton->click();
    EXPECT_EQ(AutoResponse().answer.id, 0x1234ABCDu);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ResponseFunctionTest, ARefusalOfTheDeviceIsReported) {
    panel->m_enableCheck->click();
    VeskDLL::ShutdownLibrary(); // the device no longer takes anything
    panel->m_applyButton->click();
    EXPECT_EQ(boxes.texts(), QStringList{"The device did not take the response function."});
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
}

} // namespace
