#pragma once

#include "platform/menu/MenuTemplate.h"

#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

// Builds a menu bar from a menu template and routes its commands by id, the way a frame's
// command routing does: one command handler for every item, and an update handler per pop-up
// that runs right before the pop-up opens (the counterpart of the update-command-UI pass).
class MenuBuilder : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(int id, QAction* action)>;

    // Fills `bar` (which keeps ownership of the menus and actions); the builder is a child of it.
    MenuBuilder(const MenuTemplate& menu, QMenuBar* bar, CommandHandler onCommand,
                UpdateHandler onUpdate);

    // The action of a command id, or nullptr.
    QAction* Action(int id) const;
    // Runs the update handler for every item, as the menu would before it opens.
    void UpdateAll();

private:
    void UpdateMenu(QMenu* menu);

    std::map<int, QAction*> m_actions;
    std::vector<QMenu*> m_menus;
    UpdateHandler m_onUpdate;
};

} // namespace platform
