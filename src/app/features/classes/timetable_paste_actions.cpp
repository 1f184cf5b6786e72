// The meta-object of TimetablePasteActions is generated from the header next to this file.
#include "app/features/classes/timetable_paste_actions.hpp"
