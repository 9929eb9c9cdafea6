#include "resources/analyser/AnalyserResources.h"

#include "resources/analyser/AnalyserIds.h"

#include <map>

namespace resources {

const platform::MenuTemplate& AnalyserMenu() {
    static const platform::MenuTemplate menu{
        IDR_MAINFRAME,
        {
            {QStringLiteral("File"),
             {{QStringLiteral("Open Log"), ID_FILE_OPEN_LOG},
              {QStringLiteral("Save As"), ID_FILE_SAVE_AS},
              {},
              {QStringLiteral("Exit"), ID_APP_EXIT}}},
            {QStringLiteral("Function"),
             {{QStringLiteral("Exerciser"), ID_FUNCTION_EXERCISER},
              {},
              {QStringLiteral("Sort"), ID_FUNCTION_SORT},
              {QStringLiteral("Filter"), ID_FUNCTION_FILTER}}},
            {QStringLiteral("Help"), {{QStringLiteral("About Vesk View"), ID_APP_ABOUT}}},
        }};
    return menu;
}

QString AnalyserString(int id) {
    static const std::map<int, QString> table{
        {1, QStringLiteral("Disconnected")},
        {2, QStringLiteral("-")},
        {3, QStringLiteral("-")},
        {4, QStringLiteral("-")},
        {5, QStringLiteral(" ")},
        {IDR_MAINFRAME, QStringLiteral("VESK\n\nVESK\n\n\nVESK.Document\nVESK.Document")},
        {IDS_APP_TITLE, QStringLiteral("Vesk View")},
    };
    const auto it = table.find(id);
    return it == table.end() ? QString() : it->second;
}

} // namespace resources
