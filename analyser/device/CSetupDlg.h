#pragma once
// The bus timing setup dialog (template 327): the connected device's bit rate, by a preset in
// kbit/s or by the raw timing (BTR, SJW, TSEG1, TSEG2, clock divider), the options ART and ABOR
// and the device name, with the sample point of the timing shown. OK writes the name and the
// timing; the device applies them at its next boot. Modeless: OK and Cancel hide it.

#include "analyser/device/DeviceRecords.h"
#include "platform/dialog/TemplateDialog.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

class CSetupDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // A dialog for the connected device; `keptDeviceName` is the name the main frame kept from
    // the connection, shown and compared with on OK. `parent` owns it and may be null.
    explicit CSetupDlg(QString keptDeviceName, QWidget* parent = nullptr);
    ~CSetupDlg() override;

    // A preset chosen from the list: its timing and sample point; "Out of range" for a text that
    // is no rate, "Calc Fail" when the library has no timing for it.
    void OnSelChangeBaudrate();
    // The user typed into the preset box: as a chosen preset, except that no rate selects "100"
    // (and computes it) and a rate without timing shows the red "Baudrate incorrect".
    void OnEditChangeBaudrate();
    // A timing box or the BTR edit changed: the preset text becomes the timing's rate and the
    // sample point follows.
    void OnTimingChanged();
    // "Advanced" enables the timing controls and disables the preset box, or the reverse.
    void OnAdvanced();
    // Checks the whole entry first and writes nothing when any of it is refused; then writes a
    // changed name and the timing with its options, reports a setting the device did not take
    // and stays open, and asks for a reboot and hides only when both were written.
    void OnBnClickedOk();

    QComboBox* m_comboPreset = nullptr;
    int m_advanced = 0;
    QComboBox* m_comboTseg1 = nullptr;
    QComboBox* m_comboTseg2 = nullptr;
    QComboBox* m_comboSjw = nullptr;
    QLineEdit* m_editBtr = nullptr;
    int m_abor = 0;
    int m_art = 0;
    QComboBox* m_comboClkDiv = nullptr;
    uint8_t m_btr = 0;
    QLabel* m_staticBaudError = nullptr;
    QString m_deviceName;
    QLabel* m_staticSamplePoint = nullptr;
    QString m_samplePointText;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    // Fills the boxes, shows the device's name and the timing it runs with; a device whose
    // settings cannot be read is reported once and leaves the presets and the default BTR.
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillBoxes();
    void ConnectHandlers();
    // The device's timing, rate and options into the controls; false when it cannot be read.
    bool LoadSettings();
    void SelectRate(int32_t kbps);
    // The rate `text` names, in kbit/s, worked out and shown. `typed`: from the edit.
    void ApplyRateText(const QString& text, bool typed);
    // The red notice of 1146 painted red; every other control keeps the dialog's colours.
    void OnCtlColor();
    void ShowBaudError(bool shown);

    BitTimingRecord TimingFromControls() const;
    void ShowTiming(const BitTimingRecord& timing);
    void ShowSamplePoint(const BitTimingRecord& timing);
    bool TimingBoxesSelected() const;
    uint8_t OptionsFromControls() const;

    // The checks of OK, each with its message box; true when the entry may be written.
    bool CheckDeviceName();
    bool CheckTiming(const BitTimingRecord& timing);
    // The writes of OK; the texts of the settings the device did not take.
    QStringList WriteSettings(const BitTimingRecord& timing);

    const QString m_keptDeviceName;
};
