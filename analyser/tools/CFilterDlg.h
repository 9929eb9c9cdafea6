#pragma once
// The receive filter's dialog (template 311), modal and made anew for each use. Selection:
// the identifiers seen so far, split between "Included ID" and "Excluded ID" by the document's
// filter ID list; Range: one identifier range for standard and one for extended frames. OK
// applies the filter to the document and shows the first page; Cancel changes nothing.

#include "platform/dialog/TemplateDialog.h"

#include <QString>

#include <cstdint>

class CVeskDoc;
class CVeskView;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CFilterDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // Control ids of template 311.
    static constexpr int IDC_STANDARD = 1037;
    static constexpr int IDC_EXTENDED = 1038;
    static constexpr int IDC_STD_FROM = 1041;
    static constexpr int IDC_STD_TO = 1046;
    static constexpr int IDC_EXT_FROM = 1044;
    static constexpr int IDC_EXT_TO = 1047;
    static constexpr int IDC_INCLUDED = 1148;
    static constexpr int IDC_EXCLUDED = 1147;
    static constexpr int IDC_SELECTION = 1156;
    static constexpr int IDC_RANGE = 1157;
    static constexpr int IDC_MOVE_RIGHT = 1149;
    static constexpr int IDC_MOVE_LEFT = 1015;

    // A dialog on `doc`, shown in `view`; both outlive it.
    CFilterDlg(CVeskDoc& doc, CVeskView& view, QWidget* parent = nullptr);
    ~CFilterDlg() override;

    // The mode radio buttons: enables the controls of the mode chosen, disables the others'.
    void OnFilterMode();
    // The check boxes: the range edits of their type follow them.
    void OnStandard();
    void OnExtended();
    // ">>" and "<<": the selected lines to the other list, which sorts them in.
    void OnMoveRight();
    void OnMoveLeft();
    // Any range edit changed: the first character that is no hexadecimal digit (0-9, A-F) and
    // what follows it are cut off, with "Input Hex values only".
    void OnChangeRangeEdit();
    // OK: the filter of the mode last chosen, then the first page of the new display list.
    void OnBnClickedOk();

    // Fills both lists, one line per identifier-list entry, by the filter ID list.
    void FillIdLists();
    // Replaces the document's filter ID list by the lines of "Excluded ID".
    void StoreExcludedIds();
    // Format and identifier of a list line; returns 0.
    static int ParseIdEntry(const QString& line, uint8_t* format, uint32_t* id);
    // A range edit's text right-aligned into 8 digits (the last 8 of a longer text); a
    // character that is no hexadecimal digit counts as 0.
    static uint32_t RangeTextToUInt(const QString& text);
    // "STD DATA: 0x123", "EXT REMOTE: 0x1ABCDEFF"; "FORMAT 36: 0x00000123" for a format
    // outside 4 to 7.
    static QString LineText(uint8_t format, uint32_t id);

    QCheckBox* m_standardCheck = nullptr;
    QCheckBox* m_extendedCheck = nullptr;
    QLineEdit* m_stdFromEdit = nullptr;
    QLineEdit* m_stdToEdit = nullptr;
    QLineEdit* m_extFromEdit = nullptr;
    QLineEdit* m_extToEdit = nullptr;
    QListWidget* m_includedList = nullptr;
    QListWidget* m_excludedList = nullptr;
    int m_mode = 0; // 0 selection, 1 range
    QPushButton* m_moveRightButton = nullptr;
    QPushButton* m_moveLeftButton = nullptr;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ConnectHandlers();
    void SetRangeControlsEnabled(bool enable);
    // Cuts `edit`'s text before its first non-hexadecimal character; false when it had none.
    bool CutAtNonHexDigit(QLineEdit& edit);

    CVeskDoc& m_doc;
    CVeskView& m_view;
};
