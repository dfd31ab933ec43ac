// Program entry: the application, the main window, and the message loop.
#include "app/boxnaut_form.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Boxnaut");
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    boxnaut::TBoxnautForm form(boxnaut::TBoxnautForm::ProgramFolderFromEnvironment(), arguments);
    form.show();
    return QApplication::exec();
}
