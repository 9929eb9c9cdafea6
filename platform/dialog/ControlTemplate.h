#pragma once
// One control of a dialog template, written as data: id, kind, text, place in dialog units, styles.
//
//     {1013, ControlKind::Edit, "", {289, 10, 21, 12},
//      ControlStyle::Border | ControlStyle::Number | ControlStyle::AlignRight, 4}
#include <QFlags>
#include <QString>

#include <cstdint>

namespace platform {

/// Id of controls that nothing looks up (labels, group boxes); several controls may share it.
inline constexpr int IDC_STATIC = -1;

/// Kind of a template control, and the widget DialogBuilder makes for it.
enum class ControlKind {
    Static,      ///< QLabel, plain text, word-wrapped, aligned to the top
    Icon,        ///< QLabel showing the icon named by the text (QIcon path), 32 x 32 pixels
    Edit,        ///< QLineEdit; QPlainTextEdit with MultiLine
    PushButton,  ///< QPushButton
    CheckBox,    ///< QCheckBox, automatic; a checkable QPushButton with PushLike
    RadioButton, ///< QRadioButton, automatic, exclusive within its group (see ControlStyle::Group)
    GroupBox,    ///< QGroupBox with the text as title, stacked behind the other controls
    ComboBox,    ///< QComboBox; the template height is the height of the open drop-down
    ListBox,     ///< QListWidget
    ListView,    ///< QTreeWidget in report style: header, one level, whole rows selected
    ProgressBar, ///< QProgressBar, range 0 to 100, no text
};

/// Styles of a template control. Each one names the kinds it applies to; others ignore it.
enum class ControlStyle : std::uint32_t {
    None = 0,
    /// Any kind: starts a group. The radio buttons from one group start to the next control that
    /// starts a group form one exclusive group; the first control starts a group implicitly.
    Group = 1u << 0,
    Border = 1u << 1,        ///< Edit, ListBox, ListView: framed (without it: no frame)
    VScroll = 1u << 2,       ///< ListBox, ListView, multi-line Edit: vertical scroll bar as needed
    AlignCentre = 1u << 3,   ///< Static, Edit: text centred horizontally
    AlignRight = 1u << 4,    ///< Static, Edit: text right-aligned
    NoPrefix = 1u << 5,      ///< Static: "&" is shown as is (labels never make mnemonics here)
    UpperCase = 1u << 6,     ///< single-line Edit: letters become upper case as they are entered
    Number = 1u << 7,        ///< Edit: typed keys other than 0-9 are refused; pasting is not
    ReadOnly = 1u << 8,      ///< Edit: the user cannot change the text
    MultiLine = 1u << 9,     ///< Edit: QPlainTextEdit; PushButton, CheckBox: text may hold "\r\n"
    AutoHScroll = 1u << 10,  ///< multi-line Edit: no word wrap (single-line edits always scroll)
    Default = 1u << 11,      ///< PushButton: the dialog's default button (Enter presses it)
    OwnerDraw = 1u << 12,    ///< PushButton: plain placeholder unless a factory is set for its id
    PushLike = 1u << 13,     ///< CheckBox: looks like a push button that stays pressed
    DropDown = 1u << 14,     ///< ComboBox: drop-down with an edit part
    DropDownList = 1u << 15, ///< ComboBox: drop-down list (also the kind's default)
    Sort = 1u << 16, ///< ListBox: every insertion is sorted in; ComboBox: accepted, no effect
    ExtendedSel = 1u << 17, ///< ListBox: ranges with Shift and Ctrl
    MultipleSel = 1u << 18, ///< ListBox: each click toggles a line
};
Q_DECLARE_FLAGS(ControlStyles, ControlStyle)

/// A place in dialog units, converted to pixels by DialogUnits.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One control of a DialogTemplate.
struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    QString text; ///< "\r\n" makes a line break where the widget shows several lines
    DialogRect rect;
    ControlStyles styles = {};
    int textLimit = 0; ///< single-line Edit: most characters the user may enter; 0 = no limit
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::ControlStyles)
