// The catalog marks, restored at start-up and saved at shutdown.
#include "ui/MainWindow.h"
#include "ui/pages/CatalogPage.h"

void MainWindow::LoadListBase() {
    catalogPage().LoadListBase();
}

void MainWindow::WriteListBase() {
    catalogPage().WriteListBase();
}
