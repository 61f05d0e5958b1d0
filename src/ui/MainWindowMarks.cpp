// The catalog marks, restored at start-up and saved at shutdown.
#include "ui/MainWindow.h"
#include "ui/pages/CatalogPage.h"

void TForm1::LoadListBase() {
    catalogPage().LoadListBase();
}

void TForm1::WriteListBase() {
    catalogPage().WriteListBase();
}
