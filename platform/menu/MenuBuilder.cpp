#include "platform/menu/MenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuBuilder::MenuBuilder(const MenuTemplate& menu, QMenuBar* bar, CommandHandler onCommand,
                         UpdateHandler onUpdate)
    : QObject(bar), m_onUpdate(std::move(onUpdate)) {
    for (const PopupTemplate& popup : menu.popups) {
        QMenu* qmenu = bar->addMenu(popup.text);
        m_menus.push_back(qmenu);
        for (const MenuItemTemplate& item : popup.items) {
            if (item.id == 0 && item.text.isEmpty()) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(item.text);
            action->setData(item.id);
            m_actions[item.id] = action;
            const int id = item.id;
            connect(action, &QAction::triggered, this, [onCommand, id] {
                if (onCommand) {
                    onCommand(id);
                }
            });
        }
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenu(qmenu); });
    }
}

QAction* MenuBuilder::Action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void MenuBuilder::UpdateMenu(QMenu* menu) {
    if (!m_onUpdate) {
        return;
    }
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            m_onUpdate(action->data().toInt(), action);
        }
    }
}

void MenuBuilder::UpdateAll() {
    for (QMenu* menu : m_menus) {
        UpdateMenu(menu);
    }
}

} // namespace platform
