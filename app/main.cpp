/*
 * Creates the application object and returns startMarkvell's status as the exit code.
 */
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return startMarkvell(application);
}
