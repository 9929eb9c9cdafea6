#pragma once

#include <QString>

#include <vector>

namespace platform {

// A menu resource as data: pop-ups of items, each item a command id and its text, or a separator.
struct MenuItemTemplate {
    QString text; // empty together with id 0: a separator
    int id = 0;
};

struct PopupTemplate {
    QString text;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    int id = 0;
    std::vector<PopupTemplate> popups;
};

} // namespace platform
