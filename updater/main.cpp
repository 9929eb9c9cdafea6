#include "updater/CVesk_DFU_UtilityApp.h"

#include <QApplication>

namespace {

CVesk_DFU_UtilityApp theApp;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
