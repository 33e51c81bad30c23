#include "app/Startup.h"
#include "recognition/ImageMemory.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    markvell::keepImageMemory();
    QApplication application(argc, argv);
    return startMarkvell(application);
}
