// The meta-object of NoteToolsActions is generated from the header next to this file.
#include "app/features/notes/note_tools_actions.hpp"
