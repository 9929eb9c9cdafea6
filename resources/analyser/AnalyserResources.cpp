#include "resources/analyser/AnalyserResources.h"

#include <map>

namespace resources {

const platform::MenuTemplate& AnalyserMenu() {
    static const platform::MenuTemplate menu{
        128,
        {
            {QStringLiteral("File"),
             {{QStringLiteral("Open Log"), 57601},
              {QStringLiteral("Save As"), 57604},
              {},
              {QStringLiteral("Exit"), 57665}}},
            {QStringLiteral("Function"),
             {{QStringLiteral("Exerciser"), 32785},
              {},
              {QStringLiteral("Sort"), 32779},
              {QStringLiteral("Filter"), 32778}}},
            {QStringLiteral("Help"), {{QStringLiteral("About Vesk View"), 57664}}},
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
        {128, QStringLiteral("VESK\n\nVESK\n\n\nVESK.Document\nVESK.Document")},
        {57344, QStringLiteral("Vesk View")},
    };
    const auto it = table.find(id);
    return it == table.end() ? QString() : it->second;
}

} // namespace resources
