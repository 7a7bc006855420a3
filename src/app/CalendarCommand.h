#pragma once

namespace quillory {

class ManuscriptStore;

// File ▸ Export Calendar…: asks where, then writes the current papers' deadlines and next
// follow-ups as an iCalendar file; a failure is told in an alert.
void exportCalendar(const ManuscriptStore &store);

} // namespace quillory
