#include "MainViewController.h"

// The commands of the main window. Every control that runs one exists already; what each
// command does comes with the editor, status dialog, files and history windows.

namespace quillory {

void MainViewController::addPaper() {}

void MainViewController::editPaper() {}

void MainViewController::updateStatus() {}

void MainViewController::openJournal() {}

void MainViewController::resubmitPaper() {}

void MainViewController::manageFiles() {}

void MainViewController::showHistory() {}

void MainViewController::deletePaper() {}

void MainViewController::exportXLSX() {}

void MainViewController::exportCSV() {}

void MainViewController::backup() {}

void MainViewController::restore() {}

} // namespace quillory
