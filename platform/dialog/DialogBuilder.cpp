#include "platform/dialog/DialogBuilder.h"

#include "platform/dialog/DialogFont.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/dialog/DigitsOnlyFilter.h"
#include "platform/dialog/TabbedLabel.h"
#include "platform/dialog/UpperCaseValidator.h"
#include "platform/dialog/WindowText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr int iconPixels = 32;
// The system's edit keeps its text about a pixel from its edges; Qt's default of 4 pixels wraps
// texts that fit there (a narrow page count moved onto a second line nobody sees).
constexpr qreal editTextMargin = 1;

bool has(const ControlTemplate& control, ControlStyle style) {
    return control.styles.testFlag(style);
}

Qt::Alignment horizontalAlignment(const ControlTemplate& control) {
    if (has(control, ControlStyle::AlignCentre)) {
        return Qt::AlignHCenter;
    }
    return has(control, ControlStyle::AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::ScrollBarPolicy verticalScrollPolicy(const ControlTemplate& control) {
    return has(control, ControlStyle::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

void setFramed(QFrame& frame, const ControlTemplate& control) {
    frame.setFrameShape(has(control, ControlStyle::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
}

// A read-only edit shows the dialog's face colour behind its text, as the system draws it.
void useFaceColourWhenReadOnly(QWidget& edit, const ControlTemplate& control) {
    if (!has(control, ControlStyle::ReadOnly)) {
        return;
    }
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit.setPalette(palette);
}

QWidget* makeStatic(const ControlTemplate& control, QWidget* parent) {
    const QString text = WindowText::lineBreaks(control.text);
    auto* label =
        text.contains(QLatin1Char('\t')) ? new TabbedLabel(text, parent) : new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The system's static fills its own background, so a new text repaints the static alone,
    // not the group box behind it.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignTop | horizontalAlignment(control));
    return label;
}

QWidget* makeIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    const QIcon icon(control.text);
    if (!icon.isNull()) {
        label->setPixmap(icon.pixmap(iconPixels, iconPixels));
    }
    return label;
}

QWidget* makeMultiLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QPlainTextEdit(WindowText::lineBreaks(control.text), parent);
    setFramed(*edit, control);
    edit->setReadOnly(has(control, ControlStyle::ReadOnly));
    useFaceColourWhenReadOnly(*edit, control);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(has(control, ControlStyle::AutoHScroll) ? QPlainTextEdit::NoWrap
                                                                  : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(verticalScrollPolicy(control));
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(horizontalAlignment(control));
    edit->document()->setDefaultTextOption(option);
    edit->document()->setDocumentMargin(editTextMargin);
    if (has(control, ControlStyle::Number)) {
        new DigitsOnlyFilter(edit);
    }
    return edit;
}

QWidget* makeLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(control.text, parent);
    edit->setFrame(has(control, ControlStyle::Border));
    edit->setReadOnly(has(control, ControlStyle::ReadOnly));
    useFaceColourWhenReadOnly(*edit, control);
    edit->setAlignment(Qt::AlignVCenter | horizontalAlignment(control));
    if (control.textLimit > 0) {
        edit->setMaxLength(control.textLimit);
    }
    if (has(control, ControlStyle::UpperCase)) {
        edit->setValidator(new UpperCaseValidator(edit));
    }
    if (has(control, ControlStyle::Number)) {
        new DigitsOnlyFilter(edit);
    }
    return edit;
}

QWidget* makeEdit(const ControlTemplate& control, QWidget* parent) {
    return has(control, ControlStyle::MultiLine) ? makeMultiLineEdit(control, parent)
                                                 : makeLineEdit(control, parent);
}

QWidget* makePushButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(WindowText::lineBreaks(control.text), parent);
    button->setDefault(has(control, ControlStyle::Default));
    return button;
}

QWidget* makeCheckBox(const ControlTemplate& control, QWidget* parent) {
    const QString text = WindowText::lineBreaks(control.text);
    if (has(control, ControlStyle::PushLike)) {
        auto* button = new QPushButton(text, parent);
        button->setCheckable(true);
        button->setAutoDefault(false);
        return button;
    }
    return new QCheckBox(text, parent);
}

QWidget* makeComboBox(const ControlTemplate& control, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    if (has(control, ControlStyle::DropDown)) {
        combo->setEditable(true);
        // The edit part neither completes typed text nor adds it as an item on Enter.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    return combo;
}

QWidget* makeListBox(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    setFramed(*list, control);
    list->setVerticalScrollBarPolicy(verticalScrollPolicy(control));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSortingEnabled(has(control, ControlStyle::Sort));
    if (has(control, ControlStyle::ExtendedSel)) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else if (has(control, ControlStyle::MultipleSel)) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    return list;
}

QWidget* makeListView(const ControlTemplate& control, QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    setFramed(*view, control);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollBarPolicy(verticalScrollPolicy(control));
    view->setHeaderLabels({QString()});
    return view;
}

QWidget* makeProgressBar(const ControlTemplate& /*control*/, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* makeByKind(const ControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
    case ControlKind::Static:
        return makeStatic(control, parent);
    case ControlKind::Icon:
        return makeIcon(control, parent);
    case ControlKind::Edit:
        return makeEdit(control, parent);
    case ControlKind::PushButton:
        return makePushButton(control, parent);
    case ControlKind::CheckBox:
        return makeCheckBox(control, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(WindowText::lineBreaks(control.text), parent);
    case ControlKind::GroupBox:
        return new QGroupBox(control.text, parent);
    case ControlKind::ComboBox:
        return makeComboBox(control, parent);
    case ControlKind::ListBox:
        return makeListBox(control, parent);
    case ControlKind::ListView:
        return makeListView(control, parent);
    case ControlKind::ProgressBar:
        return makeProgressBar(control, parent);
    }
    return new QWidget(parent);
}

// A closed combo box takes its natural height; the template's height is its open drop-down's.
void placeComboBox(QComboBox& combo, const QRect& rect) {
    const int closedHeight = combo.sizeHint().height();
    combo.setGeometry(rect.x(), rect.y(), rect.width(), closedHeight);
    const int lineHeight = std::max(1, combo.fontMetrics().height());
    combo.setMaxVisibleItems(std::max(1, (rect.height() - closedHeight) / lineHeight));
}

void place(QWidget& widget, const ControlTemplate& control, const DialogUnits& units) {
    const QRect rect = units.toPixels(control.rect);
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        placeComboBox(*combo, rect);
    } else if (control.kind == ControlKind::Icon) {
        widget.setGeometry(rect.x(), rect.y(), iconPixels, iconPixels);
    } else {
        widget.setGeometry(rect);
    }
}

// Groups the radio buttons of one run between group starts.
class RadioGrouper {
public:
    explicit RadioGrouper(QWidget& owner) : m_owner(owner) {}

    void next(const ControlTemplate& control, QWidget& widget) {
        if (control.styles.testFlag(ControlStyle::Group)) {
            m_group = nullptr;
        }
        auto* radio = qobject_cast<QAbstractButton*>(&widget);
        if (control.kind != ControlKind::RadioButton || radio == nullptr) {
            return;
        }
        if (m_group == nullptr) {
            m_group = new QButtonGroup(&m_owner);
        }
        m_group->addButton(radio);
    }

private:
    QWidget& m_owner;
    QButtonGroup* m_group = nullptr;
};

} // namespace

DialogBuilder::DialogBuilder(DialogTemplate dialogTemplate)
    : m_template(std::move(dialogTemplate)) {}

void DialogBuilder::setFactory(int id, Factory factory) {
    m_factories[id] = std::move(factory);
}

QWidget* DialogBuilder::make(const ControlTemplate& control, QWidget& surface) const {
    if (const auto found = m_factories.find(control.id); found != m_factories.end()) {
        if (QWidget* widget = found->second(&surface); widget != nullptr) {
            WindowText::set(widget, control.text);
            return widget;
        }
    }
    return makeByKind(control, &surface);
}

DialogControls DialogBuilder::build(QWidget& surface) const {
    surface.setFont(DialogFont::resolve(m_template.fontFamily, m_template.fontPointSize));
    const DialogUnits units(surface.font());
    DialogControls controls;
    RadioGrouper radios(surface);
    std::vector<QWidget*> groupBoxes;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = make(control, surface);
        place(*widget, control, units);
        radios.next(control, *widget);
        if (control.kind == ControlKind::GroupBox) {
            groupBoxes.push_back(widget);
        }
        widget->show();
        controls.add(control.id, widget);
    }
    for (QWidget* box : groupBoxes) {
        box->lower();
    }
    controls.setPixelSize(units.toPixels(m_template.size));
    return controls;
}

} // namespace platform
