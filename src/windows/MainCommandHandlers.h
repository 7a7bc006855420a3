#pragma once

namespace quillory {

class MainView;

// What each command of the main window does, on the paper selected in `view`. None of them
// reloads the list: every change goes through the store, whose change hook schedules the
// reload. A command run without a selection asks for one.
void addPaper(MainView &view);
void editPaper(MainView &view);
void updatePaperStatus(MainView &view);
void openPaperJournal(MainView &view);
void checkPaperStatus(MainView &view);
void resubmitPaper(MainView &view);
void managePaperFiles(MainView &view);
void showPaperHistory(MainView &view);
void deletePaper(MainView &view);

} // namespace quillory
